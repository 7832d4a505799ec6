#pragma once
#include "foundation/TDataModule.h"

class TdmTransportadoraStatus : public TDataModule {
public:
    TdmTransportadoraStatus();
    ~TdmTransportadoraStatus() override;

    TQuery* qryListar;
};

extern TdmTransportadoraStatus* dmTransportadoraStatus;
