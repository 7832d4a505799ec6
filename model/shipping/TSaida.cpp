/*
 * Manages outbound orders: loading and searching them, moving their volumes through processing,
 * dispatch, loading, transit, delivery and cancellation, deleting them or their volumes, and
 * opening the report and tracking lists built on the dmSaida queries. Each step that changes
 * volumes runs in a TTransacao. It first locks the order through qryTravar and checks its load
 * with TravarNaCarga. It then loads each matching volume as a TSaidaVolume and applies the step to
 * it. RepetirSeImpasse may rerun a whole attempt, so the state kept across an attempt is reset at
 * its start. Report helpers check typed dates and codes before touching a query, then close the
 * query once its rows are taken.
 */
#include "model/shipping/TSaida.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/text/EConversao.h"
#include "foundation/text/TConversao.h"
#include "foundation/text/TFormatoExibicao.h"
#include "foundation/entity/THistorico.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/data/TQuery.h"
#include "foundation/data/TConexao.h"
#include "foundation/data/TTransacao.h"
#include "foundation/data/TdmPrincipal.h"
#include "foundation/data/uDepuracao.h"
#include "foundation/text/uFuncoes.h"
#include "foundation/data/uImpasse.h"
#include "model/receiving/TEstoqueReserva.h"
#include "model/receiving/TMovimentacao.h"
#include "model/shipping/TSaidaVolume.h"
#include "model/shipping/TdmSaida.h"

#include <algorithm>
#include <climits>
#include <exception>

namespace {

// Only closes the query and sets pCdSaida; the caller opens or executes it, and may set more
// parameters first.
void DefinirSaida(TQuery& q, qint64 pCodigo)
{
    q.Close();
    q.ParamByName(QStringLiteral("pCdSaida")).Value = pCodigo;
}

// Closes the query, sets its one parameter and opens it; the rows outlive the query, closed again.
DataPacket AbrirCom(TQuery& q, const QString& pParametro, const QVariant& pValor)
{
    q.Close();
    // An empty parameter name sets nothing, which is how parameterless queries such as the
    // in-dispatch list and the cross-docking count use this helper.
    if (!pParametro.isEmpty())
        q.ParamByName(pParametro).Value = pValor;
    q.Open();
    DataPacket dados = q.Data();
    q.Close();
    return dados;
}

DataPacket AbrirSaida(TQuery& q, qint64 pCodigo)
{
    return AbrirCom(q, QStringLiteral("pCdSaida"), pCodigo);
}

void ExecutarSaida(TQuery& q, qint64 pCodigo)
{
    DefinirSaida(q, pCodigo);
    q.ExecSQL();
}

} // namespace

// Both constructors create the type and status objects, so PegarSaida and AtualizarStatus set them
// through FTipo and FStatus without a null check.
TSaida::TSaida() : FTipo(std::make_unique<TSaidaTipo>()), FStatus(std::make_unique<TSaidaStatus>()) {}

TSaida::TSaida(qint64 pCodigo) : TSaida()
{
    FCodigo = pCodigo;
}

TSaida::~TSaida() = default;

std::unique_ptr<TSaida> TSaida::PegarSaida(qint64 pCodigo)
{
    TQuery* q = dmSaida->qryPegar;
    // The query is closed on the not-found path and again after the fields are read, so no result
    // is left open in the data module.
    DefinirSaida(*q, pCodigo);
    q->Open();
    if (q->IsEmpty()) {
        q->Close();
        throw EVexaErro(QStringLiteral("Código da Saída(%1) não encontrado!").arg(pCodigo));
    }
    // The order is built through the code constructor; the client and load references receive only
    // their codes.
    auto s = std::make_unique<TSaida>(q->FieldByName(QStringLiteral("cdSaida")).AsLargeInt());
    s->FData = q->FieldByName(QStringLiteral("dtSaida")).AsDateTime();
    s->FDocumento = q->FieldByName(QStringLiteral("nrDocumento")).AsString();
    s->FTipo->SetCodigo(q->FieldByName(QStringLiteral("cdSaidaTipo")).AsInteger());
    s->FTipo->SetNome(q->FieldByName(QStringLiteral("nmSaidaTipo")).AsString());
    s->FStatus->SetCodigo(q->FieldByName(QStringLiteral("cdSaidaStatus")).AsInteger());
    s->FStatus->SetNome(q->FieldByName(QStringLiteral("nmSaidaStatus")).AsString());
    s->FCliente.SetCodigo(q->FieldByName(QStringLiteral("cdCliente")).AsInteger());
    s->FCarga.SetCodigo(q->FieldByName(QStringLiteral("cdCarga")).AsInteger());
    q->Close();
    return s;
}

namespace {

// One of two filter texts given alone stands for both.
void Espelhar(QString& a, QString& b)
{
    // Worked case: a = "" and b = "7" gives both "7"; two filled or two empty texts are left as
    // they are.
    if (a.isEmpty() != b.isEmpty())
        (a.isEmpty() ? a : b) = a.isEmpty() ? b : a;
}

// A typed date as "yyyy-mm-dd"; pVazia for an empty text (a null pVazia: the text is required).
QString DataFiltro(const QString& pTexto, const QString& pVazia, const QString& pRotulo)
{
    // A null pVazia, unlike an empty one, sends even an empty text on to ConverterData together
    // with pRotulo.
    if (pTexto.isEmpty() && !pVazia.isNull())
        return pVazia;
    return ConverterData(pTexto, pRotulo).toString(QStringLiteral("yyyy-MM-dd"));
}

// A typed route code; pVazia for an empty text.
int RotaFiltro(const QString& pTexto, int pVazia, const QString& pRotulo)
{
    if (pTexto.isEmpty())
        return pVazia;
    bool ok = false;
    // Worked case: "12" gives 12; "12a" fails toInt and raises "Rota Inicial inválida!" when
    // pRotulo is "Rota Inicial".
    const int r = pTexto.toInt(&ok);
    if (!ok)
        throw EVexaErro(pRotulo + QStringLiteral(" inválida!"));
    return r;
}

} // namespace

