#pragma once
// Data module of the dispatch-area stock (TEstoqueExpedicao): its balance change and listing,
// and the dispatch monitor's queries.
#include "foundation/data/TDataModule.h"

class TdmEstoqueExpedicao : public TDataModule {
public:
    TdmEstoqueExpedicao();
    ~TdmEstoqueExpedicao() override;

    TQuery* qrySalvar;
    TQuery* qryListarEstoque;
    TQuery* QryMonitor;
    TQuery* QryMonitorSaidas;
    TQuery* QryMonitorVolumes;
    TQuery* QryMonitorProdutos;
    TQuery* QryMonitorCargas;
    TQuery* QryMonitorClientes;
};

extern TdmEstoqueExpedicao* dmEstoqueExpedicao;
