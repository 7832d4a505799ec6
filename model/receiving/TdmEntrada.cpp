#include "model/receiving/TdmEntrada.h"

#include "foundation/TDataModules.h"

TdmEntrada* dmEntrada = nullptr;

namespace {
[[maybe_unused]] const bool registrado =
    TDataModules::Registrar(1, QStringLiteral("dmEntrada"), [] { return std::make_unique<TdmEntrada>(); });
}

TdmEntrada::TdmEntrada() : TDataModule(QStringLiteral("dmEntrada"), QStringLiteral("receiving"))
{
    qryRelatorioEficiencia = Query(QStringLiteral("qryRelatorioEficiencia"));
    QryGrafEficienciaNotas = Query(QStringLiteral("QryGrafEficienciaNotas"));
    qryRelatorioEficienciaDiario = Query(QStringLiteral("qryRelatorioEficienciaDiario"));
    QryGrafEficienciaDiaria = Query(QStringLiteral("QryGrafEficienciaDiaria"));
    qryRelatorioEficienciaMensal = Query(QStringLiteral("qryRelatorioEficienciaMensal"));
    QryGraphEficienciaMensal = Query(QStringLiteral("QryGraphEficienciaMensal"));
    QryRelatorioProducao = Query(QStringLiteral("QryRelatorioProducao"));
    QryRelatorioProducaoExcl = Query(QStringLiteral("QryRelatorioProducaoExcl"));
    QryRelatorioProducaoVolume = Query(QStringLiteral("QryRelatorioProducaoVolume"));
    QryRelatorioProducaoTempo = Query(QStringLiteral("QryRelatorioProducaoTempo"));
    qryRelatorioProdutividadeGeral = Query(QStringLiteral("qryRelatorioProdutividadeGeral"));
    qryRelatorioProdutividadeIndividual = Query(QStringLiteral("qryRelatorioProdutividadeIndividual"));
    qryRelatorioProdutividadeIndividualDiario = Query(QStringLiteral("qryRelatorioProdutividadeIndividualDiario"));
    qryRelatorioProdutividadeIndividualMensal = Query(QStringLiteral("qryRelatorioProdutividadeIndividualMensal"));
    qryRelatorioEntradaPorProduto = Query(QStringLiteral("qryRelatorioEntradaPorProduto"));
    qryRelatorioLotesDivergentes = Query(QStringLiteral("qryRelatorioLotesDivergentes"));
    qryRelatorioLotesDivergentesProdutos = Query(QStringLiteral("qryRelatorioLotesDivergentesProdutos"));
    qryRelatorioLotesDivergentesLotes = Query(QStringLiteral("qryRelatorioLotesDivergentesLotes"));
    qryValidadeMinima = Query(QStringLiteral("qryValidadeMinima"));
    QryDhsEntradaAnual = Query(QStringLiteral("QryDhsEntradaAnual"));
    QryDshEntraMesSetor = Query(QStringLiteral("QryDshEntraMesSetor"));
    QryDshDevolucaoMesSetor = Query(QStringLiteral("QryDshDevolucaoMesSetor"));
    QryDshSegregadoMesSetor = Query(QStringLiteral("QryDshSegregadoMesSetor"));
    QryDhsEntrPorUsuario = Query(QStringLiteral("QryDhsEntrPorUsuario"));
    QryDhsEntrPorSetor = Query(QStringLiteral("QryDhsEntrPorSetor"));
    QryDesempenhoCheckIn = Query(QStringLiteral("QryDesempenhoCheckIn"));
    QryDhsEntrada01 = Query(QStringLiteral("QryDhsEntrada01"));
    QryAcompanhamentoCheckIn = Query(QStringLiteral("QryAcompanhamentoCheckIn"));
    dmEntrada = this;
}

TdmEntrada::~TdmEntrada()
{
    if (dmEntrada == this)
        dmEntrada = nullptr;
}
