#pragma once
// Data module of the stock at the storage addresses (TEstoqueProducao), with the stock dashboard, the expiry alert and the ERP event.
#include "foundation/data/TDataModule.h"

class TdmEstoqueProducao : public TDataModule {
public:
    TdmEstoqueProducao();
    ~TdmEstoqueProducao() override;

    TQuery* qryPegarEstoqueProduto;
    TQuery* qrySalvar;
    TQuery* qryListarLotes;
    TQuery* qryListarEstoque;
    TQuery* QryEstoqueConsultaColetor;
    TQuery* QryGetEstoqueByProdEnd;
    TQuery* QryEstoqueExpERP;
    TQuery* qrySalvarRetorno;
    TQuery* QryConsEstDisponivel;
    TQuery* QryDhsEstoque;
    TQuery* QryAlertaProdVenc;
};

extern TdmEstoqueProducao* dmEstoqueProducao;
