#pragma once
// Data module of the outbound order (TSaida): reading an order, its volumes and batches, the
// status roll-up, the order workflow, the report and indicator queries, the checking tracking
// and the order processing and picking lists.
#include "foundation/data/TDataModule.h"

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
    TQuery* qryEstoqueVolumes;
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

    // checking tracking and analysis
    TQuery* qryAcompanharConferencia;
    TQuery* qryAcompanharConferenciaRota;
    TQuery* qryAcompanharConferenciaCliente;
    TQuery* qryAcompanharConferenciaSaida;
    TQuery* QryRelAnalisePorCliente;
    TQuery* qryRelatorioAtendimentoCrossDocking;
    TQuery* qryRelatorioSaidaPorProduto;
    TQuery* QrySaidaMovimentacao;
    TQuery* QrySaidasLote;

    // order processing and picking lists
    TQuery* qryListarSaidasProcessar;
    TQuery* QryEtiquetaSeparacao;
    TQuery* QryEtqSeparacaoFracionada;
    TQuery* qryListarCaixaFechada;
    TQuery* qryListarCaixaFracionada;
    TQuery* qryAtualizarDataProcessamento;
};

extern TdmSaida* dmSaida;
