#pragma once
// Data module of the box statuses (TCaixaStatus).
#include "foundation/data/TDataModule.h"

class TdmCaixaStatus : public TDataModule {
public:
    TdmCaixaStatus();
    ~TdmCaixaStatus() override;

    TQuery* qryListar;
};

extern TdmCaixaStatus* dmCaixaStatus;
