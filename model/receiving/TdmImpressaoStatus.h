#pragma once
// Data module of the print statuses (TImpressaoStatus).
#include "foundation/data/TDataModule.h"

class TdmImpressaoStatus : public TDataModule {
public:
    TdmImpressaoStatus();
    ~TdmImpressaoStatus() override;

    TQuery* qryListarStatus;
};

extern TdmImpressaoStatus* dmImpressaoStatus;
