#pragma once
// Data module of the segregated stock (TEstoqueSegregado), its write-offs and movements and their legacy tables.
#include "foundation/data/TDataModule.h"

class TdmEstoqueSegregado : public TDataModule {
public:
    TdmEstoqueSegregado();
    ~TdmEstoqueSegregado() override;

    TQuery* qrySalvar;
    TQuery* qryListarEstoque;
    TQuery* QryGetEstoqueByProdEnd;
    TQuery* QrySalvarMovimentacao;
    TQuery* QryGetBaixa;
    TQuery* QryPostBaixa;
    TQuery* QryPostBaixaLimpar;
};

extern TdmEstoqueSegregado* dmEstoqueSegregado;
