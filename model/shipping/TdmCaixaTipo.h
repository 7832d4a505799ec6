/*
 * Declares TdmCaixaTipo, its five constructor-bound query pointers and the global dmCaixaTipo for
 * the live instance.
 */
#pragma once
#include "foundation/data/TDataModule.h"

class TdmCaixaTipo : public TDataModule {
public:
    TdmCaixaTipo();
    ~TdmCaixaTipo() override;

    TQuery* qryPesquisar;
    TQuery* qryPegar;
    TQuery* qrySalvar;
    TQuery* qryExcluir;
    TQuery* qryVinculos;
};

extern TdmCaixaTipo* dmCaixaTipo;
