#pragma once
// Data module of the receiving invoice (TEntrada): its report and indicator queries.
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
};

extern TdmEntrada* dmEntrada;
