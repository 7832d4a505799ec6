#pragma once
// Data module of the volume statuses (TSaidaVolumeStatus).
#include "foundation/data/TDataModule.h"

class TdmSaidaVolumeStatus : public TDataModule {
public:
    TdmSaidaVolumeStatus();
    ~TdmSaidaVolumeStatus() override;

    TQuery* qryPegar;
};

extern TdmSaidaVolumeStatus* dmSaidaVolumeStatus;
