#pragma once
// Data module of the receiving invoice (TEntrada): its report, indicator and dashboard queries.
#include "foundation/TDataModule.h"

class TdmEntrada : public TDataModule {
public:
    TdmEntrada();
    ~TdmEntrada() override;

    TQuery* qryRelatorioEficiencia;
    TQuery* QryGrafEficienciaNotas;
    TQuery* qryRelatorioEficienciaDiario;
    TQuery* QryGrafEficienciaDiaria;
    TQuery* qryRelatorioEficienciaMensal;
    TQuery* QryGraphEficienciaMensal;
    TQuery* QryRelatorioProducao;
    TQuery* QryRelatorioProducaoExcl;
    TQuery* QryRelatorioProducaoVolume;
    TQuery* QryRelatorioProducaoTempo;
    TQuery* qryRelatorioProdutividadeGeral;
    TQuery* qryRelatorioProdutividadeIndividual;
    TQuery* qryRelatorioProdutividadeIndividualDiario;
    TQuery* qryRelatorioProdutividadeIndividualMensal;
    TQuery* qryRelatorioEntradaPorProduto;
    TQuery* qryRelatorioLotesDivergentes;
    TQuery* qryRelatorioLotesDivergentesProdutos;
    TQuery* qryRelatorioLotesDivergentesLotes;
    TQuery* qryValidadeMinima;
    // Dashboard queries.
    TQuery* QryDhsEntradaAnual;
    TQuery* QryDshEntraMesSetor;
    TQuery* QryDshDevolucaoMesSetor;
    TQuery* QryDshSegregadoMesSetor;
    TQuery* QryDhsEntrPorUsuario;
    TQuery* QryDhsEntrPorSetor;
    TQuery* QryDesempenhoCheckIn;
    TQuery* QryDhsEntrada01;
    TQuery* QryAcompanhamentoCheckIn;
};

extern TdmEntrada* dmEntrada;
