#pragma once
// Data module of the receiving types (TEntradaTipo).
#include "foundation/data/TDataModule.h"

class TdmEntradaTipo : public TDataModule {
public:
    TdmEntradaTipo();
    ~TdmEntradaTipo() override;

    TQuery* qryListarTipos;
    TQuery* qryPegar;
    TQuery* qrySalvar;
    TQuery* qryExcluir;
};

extern TdmEntradaTipo* dmEntradaTipo;
