#pragma once
// Data module of the outbound order (TSaida): for now its report and indicator queries.
#include "foundation/TDataModule.h"

class TdmSaida : public TDataModule {
public:
    TdmSaida();
    ~TdmSaida() override;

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
