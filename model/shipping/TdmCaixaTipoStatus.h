/*
 * Declares the module with one list query and its global dmCaixaTipoStatus pointer.
 */
#pragma once
#include "foundation/data/TDataModule.h"

class TdmCaixaTipoStatus : public TDataModule {
public:
    TdmCaixaTipoStatus();
    ~TdmCaixaTipoStatus() override;

    TQuery* qryListar;
};

extern TdmCaixaTipoStatus* dmCaixaTipoStatus;
