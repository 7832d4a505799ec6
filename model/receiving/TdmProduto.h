#pragma once
// Data module of the product catalogue (TProduto): lookups by code or EAN, searches, stock listings, the save and the legacy sector kind of an address.
#include "foundation/data/TDataModule.h"

class TdmProduto : public TDataModule {
public:
    TdmProduto();
    ~TdmProduto() override;

    TQuery* qryPesquisar;
    TQuery* qrySalvar;
    TQuery* qryListarLotes;
    TQuery* qryPegarCadastro;
    TQuery* qryPegarProduto;
    TQuery* qryEstoqueDisponivel;
    TQuery* qryPegarProdutoConferencia;
    TQuery* qryPesquisarCadastro;
    TQuery* qryListarSaidas;
    TQuery* qryRelatorioEstoqueGeral;
    TQuery* qryListarVincendos;
    TQuery* QryListarEnderecos;
    TQuery* QryEstProd;
    TQuery* QryListarProdutoSemMovimentacao;
    TQuery* QryProductFound;
    TQuery* QryListaEan;
    TQuery* qryDesvincularPicking;
    TQuery* qryListarLotesEstoque;
    TQuery* QryTipoRepLegado;
};

extern TdmProduto* dmProduto;
