#pragma once
// Data module of the load statuses (TCargaStatus).
#include "foundation/data/TDataModule.h"

class TdmCargaStatus : public TDataModule {
public:
    TdmCargaStatus();
    ~TdmCargaStatus() override;

    TQuery* qryListar;
};

extern TdmCargaStatus* dmCargaStatus;
