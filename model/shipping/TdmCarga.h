#pragma once
// Data module of the loads (TCarga).
#include "foundation/TDataModule.h"

class TdmCarga : public TDataModule {
public:
    TdmCarga();
    ~TdmCarga() override;

    TQuery* qryPegar;
    TQuery* qryRelatorioProdutividade;
};

extern TdmCarga* dmCarga;
