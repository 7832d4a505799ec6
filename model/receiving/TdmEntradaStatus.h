#pragma once
// Data module of the receiving invoice statuses (TEntradaStatus).
#include "foundation/data/TDataModule.h"

class TdmEntradaStatus : public TDataModule {
public:
    TdmEntradaStatus();
    ~TdmEntradaStatus() override;

    TQuery* qryListarStatus;
};

extern TdmEntradaStatus* dmEntradaStatus;
