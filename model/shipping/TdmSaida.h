#pragma once
// Data module of the outbound order (TSaida): reading an order, its volumes and batches, the
// status roll-up and the order workflow.
#include "foundation/TDataModule.h"

class TdmSaida : public TDataModule {
public:
    TdmSaida();
    ~TdmSaida() override;

    TQuery* qryPegar;
    TQuery* qryPesquisar;
    TQuery* qryAtualizarStatus;
    TQuery* qryTravar;
    TQuery* qryListarVolumes;
    TQuery* qryListarItens;
    TQuery* qryListarItensCrossDocking;
    TQuery* qryListarVolumesConferenciaCarga;
    TQuery* qryListarVolumesEmExpedicao;
    TQuery* QryListarSaidasCliente;
    TQuery* QryListarSaidasProdCliente;
    TQuery* QryProdutoSemPicking;
    TQuery* QryEtqFracionadaPorSetor;
    TQuery* qryVerificarPendenciasCrossDocking;
    TQuery* qryExcluir;
    TQuery* QryExcluirRessuprimento;
    TQuery* qryExcluirVolumes;
    TQuery* qryListarLotes;
    TQuery* qryIntegrarComERP;
};

extern TdmSaida* dmSaida;
