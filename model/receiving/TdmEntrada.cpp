/*
 * Builds the receiving data module, which the entry code reaches through the global dmEntrada. The
 * constructor gives the module name and "receiving" to TDataModule, binds each named query to its
 * member pointer, and only then publishes itself. The destructor withdraws the pointer only if it
 * still refers to this module. A factory registered during static initialization creates
 * instances, so the global stays null until one is built and afterward refers to the latest one
 * constructed.
 */
#include "model/receiving/TdmEntrada.h"

#include "foundation/data/TDataModules.h"

// This is constant-initialized to null, so it holds nullptr before any dynamic initializer runs,
// including the registration below. Code that uses it must check it while no module exists.
TdmEntrada* dmEntrada = nullptr;

namespace {
// Registrar is called during static initialization of this translation unit with 1, the module
// name and a factory. The bool is kept only so that the call happens. Each call of the factory
// makes a new module, and that module's constructor then sets dmEntrada.
[[maybe_unused]] const bool registrado =
    TDataModules::Registrar(1, QStringLiteral("dmEntrada"), [] { return std::make_unique<TdmEntrada>(); });
}

// After the base class gets the module's name and "receiving", each member below is bound by
// passing Query the same text as the member's own name. Each string must keep naming the query
// that its member is meant to hold.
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
    qryPegar = Query(QStringLiteral("qryPegar"));
    qryAtualizarStatus = Query(QStringLiteral("qryAtualizarStatus"));
    qryReler = Query(QStringLiteral("qryReler"));
    qrySalvarEntrada = Query(QStringLiteral("qrySalvarEntrada"));
    qryProcessarRetorno = Query(QStringLiteral("qryProcessarRetorno"));
    qryLimparLotesValidadeMinima = Query(QStringLiteral("qryLimparLotesValidadeMinima"));
    qrySalvarLote = Query(QStringLiteral("qrySalvarLote"));
    qrySalvarSegregado = Query(QStringLiteral("qrySalvarSegregado"));
    qrySalvarDevolucao = Query(QStringLiteral("qrySalvarDevolucao"));
    qryExcluir = Query(QStringLiteral("qryExcluir"));
    qryAlterarTipoEntrada = Query(QStringLiteral("qryAlterarTipoEntrada"));
    qryAlterarImpressaoStatus = Query(QStringLiteral("qryAlterarImpressaoStatus"));
    qryRegistrarChegada = Query(QStringLiteral("qryRegistrarChegada"));
    qryGetEntradaRegChegada = Query(QStringLiteral("qryGetEntradaRegChegada"));
    qryTravarProduto = Query(QStringLiteral("qryTravarProduto"));
    qryTotalLote = Query(QStringLiteral("qryTotalLote"));
    qryTotalSegregado = Query(QStringLiteral("qryTotalSegregado"));
    qryTotalDevolvido = Query(QStringLiteral("qryTotalDevolvido"));
    qryConferirLote = Query(QStringLiteral("qryConferirLote"));
    qryConferirSegregado = Query(QStringLiteral("qryConferirSegregado"));
    qryConferirDevolucao = Query(QStringLiteral("qryConferirDevolucao"));
    qryAtualizarQuantidades = Query(QStringLiteral("qryAtualizarQuantidades"));
    qryExcluirLote = Query(QStringLiteral("qryExcluirLote"));
    qryExcluirSegregado = Query(QStringLiteral("qryExcluirSegregado"));
    qryExcluirDevolucao = Query(QStringLiteral("qryExcluirDevolucao"));
    qryLimparConferencia = Query(QStringLiteral("qryLimparConferencia"));
    qryConferirLoteAbaixoValidadeMinima = Query(QStringLiteral("qryConferirLoteAbaixoValidadeMinima"));
    qryVerificarValidades = Query(QStringLiteral("qryVerificarValidades"));
    qryUpdConferenciaLote = Query(QStringLiteral("qryUpdConferenciaLote"));
    qryCheckControleSNGPC = Query(QStringLiteral("qryCheckControleSNGPC"));
    qrySavePrinEtqSNGPC = Query(QStringLiteral("qrySavePrinEtqSNGPC"));
    qryPesquisar = Query(QStringLiteral("qryPesquisar"));
    QryPesquisarColetor = Query(QStringLiteral("QryPesquisarColetor"));
    qryListarProdutos = Query(QStringLiteral("qryListarProdutos"));
    qryListarLotes = Query(QStringLiteral("qryListarLotes"));
    qryListarSegregados = Query(QStringLiteral("qryListarSegregados"));
    qryListarDevolvidos = Query(QStringLiteral("qryListarDevolvidos"));
    QryListarProdutoLote = Query(QStringLiteral("QryListarProdutoLote"));
    qryListarUsuariosLote = Query(QStringLiteral("qryListarUsuariosLote"));
    qryListarUsuariosSegregado = Query(QStringLiteral("qryListarUsuariosSegregado"));
    qryListarUsuariosDevolucao = Query(QStringLiteral("qryListarUsuariosDevolucao"));
    qryPlanilhaCegaProdutos = Query(QStringLiteral("qryPlanilhaCegaProdutos"));
    qryPlanilhaCegaLotes = Query(QStringLiteral("qryPlanilhaCegaLotes"));
    qryPlanilhaCegaEANs = Query(QStringLiteral("qryPlanilhaCegaEANs"));
    qryAcompanharConferencia = Query(QStringLiteral("qryAcompanharConferencia"));
    qryAcompanharConferenciaFornecedor = Query(QStringLiteral("qryAcompanharConferenciaFornecedor"));
    qryAcompanharConferenciaPedido = Query(QStringLiteral("qryAcompanharConferenciaPedido"));
    QryEntradaDetalhe = Query(QStringLiteral("QryEntradaDetalhe"));
    QryEntradaDetalheLotes = Query(QStringLiteral("QryEntradaDetalheLotes"));
    QryEspelhoEntrada = Query(QStringLiteral("QryEspelhoEntrada"));
    // Unlike every other member, this one is bound through AdicionarQuery with the extra argument
    // "cntPrincipal" instead of through Query. Keep that call when editing this list.
    QryEtqControlados = AdicionarQuery(QStringLiteral("QryEtqControlados"), QStringLiteral("cntPrincipal"));
    QryEtqControladosEstoque = Query(QStringLiteral("QryEtqControladosEstoque"));
    QryAnaliseMovEntradaSaida = Query(QStringLiteral("QryAnaliseMovEntradaSaida"));
    qryLoteProduto = Query(QStringLiteral("qryLoteProduto"));
    qryLotePorCodigo = Query(QStringLiteral("qryLotePorCodigo"));
    qryLotesForaDaEntrada = Query(QStringLiteral("qryLotesForaDaEntrada"));
    qryLotesAnunciadosSemCadastro = Query(QStringLiteral("qryLotesAnunciadosSemCadastro"));
    qryTravarLotes = Query(QStringLiteral("qryTravarLotes"));
    qryMovimentosEntrada = Query(QStringLiteral("qryMovimentosEntrada"));
    // The module is published only after every member above is set, so code that reaches it
    // through dmEntrada finds every query pointer bound. An earlier module's pointer is
    // overwritten here and is never restored.
    dmEntrada = this;
}

TdmEntrada::~TdmEntrada()
{
    // The check makes sure that destroying a module that a newer one has replaced leaves the newer
    // one published. Once the current module is destroyed, the global is null again, even if an
    // older instance still exists.
    if (dmEntrada == this)
        dmEntrada = nullptr;
}
