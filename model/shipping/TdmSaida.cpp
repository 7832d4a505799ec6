/*
 * Builds the dmSaida data module, the largest here. Its constructor binds 47 queries by name and
 * then publishes the instance as dmSaida. Its factory is registered with TDataModules while this
 * file's statics initialize. The destructor withdraws the global only if it still points at this
 * instance.
 */
#include "model/shipping/TdmSaida.h"

#include "foundation/data/TDataModules.h"

// Null is a constant initializer, applied before any dynamic initialization, so a module built
// during startup registration keeps its assignment.
TdmSaida* dmSaida = nullptr;

namespace {
// Registrar's result is kept in an unused constant only so the call happens at static
// initialization; the lambda returns a new module each time, owned by whoever calls it.
[[maybe_unused]] const bool registrado =
    TDataModules::Registrar(36, QStringLiteral("dmSaida"), [] { return std::make_unique<TdmSaida>(); });
}

TdmSaida::TdmSaida() : TDataModule(QStringLiteral("dmSaida"), QStringLiteral("shipping"))
{
    qryPegar = Query(QStringLiteral("qryPegar"));
    qryPesquisar = Query(QStringLiteral("qryPesquisar"));
    qryAtualizarStatus = Query(QStringLiteral("qryAtualizarStatus"));
    qryTravar = Query(QStringLiteral("qryTravar"));
    qryListarVolumes = Query(QStringLiteral("qryListarVolumes"));
    qryListarItens = Query(QStringLiteral("qryListarItens"));
    qryListarItensCrossDocking = Query(QStringLiteral("qryListarItensCrossDocking"));
    qryListarVolumesConferenciaCarga = Query(QStringLiteral("qryListarVolumesConferenciaCarga"));
    qryListarVolumesEmExpedicao = Query(QStringLiteral("qryListarVolumesEmExpedicao"));
    // Fields written with a capital Q are bound by the same capitalised text; the string alone
    // selects the query, whatever the field is called.
    QryListarSaidasCliente = Query(QStringLiteral("QryListarSaidasCliente"));
    QryListarSaidasProdCliente = Query(QStringLiteral("QryListarSaidasProdCliente"));
    QryProdutoSemPicking = Query(QStringLiteral("QryProdutoSemPicking"));
    QryEtqFracionadaPorSetor = Query(QStringLiteral("QryEtqFracionadaPorSetor"));
    qryVerificarPendenciasCrossDocking = Query(QStringLiteral("qryVerificarPendenciasCrossDocking"));
    qryExcluir = Query(QStringLiteral("qryExcluir"));
    QryExcluirRessuprimento = Query(QStringLiteral("QryExcluirRessuprimento"));
    qryExcluirVolumes = Query(QStringLiteral("qryExcluirVolumes"));
    qryListarLotes = Query(QStringLiteral("qryListarLotes"));
    qryEstoqueVolumes = Query(QStringLiteral("qryEstoqueVolumes"));
    qryIntegrarComERP = Query(QStringLiteral("qryIntegrarComERP"));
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
    qryAcompanharConferencia = Query(QStringLiteral("qryAcompanharConferencia"));
    qryAcompanharConferenciaRota = Query(QStringLiteral("qryAcompanharConferenciaRota"));
    qryAcompanharConferenciaCliente = Query(QStringLiteral("qryAcompanharConferenciaCliente"));
    qryAcompanharConferenciaSaida = Query(QStringLiteral("qryAcompanharConferenciaSaida"));
    QryRelAnalisePorCliente = Query(QStringLiteral("QryRelAnalisePorCliente"));
    qryRelatorioAtendimentoCrossDocking = Query(QStringLiteral("qryRelatorioAtendimentoCrossDocking"));
    qryRelatorioSaidaPorProduto = Query(QStringLiteral("qryRelatorioSaidaPorProduto"));
    QrySaidaMovimentacao = Query(QStringLiteral("QrySaidaMovimentacao"));
    QrySaidasLote = Query(QStringLiteral("QrySaidasLote"));
    qryListarSaidasProcessar = Query(QStringLiteral("qryListarSaidasProcessar"));
    QryEtiquetaSeparacao = Query(QStringLiteral("QryEtiquetaSeparacao"));
    QryEtqSeparacaoFracionada = Query(QStringLiteral("QryEtqSeparacaoFracionada"));
    qryListarCaixaFechada = Query(QStringLiteral("qryListarCaixaFechada"));
    qryListarCaixaFracionada = Query(QStringLiteral("qryListarCaixaFracionada"));
    qryAtualizarDataProcessamento = Query(QStringLiteral("qryAtualizarDataProcessamento"));
    // Assigned only after all 47 bindings succeed, so an exception from Query leaves dmSaida as it
    // was and no partly built module is ever published.
    dmSaida = this;
}

TdmSaida::~TdmSaida()
{
    // The check keeps a newer module published when an older one is destroyed after it.
    if (dmSaida == this)
        dmSaida = nullptr;
}
