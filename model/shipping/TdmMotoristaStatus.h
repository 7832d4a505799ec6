/*
 * Declares the single-query TdmMotoristaStatus module and its global pointer dmMotoristaStatus.
 */
#pragma once
#include "foundation/data/TDataModule.h"

class TdmMotoristaStatus : public TDataModule {
public:
    TdmMotoristaStatus();
    ~TdmMotoristaStatus() override;

    TQuery* qryListar;
};

extern TdmMotoristaStatus* dmMotoristaStatus;
