#pragma once
// Data module of the checking types (TEntradaTipoConferencia).
#include "foundation/data/TDataModule.h"

class TdmEntradaTipoConferencia : public TDataModule {
public:
    TdmEntradaTipoConferencia();
    ~TdmEntradaTipoConferencia() override;

    TQuery* qryListarTipos;
};

extern TdmEntradaTipoConferencia* dmEntradaTipoConferencia;