DataPacket TSaida::Pesquisar(const QString& pCodigo, const QString& pDataInicial, const QString& pDataFinal,
                             const QString& pDocumento, const QString& pCaixa, const QString& pLacre,
                             const QString& pRotaInicial, const QString& pRotaFinal, const QString& pTipo,
                             const QString& pSetor, const QString& pStatus, const QString& pCliente)
{
    Q_UNUSED(pLacre) // no condition uses it
    const QString codigo = FiltroTexto(pCodigo);
    const QString documento = FiltroTexto(pDocumento);
    QString inicial = pDataInicial.trimmed();
    QString final_ = pDataFinal.trimmed();
    // When FiltroTexto leaves anything but "%" for the code or the document, both typed dates are
    // dropped, so the defaults 1900-01-01 and 3000-01-01 apply below; the route range is kept.
    if (codigo != QLatin1String("%") || documento != QLatin1String("%"))
        inicial = final_ = QString();
    // Mirroring runs after the clearing, so a single typed date becomes a one-day range, with the
    // same date at both ends.
    Espelhar(inicial, final_);
    QString rotaInicial = pRotaInicial.trimmed();
    QString rotaFinal = pRotaFinal.trimmed();
    Espelhar(rotaInicial, rotaFinal);
    const QString caixa = FiltroTexto(pCaixa);

    TQuery* q = dmSaida->qryPesquisar;
    q->Close();
    q->ParamByName(QStringLiteral("pCdSaida")).Value = codigo;
    q->ParamByName(QStringLiteral("pDtSaidaInicial")).Value =
        DataFiltro(inicial, QStringLiteral("1900-01-01"), QStringLiteral("Data Inicial"));
    q->ParamByName(QStringLiteral("pDtSaidaFinal")).Value =
        DataFiltro(final_, QStringLiteral("3000-01-01"), QStringLiteral("Data Final"));
    // The document is wrapped in % on both sides, so a filter value of "123" is sent as "%123%".
    q->ParamByName(QStringLiteral("pNrDocumento")).Value = QLatin1Char('%') + documento + QLatin1Char('%');
    // A box filter equal to "%" is sent as "0" instead.
    q->ParamByName(QStringLiteral("pCdCaixa")).Value = caixa == QLatin1String("%") ? QStringLiteral("0") : caixa;
    // Empty route bounds default to 0 and 99999999; after mirroring, those defaults are reached
    // only when both bounds were empty.
    q->ParamByName(QStringLiteral("pCdRotaInicial")).Value =
        RotaFiltro(rotaInicial, 0, QStringLiteral("Rota Inicial"));
    q->ParamByName(QStringLiteral("pCdRotaFinal")).Value =
        RotaFiltro(rotaFinal, 99999999, QStringLiteral("Rota Final"));
    q->ParamByName(QStringLiteral("pCdSaidaTipo")).Value = FiltroTexto(pTipo);
    q->ParamByName(QStringLiteral("pCdEnderecoSetor")).Value = FiltroTexto(pSetor);
    q->ParamByName(QStringLiteral("pCdSaidaStatus")).Value = FiltroTexto(pStatus);
    q->ParamByName(QStringLiteral("pCdCliente")).Value = FiltroTexto(pCliente);
    q->Open();
    return q->Data();
}

DataPacket TSaida::ListarVolumes() const
{
    return ListarSaidasVolumesCliente(FCodigo);
}

// Takes the order code as an argument, which lets Excluir check an order's volumes without loading
// it.
DataPacket TSaida::ListarSaidasVolumesCliente(qint64 pSaida)
{
    return AbrirSaida(*dmSaida->qryListarVolumes, pSaida);
}

DataPacket TSaida::ListarItens() const
{
    return AbrirSaida(*dmSaida->qryListarItens, FCodigo);
}

DataPacket TSaida::ListarItensCrossDocking() const
{
    return AbrirSaida(*dmSaida->qryListarItensCrossDocking, FCodigo);
}

DataPacket TSaida::ListarVolumesConferenciaCarga() const
{
    return AbrirSaida(*dmSaida->qryListarVolumesConferenciaCarga, FCodigo);
}

DataPacket TSaida::ListarVolumesEmExpedicao()
{
    return AbrirCom(*dmSaida->qryListarVolumesEmExpedicao, QString(), {});
}

DataPacket TSaida::ListarSaidasCliente(int pCodCliente)
{
    return AbrirCom(*dmSaida->QryListarSaidasCliente, QStringLiteral("pCdCliente"), pCodCliente);
}

DataPacket TSaida::ListarSaidasProdutoCliente(qint64 pCdVolume)
{
    return AbrirCom(*dmSaida->QryListarSaidasProdCliente, QStringLiteral("pCdVolume"), pCdVolume);
}

bool TSaida::ProdutoSemPicking(qint64 Saida)
{
    // The answer is the emptiness of the result: no row returned for the order gives true.
    return AbrirSaida(*dmSaida->QryProdutoSemPicking, Saida).IsEmpty();
}

bool TSaida::EtqFracionadaPorSetor(qint64 pCdVolume, int pEnderecoSetor)
{
    TQuery* q = dmSaida->QryEtqFracionadaPorSetor;
    q->Close();
    q->ParamByName(QStringLiteral("pCdVolume")).Value = pCdVolume;
    q->ParamByName(QStringLiteral("pCdEnderecoSetor")).Value = pEnderecoSetor;
    q->Open();
    const bool existe = q->FieldByName(QStringLiteral("Existe")).AsBoolean();
    q->Close();
    return existe;
}

void TSaida::VerificarPendenciasCrossDocking()
{
    // The count is the first column of the first row. Any positive count refuses, and the message
    // shows it formatted with the "#,##0" pattern, so 1234 appears with a thousands separator.
    const qint64 pendentes = AbrirCom(*dmSaida->qryVerificarPendenciasCrossDocking, QString(), {}).Inteiro(0, 0);
    if (pendentes > 0)
        throw EVexaErro(QStringLiteral("Operação inválida!\r\nExistem ") + TFormatoExibicao::FormatFloat(QStringLiteral("#,##0"), static_cast<double>(pendentes)) +
                        QStringLiteral(" Saídas com a separação pendente. Finalize essas separações antes de processar "
                                       "novas Saídas."));
}

void TSaida::AtualizarStatus()
{
    // Rereads only the stored status code and name into FStatus; the other fields of this object
    // stay as they were loaded.
    const DataPacket status = AbrirSaida(*dmSaida->qryAtualizarStatus, FCodigo);
    if (status.IsEmpty())
        throw EVexaErro(QStringLiteral("Código da Saída(%1) não encontrado!").arg(FCodigo));
    FStatus->SetCodigo(static_cast<int>(status.Inteiro(0, status.IndiceCampoObrigatorio(QStringLiteral("cdSaidaStatus")))));
    FStatus->SetNome(status.Texto(0, status.IndiceCampoObrigatorio(QStringLiteral("nmSaidaStatus"))));
}

bool TSaida::Integrada()
{
    // Queries the database on each call and overwrites FStatus before testing for codes 4, 5 and
    // 6.
    AtualizarStatus();
    const int status = FStatus->Codigo();
    return status == 4 || status == 5 || status == 6;
}

void TSaida::IntegrarComERP(qint64 pCodigo)
{
    // The two log lines bracket the ERP query; if ExecSQL throws, only the first one is written.
    Registrar(QStringLiteral("TSaida"), QStringLiteral("Integrando Saída %1 com o ERP.").arg(pCodigo), llInfo);
    ExecutarSaida(*dmSaida->qryIntegrarComERP, pCodigo);
    Registrar(QStringLiteral("TSaida"), QStringLiteral("Integração ERP concluída para Saída %1.").arg(pCodigo), llInfo);
}

