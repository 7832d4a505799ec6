/*
 * Declares the one-query TdmCaminhaoStatus module and its global instance pointer
 * dmCaminhaoStatus.
 */
#pragma once
#include "foundation/data/TDataModule.h"

class TdmCaminhaoStatus : public TDataModule {
public:
    TdmCaminhaoStatus();
    ~TdmCaminhaoStatus() override;

    TQuery* qryListar;
};

extern TdmCaminhaoStatus* dmCaminhaoStatus;
