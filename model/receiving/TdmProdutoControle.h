#pragma once
// Data module of the product control types (TProdutoControle); the lookup by code runs on the second connection.
#include "foundation/data/TDataModule.h"

class TdmProdutoControle : public TDataModule {
public:
    TdmProdutoControle();
    ~TdmProdutoControle() override;

    TQuery* qryListar;
    TQuery* QryPegarProdutoControle;
};

extern TdmProdutoControle* dmProdutoControle;