int TSaida::PercorrerVolumes(const std::function<bool(int)>& pFiltro,
                             const std::function<void(TSaidaVolume&)>& pOperacao) const
{
    // Volumes are listed once up front. Each volume whose status passes pFiltro is loaded again by
    // its code, given a new TSaida holding only this order's code, and given this order's
    // FPelaCarga. The return value counts the volumes handed to pOperacao: statuses {1, 7, 8} with
    // a filter for 7 or 8 give 2.
    const DataPacket volumes = ListarVolumes();
    const int cVolume = volumes.IndiceCampoObrigatorio(QStringLiteral("cdVolume"));
    const int cStatus = volumes.IndiceCampoObrigatorio(QStringLiteral("cdVolumeStatus"));
    int percorridos = 0;
    for (int i = 0; i < volumes.RecordCount(); ++i) {
        if (!pFiltro(static_cast<int>(volumes.Inteiro(i, cStatus))))
            continue;
        std::unique_ptr<TSaidaVolume> volume = TSaidaVolume::PegarVolume(QString::number(volumes.Inteiro(i, cVolume)));
        volume->SetSaida(std::make_unique<TSaida>(FCodigo));
        volume->FPelaCarga = FPelaCarga;
        pOperacao(*volume);
        ++percorridos;
    }
    return percorridos;
}

void TSaida::RecusarNaCarga(qint64 pSaida, int pCarga, int pStatusCarga, bool pSoPelaCarga)
{
    // A zero load or load status means the order is on no load, so nothing is refused.
    if (pCarga == 0 || pStatusCarga == 0)
        return;
    // Load status 5 or higher refuses every caller; below 5, only a caller passing pSoPelaCarga is
    // refused. Worked case: load status 3 lets the dispatch step (false) through and refuses
    // loading (true).
    if (pStatusCarga >= 5)
        throw EVexaErro(QStringLiteral("Operação inválida!\rA Saída %1 está na Carga %2, que já foi Carregada/Finalizada: os "
                                       "seus Volumes seguem somente pelos passos da Carga (saída, entrega ou exclusão da "
                                       "Carga).")
                            .arg(pSaida)
                            .arg(pCarga));
    if (pSoPelaCarga)
        throw EVexaErro(QStringLiteral("Operação inválida!\rA Saída %1 está na Carga %2: o carregamento, o trânsito e a "
                                       "entrega dos seus Volumes são feitos pelos passos da Carga.")
                            .arg(pSaida)
                            .arg(pCarga));
}

void TSaida::TravarNaCarga(bool pSoPelaCarga) const
{
    // the order, its volumes and their batches, in the global order, and then its load as it is
    // once they are held
    const DataPacket travada = AbrirSaida(*dmSaida->qryTravar, FCodigo);
    // The lock query has already run; an order walked by its load (FPelaCarga) skips only the
    // refusal, and so does an empty result or a null load or load status.
    if (FPelaCarga || travada.IsEmpty())
        return;
    const int cCarga = travada.IndiceCampoObrigatorio(QStringLiteral("cdCarga"));
    const int cStatus = travada.IndiceCampoObrigatorio(QStringLiteral("cdCargaStatus"));
    if (!travada.Nulo(0, cCarga) && !travada.Nulo(0, cStatus))
        RecusarNaCarga(FCodigo, static_cast<int>(travada.Inteiro(0, cCarga)), static_cast<int>(travada.Inteiro(0, cStatus)),
                       pSoPelaCarga);
}

int TSaida::PassoVolumes(bool pSoPelaCarga, const std::function<bool(int)>& pFiltro,
                         const std::function<void(TSaidaVolume&)>& pOperacao, const std::function<void()>& pAoComecar)
{
    int percorridos = 0;
    // RepetirSeImpasse may run this lambda more than once. pAoComecar therefore runs first on each
    // attempt to reset whatever the caller keeps across the walk, and the count returned comes
    // from the last attempt.
    RepetirSeImpasse([&] {
        if (pAoComecar)
            pAoComecar();
        // The transaction opens after pAoComecar and inside the retried lambda, so each attempt
        // has its own.
        TTransacao t;
        // the order, its volumes and their batches, in the global order, before the volumes are
        // read: what the walk reads is what the steps before it left, and stays so to the end
        TravarNaCarga(pSoPelaCarga);
        percorridos = PercorrerVolumes(pFiltro, pOperacao);
        // Commit is the last step, so a failure in the lock or in any volume's operation leaves
        // the attempt uncommitted.
        t.Commit();
    });
    return percorridos;
}

void TSaida::RegistrarProcessamento(THistorico& pHistorico)
{
    LogInfoFmt(QStringLiteral("Registrando processamento para Saída %d."), {FCodigo});
    // Only volumes with status 1 are processed. Passing false still lets TravarNaCarga refuse an
    // order on a load with status 5 or higher.
    PassoVolumes(false, [](int status) { return status == 1; }, [&](TSaidaVolume& v) { v.RegistrarProcessado(pHistorico); });
    LogInfoFmt(QStringLiteral("Processamento da Saída %d registrado com sucesso."), {FCodigo});
}

void TSaida::RegistrarEmExpedicao(THistorico& pHistorico)
{
    LogInfoFmt(QStringLiteral("Registrando expedição para Saída %d."), {FCodigo});
    // A volume's dispatch reports a failure of the hand-over to the ERP or of its audit record
    // after its stock moved, and the movement stays: told once the step is kept.
    std::exception_ptr aposMovimento;
    // A volume that has not reached the dispatch area is dispatched, its stock moving with it
    // (and one re-checked there keeps its units where they are); one past it (a load sent back
    // a stage) only changes status. Volumes in transit, delivered or cancelled stay.
    PassoVolumes(false, [](int status) { return status < 9 || status > 11; },
                 [&](TSaidaVolume& v) {
                     // Passing statuses from 7 to 100 (that is, 7, 8 and 12 to 100) only have
                     // their status set back to 7; passing statuses below 7 or above 100 go
                     // through the full dispatch.
                     if (v.CodigoStatus() >= 7 && v.CodigoStatus() <= 100) {
                         v.AlterarStatus(7, pHistorico);
                         return;
                     }
                     try {
                         v.RegistrarEmExpedicao(pHistorico);
                     } catch (const std::exception&) {
                         // After a failure, status 7 means the volume's stock already moved. The
                         // error is held and the walk goes on; with any other status it is
                         // rethrown and the attempt fails.
                         if (v.CodigoStatus() != 7) // its stock did not move: nothing of the step stays
                             throw;
                         // Only the first such failure is kept; later ones are dropped.
                         if (!aposMovimento)
                             aposMovimento = std::current_exception();
                     }
                 },
                 [&] { aposMovimento = nullptr; });
    // Rethrown only after PassoVolumes has committed, so the other volumes' dispatch stays stored
    // while the caller still sees the failure.
    if (aposMovimento)
        std::rethrow_exception(aposMovimento);
    LogInfoFmt(QStringLiteral("Expedição da Saída %d registrada com sucesso."), {FCodigo});
}

