/*
 * Declares TdmTransportadoraStatus, its single listing query and the global
 * dmTransportadoraStatus.
 */
#pragma once
#include "foundation/data/TDataModule.h"

class TdmTransportadoraStatus : public TDataModule {
public:
    TdmTransportadoraStatus();
    ~TdmTransportadoraStatus() override;

    TQuery* qryListar;
};

extern TdmTransportadoraStatus* dmTransportadoraStatus;
