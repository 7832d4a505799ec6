/*
 * Builds the shipped-volume data module. A factory registered with TDataModules during static
 * initialisation creates it. The constructor binds each statement member to the query named like
 * it, and only then publishes the object through dmSaidaVolume. Callers reach every statement
 * through that global, so they depend on the registry having created the module and find the
 * pointer null again once it is destroyed.
 */
#include "model/shipping/TdmSaidaVolume.h"

#include "foundation/data/TDataModules.h"

// Null until a TdmSaidaVolume has been constructed; other code reads the statements through this
// pointer.
TdmSaidaVolume* dmSaidaVolume = nullptr;

namespace {
// Runs when this file's statics are initialised. The lambda defers construction until the registry
// asks for the module, and the returned flag is not read anywhere in this file.
[[maybe_unused]] const bool registrado = TDataModules::Registrar(38, QStringLiteral("dmSaidaVolume"),
                                                [] { return std::make_unique<TdmSaidaVolume>(); });
}

TdmSaidaVolume::TdmSaidaVolume() : TDataModule(QStringLiteral("dmSaidaVolume"), QStringLiteral("shipping"))
{
    // Each member gets whatever Query returns for a string equal to its own name, capitals
    // included (QryIndicadorSeparacao beside qryPegar). Renaming a member therefore means renaming
    // its string too if the two are to stay matched.
    QryIndicadorSeparacao = Query(QStringLiteral("QryIndicadorSeparacao"));
    QryIndSeparacaoSintetico = Query(QStringLiteral("QryIndSeparacaoSintetico"));
    QryIndAnaliticoSep = Query(QStringLiteral("QryIndAnaliticoSep"));
    QryIndicadorRota = Query(QStringLiteral("QryIndicadorRota"));
    QryIndSeparacaoCxFechada = Query(QStringLiteral("QryIndSeparacaoCxFechada"));
    QryIndSepCxFechSintetico = Query(QStringLiteral("QryIndSepCxFechSintetico"));
    qryPegar = Query(QStringLiteral("qryPegar"));
    qryCriarVolume = Query(QStringLiteral("qryCriarVolume"));
    qryAtualizarStatus = Query(QStringLiteral("qryAtualizarStatus"));
    qryAlterarStatus = Query(QStringLiteral("qryAlterarStatus"));
    qryAtualizarQuantidadesAtendidas = Query(QStringLiteral("qryAtualizarQuantidadesAtendidas"));
    qryLimparLotes = Query(QStringLiteral("qryLimparLotes"));
    qryFinalizarConferencia = Query(QStringLiteral("qryFinalizarConferencia"));
    qryLimparConferencia = Query(QStringLiteral("qryLimparConferencia"));
    qryLimparLacres = Query(QStringLiteral("qryLimparLacres"));
    qryCancelarItens = Query(QStringLiteral("qryCancelarItens"));
    qryDesvincularCaixa = Query(QStringLiteral("qryDesvincularCaixa"));
    qryDesvincularCarga = Query(QStringLiteral("qryDesvincularCarga"));
    qryRegistrarReconferencia = Query(QStringLiteral("qryRegistrarReconferencia"));
    qryCancelarReconferencia = Query(QStringLiteral("qryCancelarReconferencia"));
    qryAjustarExpedicao = Query(QStringLiteral("qryAjustarExpedicao"));
    qryExpedirVolume = Query(QStringLiteral("qryExpedirVolume"));
    QryCancelarSeparacao = Query(QStringLiteral("QryCancelarSeparacao"));
    qryCancelarConferencia = Query(QStringLiteral("qryCancelarConferencia"));
    qryVincularCaixa = Query(QStringLiteral("qryVincularCaixa"));
    qryTravarCaixa = Query(QStringLiteral("qryTravarCaixa"));
    qryCaixaComOutroVolume = Query(QStringLiteral("qryCaixaComOutroVolume"));
    qryValidarLacre = Query(QStringLiteral("qryValidarLacre"));
    qryTravarLacres = Query(QStringLiteral("qryTravarLacres"));
    qryInserirLacre = Query(QStringLiteral("qryInserirLacre"));
    qryInserirLote = Query(QStringLiteral("qryInserirLote"));
    qryInserirLotes = Query(QStringLiteral("qryInserirLotes"));
    qryReservarLotes = Query(QStringLiteral("qryReservarLotes"));
    qryInserirProduto = Query(QStringLiteral("qryInserirProduto"));
    qryValidarProduto = Query(QStringLiteral("qryValidarProduto"));
    qryValidarLote = Query(QStringLiteral("qryValidarLote"));
    qryIniciarConferencia = Query(QStringLiteral("qryIniciarConferencia"));
    qryConferirItem = Query(QStringLiteral("qryConferirItem"));
    qryLimparConferenciaProduto = Query(QStringLiteral("qryLimparConferenciaProduto"));
    qryVerificarCrossDocking = Query(QStringLiteral("qryVerificarCrossDocking"));
    qryConferirItemCrossDocking = Query(QStringLiteral("qryConferirItemCrossDocking"));
    qryInserirConferencia = Query(QStringLiteral("qryInserirConferencia"));
    qrySalvaItemSeparacao = Query(QStringLiteral("qrySalvaItemSeparacao"));
    qryCriarVolumeExtra = Query(QStringLiteral("qryCriarVolumeExtra"));
    QryCriarVolumeExtraColetor = Query(QStringLiteral("QryCriarVolumeExtraColetor"));
    QrySalvaAjusteLoteColetor = Query(QStringLiteral("QrySalvaAjusteLoteColetor"));
    qryGetSeparacaoVolumePrd = Query(QStringLiteral("qryGetSeparacaoVolumePrd"));
    qryListarLacres = Query(QStringLiteral("qryListarLacres"));
    qryListarConferenciaLotes = Query(QStringLiteral("qryListarConferenciaLotes"));
    qryListarConferenciaProdutos = Query(QStringLiteral("qryListarConferenciaProdutos"));
    qryGetVolumeLotes = Query(QStringLiteral("qryGetVolumeLotes"));
    qryListarItens = Query(QStringLiteral("qryListarItens"));
    qryListarItensImpressao = Query(QStringLiteral("qryListarItensImpressao"));
    qryListarEstoquePendenciaConferencia = Query(QStringLiteral("qryListarEstoquePendenciaConferencia"));
    qryRelatorioQuebraLote = Query(QStringLiteral("qryRelatorioQuebraLote"));
    qryValidarUsuarioConferencia = Query(QStringLiteral("qryValidarUsuarioConferencia"));
    QryGetVolumeStatus = Query(QStringLiteral("QryGetVolumeStatus"));
    qryRelatorioStatus = Query(QStringLiteral("qryRelatorioStatus"));
    qryRelatorioAnaliseUsuario = Query(QStringLiteral("qryRelatorioAnaliseUsuario"));
    qryImpressaoDivergencia = Query(QStringLiteral("qryImpressaoDivergencia"));
    // Bound here beside the other divergence statements, although the header declares it last and
    // apart from them.
    qryGetDadosImpressaoDivergencia = Query(QStringLiteral("qryGetDadosImpressaoDivergencia"));
    qryImpressaoDivergenciaAtualizaStatus = Query(QStringLiteral("qryImpressaoDivergenciaAtualizaStatus"));
    qryImpressaoDivergenciaEstoque = Query(QStringLiteral("qryImpressaoDivergenciaEstoque"));
    qryImpressaoDivergenciaProdutos = Query(QStringLiteral("qryImpressaoDivergenciaProdutos"));
    // Published last, after every statement member has been assigned, so code reaching the module
    // through dmSaidaVolume never meets an unassigned member.
    dmSaidaVolume = this;
}

// Clears the global only when it still points at this object, so destroying an older instance does
// not erase the pointer to a newer one that has replaced it.
TdmSaidaVolume::~TdmSaidaVolume()
{
    if (dmSaidaVolume == this)
        dmSaidaVolume = nullptr;
}