void TSaida::RegistrarCarregamento(THistorico& pHistorico)
{
    // Loading passes pSoPelaCarga true, so an order on any load with a nonzero code and status is
    // refused unless FPelaCarga is set.
    LogInfoFmt(QStringLiteral("Registrando carregamento para Saída %d."), {FCodigo});
    // the volumes the dispatch left in the dispatch area (and those loaded already)
    PassoVolumes(true, [](int status) { return status == 7 || status == 8; },
                 [&](TSaidaVolume& v) { v.RegistrarCarregamento(pHistorico); });
    LogInfoFmt(QStringLiteral("Carregamento da Saída %d registrado com sucesso."), {FCodigo});
}

void TSaida::RegistrarEntrega(THistorico& pHistorico)
{
    // The zero count is checked after PassoVolumes has committed; with no volume walked, that
    // commit stored no volume change, and the error only reports that nothing was in transit.
    LogInfoFmt(QStringLiteral("Registrando entrega para Saída %d."), {FCodigo});
    // nothing in transit delivers nothing: said, as the transit says it, rather than a delivery
    // that changed nothing
    if (PassoVolumes(true, [](int status) { return status == 9; }, [&](TSaidaVolume& v) { v.RegistrarEntrega(pHistorico); })
        == 0)
        throw EVexaErro(QStringLiteral("Operação inválida!\rEsta Saída não tem Volume em Trânsito para ser Entregue."));
    LogInfoFmt(QStringLiteral("Entrega da Saída %d registrada com sucesso."), {FCodigo});
}

DataPacket TSaida::LotesNaExpedicao() const
{
    return AbrirSaida(*dmSaida->qryListarLotes, FCodigo);
}

void TSaida::MovimentarEstoque(qint64 pSaida, const std::map<int, int>& pLotes, const THistorico& pHistorico)
{
    // Saves one stock movement per lot, with the summed quantity; an empty map saves none. Only
    // the user code is taken from pHistorico.
    for (const auto& [lote, quantidade] : pLotes) {
        TMovimentacao m;
        m.SetCodigo(0);
        m.SetCodigoUsuario(pHistorico.CodigoUsuario());
        m.SetCodigoLote(lote);
        m.EstoqueOrigem()->SetCodigo(5);
        m.SetOrigem(QStringLiteral("Expedição"));
        m.EstoqueDestino()->SetCodigo(0);
        // The destination text carries the order number, for example "Saída n.: 42" for order 42.
        m.SetDestino(QStringLiteral("Saída n.: %1").arg(pSaida));
        m.SetQtdMovimentada(quantidade);
        m.Tipo()->SetCodigo(3);
        m.Salvar();
    }
}

void TSaida::RegistrarEmTransito(THistorico& pHistorico)
{
    LogInfoFmt(QStringLiteral("Registrando trânsito para Saída %d."), {FCodigo});
    try {
        RepetirSeImpasse([&] {
            TTransacao t;
            // Locks with pSoPelaCarga true, so an order on a load is refused unless the walk was
            // started by that load.
            TravarNaCarga(true);
            // only the loaded volumes leave, and exactly their units, read before the walk
            // takes them out of the dispatch area
            const DataPacket lotes = LotesNaExpedicao();
            std::map<int, int> porLote;
            const int cLote = lotes.IndiceCampoObrigatorio(QStringLiteral("cdLote"));
            const int cQuantidade = lotes.IndiceCampoObrigatorio(QStringLiteral("qtAtendida"));
            // Rows of the same lot add up: rows (lot 31, 10) and (lot 31, 5) give porLote[31] =
            // 15.
            for (int i = 0; i < lotes.RecordCount(); ++i)
                porLote[static_cast<int>(lotes.Inteiro(i, cLote))] += static_cast<int>(lotes.Inteiro(i, cQuantidade));
            const int volumes = PercorrerVolumes([](int status) { return status == 8; }, [&](TSaidaVolume& v) {
                v.TravarEmTransito();
                v.Transitar(pHistorico);
            });
            if (volumes == 0) // nothing leaves: said, rather than a transit that moved nothing
                throw EVexaErro(QStringLiteral("Operação inválida!\rEsta Saída não tem Volume Carregado para entrar em "
                                               "Trânsito."));
            // Stock moves after the walk, and only when at least one volume left, so a refused
            // transit moves nothing; the quantities are those read before the walk.
            MovimentarEstoque(FCodigo, porLote, pHistorico);
            t.Commit();
        });
    } catch (const std::exception& e) {
        // Every failure, the no-volume refusal included, is logged and raised with the order code
        // and the original message.
        LogErrorRaiseFmt(QStringLiteral("Erro ao registrar trânsito da Saída %d: %s"), {FCodigo, MensagemDe(e)}, e);
    }
    LogInfoFmt(QStringLiteral("Trânsito da Saída %d registrado com sucesso."), {FCodigo});
}

