#pragma once
// Data module of the order statuses (TSaidaStatus).
#include "foundation/data/TDataModule.h"

class TdmSaidaStatus : public TDataModule {
public:
    TdmSaidaStatus();
    ~TdmSaidaStatus() override;

    TQuery* qryListar;
};

extern TdmSaidaStatus* dmSaidaStatus;
