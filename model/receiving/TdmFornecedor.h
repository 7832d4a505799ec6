#pragma once
// Data module of the suppliers (TFornecedor).
#include "foundation/data/TDataModule.h"

class TdmFornecedor : public TDataModule {
public:
    TdmFornecedor();
    ~TdmFornecedor() override;

    TQuery* qryPesquisar;
    TQuery* qrySalvar;
};

extern TdmFornecedor* dmFornecedor;