void TSaida::Cancelar(THistorico& pHistorico)
{
    LogInfoFmt(QStringLiteral("Iniciando cancelamento da Saída %d."), {FCodigo});
    bool cancelando = false; // past the refusals, which are raised as they are
    try {
        RepetirSeImpasse([&] {
            // Reset on each attempt because RepetirSeImpasse may rerun the lambda after an earlier
            // attempt had already passed the checks.
            cancelando = false;
            TTransacao t;
            // the order, its volumes and their batches, before any volume returns its units; an
            // order on a load loaded or past it leaves only with its load
            TravarNaCarga(false);
            // The status is reread after the lock, so the refusal below is based on the stored
            // state rather than on what this object held.
            AtualizarStatus();
            const int status = FStatus->Codigo();
            if (status == 5 || status == 6) {
                // Logged as a warning and raised; cancelando is still false, so it reaches the
                // caller unchanged.
                LogWarnFmt(QStringLiteral("Cancelamento bloqueado para Saída %d: status atual = %d."), {FCodigo, status});
                throw EVexaErro(QStringLiteral("Operação não permitida!\r\n") +
                                (status == 5 ? QStringLiteral("Esta Saída já foi Finalizada!")
                                             : QStringLiteral("Esta Saída já foi Cancelada!")));
            }
            const DataPacket volumes = ListarVolumes();
            // An order with no volumes is refused here, before any volume status is examined.
            if (volumes.IsEmpty())
                throw EVexaErro(QStringLiteral("Operação inválida!\r\nEsta Saída não possui volumes para ser cancelada. "
                                               "Tente Excluir a Saída"));
            const int cStatus = volumes.IndiceCampoObrigatorio(QStringLiteral("cdVolumeStatus"));
            // Worked case: volume statuses {8, 9} give a lowest of 8 and are refused as loaded.
            // {9, 10} give 9 and pass, and the walk below then skips both, because it cancels only
            // statuses below 8 or above 11.
            int menor = INT_MAX;
            for (int i = 0; i < volumes.RecordCount(); ++i)
                menor = std::min(menor, static_cast<int>(volumes.Inteiro(i, cStatus)));
            if (menor == 8)
                throw EVexaErro(QStringLiteral("Operação não permitida!\r\nEsta Saída já foi Carregada!"));

            // From here a failure counts as part of the cancellation and is logged below instead
            // of being passed on as a plain refusal.
            cancelando = true;
            PercorrerVolumes([](int s) { return s < 8 || s > 11; },
                             [&](TSaidaVolume& v) { v.RegistrarCancelamento(pHistorico, false); });
            // The ERP hand-over and the status reread run inside the same transaction as the
            // volume cancellations.
            IntegrarComERP(FCodigo);
            AtualizarStatus();
            t.Commit();
        });
    } catch (const std::exception& e) {
        // Errors of the reread are swallowed, so the failure reported is the original one.
        try {
            AtualizarStatus(); // what is stored once the cancellation was undone
        } catch (const std::exception&) {
        }
        // A refusal raised before cancelando was set propagates unchanged, with no log line.
        if (!cancelando)
            throw;
        LogErrorRaiseFmt(QStringLiteral("Erro ao cancelar Saída %d: %s"), {FCodigo, MensagemDe(e)}, e);
    }
    LogInfoFmt(QStringLiteral("Cancelamento da Saída %d concluído com sucesso."), {FCodigo});
}

void TSaida::Excluir(qint64 pCodigo, THistorico& pHistorico)
{
    const QString processada =
        QStringLiteral("Operação não permitida!\rEsta Saída já foi processada e não pode ser excluída. Tente Cancelar a "
                       "Saída.");
    try {
        TTransacao t;
        // no such order: nothing to delete, and no audit record of a deletion
        const DataPacket travadas = AbrirSaida(*dmSaida->qryTravar, pCodigo); // how many orders it locked
        // Worked case: for an unknown code the lock returns no row or a Saidas of 0, and not-found
        // is raised before the volume check.
        if (travadas.IsEmpty() || travadas.Inteiro(0, travadas.IndiceCampoObrigatorio(QStringLiteral("Saidas"))) == 0)
            throw EVexaErro(QStringLiteral("Código da Saída(%1) não encontrado!").arg(pCodigo));
        // Any volume, whatever its status, refuses the deletion.
        if (!ListarSaidasVolumesCliente(pCodigo).IsEmpty())
            throw EVexaErro(processada);
        // The delete runs only after both checks, under the lock taken above.
        ExecutarSaida(*dmSaida->qryExcluir, pCodigo);
        // The audit record is written after the delete and inside the same transaction, so both
        // are committed by the one Commit.
        pHistorico.SetCodigoRegistro(pCodigo);
        pHistorico.SetCodigoFuncao(30);
        pHistorico.SetObservacao(QStringLiteral("Excluída"));
        pHistorico.Salvar();
        t.Commit();
    } catch (const std::exception& e) {
        // Every failure, refusals included, is wrapped in a new EVexaErro that carries the
        // original message and exception.
        throw EVexaErro(MensagemDe(e), e);
    }
}

void TSaida::RecusarExclusaoComEstoque(qint64 pCodigo, bool pReservas)
{
    const DataPacket estoque = AbrirSaida(*dmSaida->qryEstoqueVolumes, pCodigo);
    // No stock row means there is nothing to refuse.
    if (estoque.IsEmpty())
        return;
    if (estoque.Logico(0, estoque.IndiceCampoObrigatorio(QStringLiteral("Expedidos"))))
        throw EVexaErro(QStringLiteral("Operação não permitida!\rEsta Saída possui Volumes Registrados na Expedição, que "
                                       "não podem ser excluídos. Tente Cancelar a Saída."));
    // Reservations refuse only when the caller asks; ExcluirVolumes passes false and removes the
    // reservations itself through TEstoqueReserva::ExcluirSaida.
    if (pReservas && estoque.Inteiro(0, estoque.IndiceCampoObrigatorio(QStringLiteral("Reservas"))) > 0)
        throw EVexaErro(QStringLiteral("Operação não permitida!\rEsta Saída possui Volumes com Lotes reservados e não "
                                       "pode ser excluída. Tente Cancelar a Saída."));
}

void TSaida::ExcluirVolumes()
{
    LogInfoFmt(QStringLiteral("Iniciado método: ExcluirVolumes. Saída: %d."), {FCodigo});
    try {
        TTransacao t;
        // The result is discarded; the call runs for the lock it takes before the stock check.
        AbrirSaida(*dmSaida->qryTravar, FCodigo);
        // units in the dispatch area (or shipped) would be left with no volume
        RecusarExclusaoComEstoque(FCodigo, false);
        // Reservations are removed before the volumes they belong to, within the same transaction.
        TEstoqueReserva::ExcluirSaida(FCodigo);
        ExecutarSaida(*dmSaida->qryExcluirVolumes, FCodigo);
        t.Commit();
    } catch (const std::exception& e) {
        throw EVexaErro(MensagemDe(e), e);
    }
    LogInfoFmt(QStringLiteral("Finalizado método: ExcluirVolumes. Saída: %d."), {FCodigo});
}

void TSaida::ExcluirRessuprimento(qint64 vCdSaida)
{
    try {
        TTransacao t;
        AbrirSaida(*dmSaida->qryTravar, vCdSaida);
        // the volumes go with the order: not while they hold stock or reservations
        const DataPacket estoque = AbrirSaida(*dmSaida->qryEstoqueVolumes, vCdSaida);
        // The stock and reservation refusals apply only when the order's status code is 1. With
        // any other status, or with no stock row, the order is deleted without them.
        if (!estoque.IsEmpty() && estoque.Inteiro(0, estoque.IndiceCampoObrigatorio(QStringLiteral("cdSaidaStatus"))) == 1)
            RecusarExclusaoComEstoque(vCdSaida, true);
        ExecutarSaida(*dmSaida->QryExcluirRessuprimento, vCdSaida);
        t.Commit();
    } catch (const std::exception& e) {
        throw EVexaErro(MensagemDe(e), e);
    }
}

// ---- reports and production figures ----

const QString TSaida::ArquivoSqlProdutividade = QStringLiteral("IndicadorProdu.Sql");

