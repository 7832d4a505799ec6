#pragma once
// Data module of the outbound order (TSaida): reading an order, its volumes and batches, the
// status roll-up, the order workflow and the report and indicator queries.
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

    // reports and production figures
    TQuery* qryRelatorioEficienciaSeparacao;
    TQuery* qryRelatorioFaltas;
    TQuery* qryRelatorioProdutividadeGeral;
    TQuery* qryRelatorioProdutividadeSeparacao;
    TQuery* qryRelatorioReconferencia;
    TQuery* QryProducaoDiaria;
    TQuery* QryProdDiaItem;
    TQuery* QryProducaoDiariaExcl;
    TQuery* QryDhsSaidaAnual;
    TQuery* qryRelatorioProdutividadeIndividualNoDia;
    TQuery* qryRelatorioProdutividadeIndividualNoMes;
    TQuery* qryRelatorioProdutividadeIndividualNoAno;
};

extern TdmSaida* dmSaida;
