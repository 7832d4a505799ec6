#pragma once
// Data module of the manufacturers (TFabricante).
#include "foundation/data/TDataModule.h"

class TdmFabricante : public TDataModule {
public:
    TdmFabricante();
    ~TdmFabricante() override;

    TQuery* qryPesquisar;
    TQuery* qryPegar;
};

extern TdmFabricante* dmFabricante;