namespace {

// The period the user typed, checked without a log line.
TPeriodo Periodo(const QString& pDataInicial, const QString& pDataFinal)
{
    // Both texts are converted before they are compared. A final date earlier than the initial one
    // raises; an equal one passes as a one-day period.
    const QDate inicial = ConverterData(pDataInicial, QStringLiteral("Data Inicial"));
    const QDate final_ = ConverterData(pDataFinal, QStringLiteral("Data Final"));
    if (final_ < inicial)
        throw EVexaErro(QStringLiteral("Datas inválidas!\rA Data Inicial não pode ser maior que a Data Final"));
    return TPeriodo{inicial, final_};
}

// The rows go to the caller alone: a data module lives as long as the program, and a query of
// it left open kept the last result of every report (a large one tens of megabytes) after its
// window had closed.
DataPacket Abrir(TQuery& q)
{
    q.Open();
    DataPacket dados = q.Data();
    q.Close();
    return dados;
}

// Closes the query and sets the period; the caller opens it.
TQuery& PrepararPeriodo(TQuery* q, const QString& pDataInicial, const QString& pDataFinal)
{
    // The period is checked before the query is closed, so a refused period leaves the query
    // untouched.
    const TPeriodo p = Periodo(pDataInicial, pDataFinal);
    q->Close();
    q->ParamByName(QStringLiteral("pDataInicial")).Value = p.InicialSql();
    q->ParamByName(QStringLiteral("pDataFinal")).Value = p.FinalSql();
    return *q;
}

DataPacket AbrirMes(TQuery* q, int pMes, int pAno)
{
    q->Close();
    q->ParamByName(QStringLiteral("pMes")).Value = pMes;
    q->ParamByName(QStringLiteral("pAno")).Value = pAno;
    return Abrir(*q);
}

} // namespace

DataPacket TSaida::RelatorioEficienciaSeparacao(const QString& pDataInicial, const QString& pDataFinal)
{
    return Abrir(PrepararPeriodo(dmSaida->qryRelatorioEficienciaSeparacao, pDataInicial, pDataFinal));
}

DataPacket TSaida::RelatorioFaltas(const QString& pDataInicial, const QString& pDataFinal)
{
    return Abrir(PrepararPeriodo(dmSaida->qryRelatorioFaltas, pDataInicial, pDataFinal));
}

DataPacket TSaida::RelatorioProdutividadeGeral(const QString& pDataInicial, const QString& pDataFinal)
{
    TQuery& q = PrepararPeriodo(dmSaida->qryRelatorioProdutividadeGeral, pDataInicial, pDataFinal);
    // The SQL file is written only when a debugger is present, and before the query opens, so it
    // holds the statement with this period's parameters.
    if (DepuradorPresente()) // for whoever looks into a figure with a debugger
        GravarSql(q, ArquivoSqlProdutividade, QStringLiteral("TSaida"));
    return Abrir(q);
}

DataPacket TSaida::RelatorioProdutividadeSeparacao(const QString& pDataInicial, const QString& pDataFinal)
{
    return Abrir(PrepararPeriodo(dmSaida->qryRelatorioProdutividadeSeparacao, pDataInicial, pDataFinal));
}

DataPacket TSaida::RelatorioReconferencia(const QString& pDataInicial, const QString& pDataFinal,
                                          const QString& pCdUsuario, int pEndSetor)
{
    TQuery& q = PrepararPeriodo(dmSaida->qryRelatorioReconferencia, pDataInicial, pDataFinal);
    // User and sector are set after the period, on the query that PrepararPeriodo has already
    // closed.
    q.ParamByName(QStringLiteral("pCdUsuario")).Value = pCdUsuario;
    q.ParamByName(QStringLiteral("pCdEnderecoSetor")).Value = pEndSetor;
    return Abrir(q);
}

DataPacket TSaida::ProducaoDiaria(int pMes, int PAno) { return AbrirMes(dmSaida->QryProducaoDiaria, pMes, PAno); }

DataPacket TSaida::ProdDiaItem(int pMes, int PAno) { return AbrirMes(dmSaida->QryProdDiaItem, pMes, PAno); }

DataPacket TSaida::ProducaoDiariaExcl(int pMes, int PAno) { return AbrirMes(dmSaida->QryProducaoDiariaExcl, pMes, PAno); }

DataPacket TSaida::DhsSaidaAnual(int pAnoBase, int pMesBase)
{
    TQuery* q = dmSaida->QryDhsSaidaAnual;
    q->Close();
    q->ParamByName(QStringLiteral("pAnoBase")).Value = pAnoBase;
    q->ParamByName(QStringLiteral("pMesBase")).Value = pMesBase;
    return Abrir(*q);
}

DataPacket TSaida::RelatorioProdutividadeIndividual(int pCodigoUsuario, int pTipo)
{
    // Types 0, 1 and 2 each pick one of the three individual productivity queries; any other type
    // returns an empty packet and opens nothing.
    TQuery* q = nullptr;
    switch (pTipo) {
    case 0: q = dmSaida->qryRelatorioProdutividadeIndividualNoDia; break;
    case 1: q = dmSaida->qryRelatorioProdutividadeIndividualNoMes; break;
    case 2: q = dmSaida->qryRelatorioProdutividadeIndividualNoAno; break;
    default: return DataPacket();
    }
    q->Close();
    q->ParamByName(QStringLiteral("pCdUsuario")).Value = pCodigoUsuario;
    return Abrir(*q);
}

// ---- checking tracking and analysis ----

