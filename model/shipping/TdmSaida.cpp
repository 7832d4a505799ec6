#include "model/shipping/TdmSaida.h"

#include "foundation/TDataModules.h"

TdmSaida* dmSaida = nullptr;

namespace {
[[maybe_unused]] const bool registrado =
    TDataModules::Registrar(36, QStringLiteral("dmSaida"), [] { return std::make_unique<TdmSaida>(); });
}

TdmSaida::TdmSaida() : TDataModule(QStringLiteral("dmSaida"), QStringLiteral("shipping"))
{
    qryRelatorioEficienciaSeparacao = Query(QStringLiteral("qryRelatorioEficienciaSeparacao"));
    qryRelatorioFaltas = Query(QStringLiteral("qryRelatorioFaltas"));
    qryRelatorioProdutividadeGeral = Query(QStringLiteral("qryRelatorioProdutividadeGeral"));
    qryRelatorioProdutividadeSeparacao = Query(QStringLiteral("qryRelatorioProdutividadeSeparacao"));
    qryRelatorioReconferencia = Query(QStringLiteral("qryRelatorioReconferencia"));
    QryProducaoDiaria = Query(QStringLiteral("QryProducaoDiaria"));
    QryProdDiaItem = Query(QStringLiteral("QryProdDiaItem"));
    QryProducaoDiariaExcl = Query(QStringLiteral("QryProducaoDiariaExcl"));
    QryDhsSaidaAnual = Query(QStringLiteral("QryDhsSaidaAnual"));
    qryRelatorioProdutividadeIndividualNoDia = Query(QStringLiteral("qryRelatorioProdutividadeIndividualNoDia"));
    qryRelatorioProdutividadeIndividualNoMes = Query(QStringLiteral("qryRelatorioProdutividadeIndividualNoMes"));
    qryRelatorioProdutividadeIndividualNoAno = Query(QStringLiteral("qryRelatorioProdutividadeIndividualNoAno"));
    dmSaida = this;
}

TdmSaida::~TdmSaida()
{
    if (dmSaida == this)
        dmSaida = nullptr;
}
