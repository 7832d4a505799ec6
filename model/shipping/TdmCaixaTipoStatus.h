#pragma once
#include "foundation/TDataModule.h"

class TdmCaixaTipoStatus : public TDataModule {
public:
    TdmCaixaTipoStatus();
    ~TdmCaixaTipoStatus() override;

    TQuery* qryListar;
};

extern TdmCaixaTipoStatus* dmCaixaTipoStatus;