namespace {

// The tracking day as the SQL matches it: "%" (every day) when the text holds no digit, else
// "yyyy-mm-dd".
QString DataAcompanhamento(const QString& pDataSaida)
{
    // A text with no digit, such as an edit showing only its mask, means every day.
    if (RemoverEspacos(SomenteNumeros(pDataSaida)).isEmpty())
        return QStringLiteral("%");
    try {
        return TConversao::TextoParaData(RemoverEspacos(pDataSaida)).toString(QStringLiteral("yyyy-MM-dd"));
    } catch (const EConversao&) {
        // A conversion error is replaced by a plain "invalid date" error for the order date.
        throw EVexaErro(QStringLiteral("Data da Saída inválida!"));
    }
}

// Closes a tracking query and sets its day and sector; the caller sets the rest and opens it.
TQuery& PrepararAcompanhamento(TQuery* q, const QString& pDataSaida, const QString& pSetor)
{
    const QString data = DataAcompanhamento(pDataSaida);
    QString setor = pSetor;
    // The sector goes through CuringaSeVazio on a copy, which leaves the caller's text unchanged.
    CuringaSeVazio(setor);
    q->Close();
    q->ParamByName(QStringLiteral("pDtSaida")).Value = data;
    q->ParamByName(QStringLiteral("pCdEnderecoSetor")).Value = setor;
    return *q;
}

// A date of the movement lists: an empty one (or the empty edit's "  /  /  ") is pVazia; the
// text is then read as a date (the conversion error on a text that is none).
QString DataMovimentacao(const QString& pTexto, const QString& pVazia)
{
    QString semMascara = pTexto;
    semMascara.remove(QLatin1Char('/'));
    // Worked case: "  /  /  " loses its slashes, trims to empty and is replaced by pVazia. Any
    // other text goes to TextoParaData with its slashes kept, and a conversion error from it is
    // not caught here.
    const QString texto = semMascara.trimmed().isEmpty() ? pVazia : pTexto;
    return TConversao::TextoParaData(texto).toString(QStringLiteral("yyyy-MM-dd"));
}

DataPacket AbrirMovimentacao(TQuery* q, int pCdCliente, int pCdSaidaTipo, int pCdSaidaStatus, int pCdRotaInicial,
                             int pCdRotaFinal, const QString& pDataInicial, const QString& pDataFinal)
{
    // Both dates are converted before the query is closed, so a bad date leaves the query
    // untouched.
    const QString inicial = DataMovimentacao(pDataInicial, QStringLiteral("01/01/1900"));
    const QString final_ = DataMovimentacao(pDataFinal, QStringLiteral("31/12/2999"));
    q->Close();
    q->ParamByName(QStringLiteral("pCdCliente")).Value = pCdCliente;
    q->ParamByName(QStringLiteral("pCdSaidaTipo")).Value = pCdSaidaTipo;
    q->ParamByName(QStringLiteral("pCdSaidaStatus")).Value = pCdSaidaStatus;
    q->ParamByName(QStringLiteral("pCdRotaInicial")).Value = pCdRotaInicial;
    q->ParamByName(QStringLiteral("pCdRotaFinal")).Value = pCdRotaFinal;
    q->ParamByName(QStringLiteral("pDtSaidaInicial")).Value = inicial;
    q->ParamByName(QStringLiteral("pDtSaidaFinal")).Value = final_;
    return Abrir(*q);
}

} // namespace

DataPacket TSaida::AcompanharConferencia(const QString& pDataSaida, const QString& pSetor)
{
    return Abrir(PrepararAcompanhamento(dmSaida->qryAcompanharConferencia, pDataSaida, pSetor));
}

DataPacket TSaida::AcompanharConferenciaRota(const QString& pDataSaida, const QString& pSetor, int pCodigoRota)
{
    TQuery& q = PrepararAcompanhamento(dmSaida->qryAcompanharConferenciaRota, pDataSaida, pSetor);
    // The route code is added after the shared day and sector parameters.
    q.ParamByName(QStringLiteral("pCdRota")).Value = pCodigoRota;
    return Abrir(q);
}

DataPacket TSaida::AcompanharConferenciaCliente(const QString& pDataSaida, const QString& pSetor, int pCodigoCliente)
{
    TQuery& q = PrepararAcompanhamento(dmSaida->qryAcompanharConferenciaCliente, pDataSaida, pSetor);
    q.ParamByName(QStringLiteral("pCdCliente")).Value = pCodigoCliente;
    return Abrir(q);
}

DataPacket TSaida::AcompanharConferenciaSaida(qint64 pCodigoSaida)
{
    TQuery* q = dmSaida->qryAcompanharConferenciaSaida;
    DefinirSaida(*q, pCodigoSaida);
    return Abrir(*q);
}

DataPacket TSaida::RelAnalisePorCliente(const QString& pDataInicial, const QString& pDataFinal,
                                        const QString& pCdSaidaTipo, const QString& pCdSaidaStatus,
                                        const QString& pCdEnderecoSetor, const QString& pCdCliente,
                                        int pCdRotaInicial, int pCdRotaFinal)
{
    // Neither date has a default here: an empty or unreadable text raises whatever TextoParaData
    // raises, before the query is touched.
    const QString inicial = TConversao::TextoParaData(pDataInicial).toString(QStringLiteral("yyyy-MM-dd"));
    const QString final_ = TConversao::TextoParaData(pDataFinal).toString(QStringLiteral("yyyy-MM-dd"));
    TQuery* q = dmSaida->QryRelAnalisePorCliente;
    q->Close();
    q->ParamByName(QStringLiteral("pDataInicial")).Value = inicial;
    q->ParamByName(QStringLiteral("pDataFinal")).Value = final_;
    q->ParamByName(QStringLiteral("pCdRotaInicial")).Value = pCdRotaInicial;
    q->ParamByName(QStringLiteral("pCdRotaFinal")).Value = pCdRotaFinal;
    q->ParamByName(QStringLiteral("pCdSaidaTipo")).Value = pCdSaidaTipo;
    q->ParamByName(QStringLiteral("pCdSaidaStatus")).Value = pCdSaidaStatus;
    q->ParamByName(QStringLiteral("pCdEnderecoSetor")).Value = pCdEnderecoSetor;
    q->ParamByName(QStringLiteral("pCdCliente")).Value = pCdCliente;
    return Abrir(*q);
}

DataPacket TSaida::RelatorioAtendimentoCrossDocking(qint64 pCodProduto)
{
    TQuery* q = dmSaida->qryRelatorioAtendimentoCrossDocking;
    q->Close();
    q->ParamByName(QStringLiteral("pCdProduto")).Value = pCodProduto;
    return Abrir(*q);
}

DataPacket TSaida::RelatorioSaidaPorProduto(qint64 pCodigoProduto, const QString& pCodigoLote,
                                            const QString& pDataInicial, const QString& pDataFinal)
{
    TQuery& q = PrepararPeriodo(dmSaida->qryRelatorioSaidaPorProduto, pDataInicial, pDataFinal);
    QString lote = pCodigoLote;
    // The lot filter goes through CuringaSeVazio on a copy; the product code is sent as it was
    // given.
    CuringaSeVazio(lote);
    q.ParamByName(QStringLiteral("pCdProduto")).Value = pCodigoProduto;
    q.ParamByName(QStringLiteral("pCdLote")).Value = lote;
    return Abrir(q);
}

DataPacket TSaida::SaidaMovimentacao(int pCdCliente, int pCdSaidaTipo, int pCdSaidaStatus, int pCdRotaInicial,
                                     int pCdRotaFinal, const QString& pDataInicial, const QString& pDataFinal)
{
    return AbrirMovimentacao(dmSaida->QrySaidaMovimentacao, pCdCliente, pCdSaidaTipo, pCdSaidaStatus, pCdRotaInicial,
                             pCdRotaFinal, pDataInicial, pDataFinal);
}

DataPacket TSaida::SaidasLote(int pCdCliente, int pCdSaidaTipo, int pCdSaidaStatus, int pCdRotaInicial,
                              int pCdRotaFinal, const QString& pDataInicial, const QString& pDataFinal)
{
    return AbrirMovimentacao(dmSaida->QrySaidasLote, pCdCliente, pCdSaidaTipo, pCdSaidaStatus, pCdRotaInicial,
                             pCdRotaFinal, pDataInicial, pDataFinal);
}

// ---- order processing and picking lists ----

const QString TSaida::ArquivoProcessarSaida = QStringLiteral("ProcessarSaida.Txt");

namespace {

// The filters shared by the processing list and the closed-box labels, checked before any
// query runs, set on the query (which the caller opens).
void PrepararFiltroProcessar(TQuery& q, int pCodigoTipo, const QString& pCodigo, const QString& pDocumento,
                             const QString& pDataInicial, const QString& pDataFinal, const QString& pRotaInicial,
                             const QString& pRotaFinal, const QString& pSetor, const QString& pStatus,
                             const QString& pCliente)
{
    QString inicial = pDataInicial.trimmed();
    QString final_ = pDataFinal.trimmed();
    QString rotaInicial = pRotaInicial.trimmed();
    QString rotaFinal = pRotaFinal.trimmed();
    QString codigo = pCodigo;
    CuringaSeVazio(codigo);
    QString documento = pDocumento;
    CuringaSeVazio(documento);
    // A code or document that is still filled after CuringaSeVazio identifies the orders, so the
    // typed dates and route bounds are dropped and the wide defaults apply.
    const bool identificada = codigo != QLatin1String("%") || documento != QLatin1String("%");
    if (identificada)
        inicial = final_ = rotaInicial = rotaFinal = QString();
    // Without a code or document, the null pVazia makes an empty date go to ConverterData, which
    // after mirroring happens only when both dates are empty. With a code or document, the range
    // defaults to 2000-01-01 through 3000-01-01.
    Espelhar(inicial, final_);
    // without a code or a document a period is required
    const QString dataInicial =
        DataFiltro(inicial, identificada ? QStringLiteral("2000-01-01") : QString(), QStringLiteral("Data Inicial"));
    const QString dataFinal =
        DataFiltro(final_, identificada ? QStringLiteral("3000-01-01") : QString(), QStringLiteral("Data Final"));
    Espelhar(rotaInicial, rotaFinal);
    const int primeiraRota = RotaFiltro(rotaInicial, 0, QStringLiteral("Rota Inicial"));
    const int ultimaRota = RotaFiltro(rotaFinal, 99999999, QStringLiteral("Rota Final"));
    QString setor = pSetor, status = pStatus, cliente = pCliente;
    CuringaSeVazio(setor);
    CuringaSeVazio(status);
    CuringaSeVazio(cliente);

    q.Close();
    q.ParamByName(QStringLiteral("pCdSaidaTipo")).Value = pCodigoTipo;
    q.ParamByName(QStringLiteral("pCdSaida")).Value = codigo;
    q.ParamByName(QStringLiteral("pNrDocumento")).Value = QLatin1Char('%') + documento + QLatin1Char('%');
    q.ParamByName(QStringLiteral("pDataInicial")).Value = dataInicial;
    q.ParamByName(QStringLiteral("pDataFinal")).Value = dataFinal;
    // Route bounds are sent as text: 0 and 99999999 go as "0" and "99999999".
    q.ParamByName(QStringLiteral("pCdRotaInicial")).Value = QString::number(primeiraRota);
    q.ParamByName(QStringLiteral("pCdRotaFinal")).Value = QString::number(ultimaRota);
    q.ParamByName(QStringLiteral("pCdEnderecoSetor")).Value = setor;
    q.ParamByName(QStringLiteral("pCdSaidaStatus")).Value = status;
    q.ParamByName(QStringLiteral("pCdCliente")).Value = cliente;
}

} // namespace

int TSaida::MontarFiltroProcessar(bool Reprocessar, bool Imprimir, bool ApenasPedidosNaoProcessados)
{
    // Worked cases: printing or reprocessing gives 1 whatever the third flag says; otherwise
    // only-unprocessed gives 2, and neither flag gives 0.
    if (Imprimir || Reprocessar)
        return 1;
    return ApenasPedidosNaoProcessados ? 2 : 0;
}

DataPacket TSaida::ListarSaidasProcessar(int pCodigoTipo, const QString& pCodigo, const QString& pDocumento,
                                         const QString& pDataInicial, const QString& pDataFinal,
                                         const QString& pRotaInicial, const QString& pRotaFinal, const QString& pSetor,
                                         const QString& pStatus, const QString& pCliente, bool Reprocessar,
                                         bool Imprimir, int pTipoCaixa, bool ApenasPedidosNaoProcessados)
{
    Q_UNUSED(pTipoCaixa) // chooses no order
    TQuery* q = dmSaida->qryListarSaidasProcessar;
    PrepararFiltroProcessar(*q, pCodigoTipo, pCodigo, pDocumento, pDataInicial, pDataFinal, pRotaInicial, pRotaFinal,
                            pSetor, pStatus, pCliente);
    q->ParamByName(QStringLiteral("pSituacao")).Value =
        MontarFiltroProcessar(Reprocessar, Imprimir, ApenasPedidosNaoProcessados);
    // The diagnostic text is written on every call, after the filters are set and before the query
    // opens, so a filter refused by PrepararFiltroProcessar writes nothing.
    GravarDiagnostico(QStringLiteral("TSaida"), ArquivoProcessarSaida, TextoDiagnostico(*q));
    return Abrir(*q);
}

DataPacket TSaida::EtiquetaSeparacao(int pCodigoTipo, const QString& pCodigo, const QString& pDocumento,
                                     const QString& pDataInicial, const QString& pDataFinal,
                                     const QString& pRotaInicial, const QString& pRotaFinal, const QString& pSetor,
                                     const QString& pStatus, const QString& pCliente, bool Imprimir)
{
    Q_UNUSED(Imprimir) // chooses no label
    TQuery* q = dmSaida->QryEtiquetaSeparacao;
    PrepararFiltroProcessar(*q, pCodigoTipo, pCodigo, pDocumento, pDataInicial, pDataFinal, pRotaInicial, pRotaFinal,
                            pSetor, pStatus, pCliente);
    return Abrir(*q);
}

DataPacket TSaida::EtqSeparacaoFracionada(int vCdSaida)
{
    TQuery* q = dmSaida->QryEtqSeparacaoFracionada;
    DefinirSaida(*q, vCdSaida);
    return Abrir(*q);
}

DataPacket TSaida::ListarCaixaFechada() const
{
    TQuery* q = dmSaida->qryListarCaixaFechada;
    DefinirSaida(*q, FCodigo);
    return Abrir(*q);
}

DataPacket TSaida::ListarCaixaFracionada() const
{
    TQuery* q = dmSaida->qryListarCaixaFracionada;
    DefinirSaida(*q, FCodigo);
    return Abrir(*q);
}

void TSaida::AtualizarDataProcessamento()
{
    // The date update runs alone in its own transaction and is committed at once.
    TTransacao t;
    ExecutarSaida(*dmSaida->qryAtualizarDataProcessamento, FCodigo);
    t.Commit();
}
