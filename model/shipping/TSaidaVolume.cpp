/*
 * Reads, creates and moves outbound-order volumes through their life cycle: initialization,
 * picking, checking, re-checking, dispatch, loading, transit, delivery and cancellation. It also
 * attaches boxes and seals, reserves stock batches, validates picking and checking input, and
 * opens the indicator and report queries. Most database steps use query objects owned by
 * dmSaidaVolume; each is closed, has its parameters bound (PrepararVolume binds the volume code),
 * then is opened or executed, so one query object serves one call at a time. Write steps open a
 * TTransacao that joins a caller's, and most first call AtualizarStatus or Guardar, which load the
 * status, the dispatch-area flag and the load fields that JulgarCarga then judges. Status changes
 * end in MudarStatus, which writes the status, rolls the order status up and saves the volume
 * history.
 */
#include "model/shipping/TSaidaVolume.h"

#include "foundation/data/EBancoDados.h"
#include "foundation/text/EConversao.h"
#include "foundation/core/EVexaErro.h"
#include "foundation/entity/THistorico.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/text/TConversao.h"
#include "foundation/text/TFormatoExibicao.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/data/TQuery.h"
#include "foundation/data/TSavepoint.h"
#include "foundation/data/TTransacao.h"
#include "foundation/data/TdmPrincipal.h"
#include "foundation/data/uDepuracao.h"
#include "foundation/data/uImpasse.h"
#include "foundation/data/uListaCodigos.h"
#include "model/receiving/TEstoqueReserva.h"
#include "model/receiving/uQuantidade.h"
#include "model/shipping/EVexaErroAjuda.h"
#include "model/shipping/TdmSaidaVolume.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

// Name under which IndicadorSeparacao writes the diagnostic text of its statement.
const QString TSaidaVolume::ArquivoSqlSeparacao = QStringLiteral("IndSeparacaoFrac.Sql");

namespace {

QString DataSql(const QString& texto)
{
    return TConversao::TextoParaData(texto).toString(QStringLiteral("yyyy-MM-dd"));
}

// Binds the period and user shared by the separation indicator queries, with both dates passed
// through DataSql. The caller closes the query first, because these parameters are rebound on a
// shared object.
void DefinirPeriodo(TQuery& q, const QString& pDataInicial, const QString& pDataFinal, int pCdUsuario)
{
    q.ParamByName(QStringLiteral("pData1")).Value = DataSql(pDataInicial);
    q.ParamByName(QStringLiteral("pData2")).Value = DataSql(pDataFinal);
    q.ParamByName(QStringLiteral("pCdUsuario")).Value = pCdUsuario;
}

// Opens and returns the rows but leaves the query open, unlike AbrirVolume, which closes it after
// copying the data.
DataPacket Abrir(TQuery& q)
{
    q.Open();
    return q.Data();
}

} // namespace

// Builds an SQL fragment that restricts products to the given sector codes. For example, {3, 7}
// gives "(Prd.CdEnderecoSetor in ( 3, 7))", and an empty list gives an empty string. The text is
// built only from the integers' digits.
QString TSaidaVolume::FiltroSetores(const QList<int>& pSetores)
{
    if (pSetores.isEmpty())
        return {};
    QStringList codigos;
    for (int setor : pSetores)
        codigos.append(QString::number(setor));
    return QStringLiteral("(Prd.CdEnderecoSetor in ( %1))").arg(codigos.join(QStringLiteral(", ")));
}

DataPacket TSaidaVolume::IndicadorSeparacao(const QString& pDataInicial, const QString& pDataFinal, int pCdUsuario,
                                            const QList<int>& pSetores)
{
    // The diagnostic is written on every call and before the query opens, so it exists even when
    // opening fails.
    TQuery& q = *dmSaidaVolume->QryIndicadorSeparacao;
    q.Close();
    DefinirPeriodo(q, pDataInicial, pDataFinal, pCdUsuario);
    q.ParamByName(QStringLiteral("pSetores")).Value = ArrayCodigosSql(pSetores);
    // the statement with the values of this call (the sectors are bound, not in the text)
    GravarDiagnostico(QStringLiteral("TSaidaVolume"), ArquivoSqlSeparacao, TextoDiagnostico(q));
    return Abrir(q);
}

DataPacket TSaidaVolume::IndSeparacaoSintetico(const QString& pDataInicial, const QString& pDataFinal, int pCdUsuario,
                                               const QList<int>& pSetores)
{
    TQuery& q = *dmSaidaVolume->QryIndSeparacaoSintetico;
    q.Close();
    DefinirPeriodo(q, pDataInicial, pDataFinal, pCdUsuario);
    q.ParamByName(QStringLiteral("pSetores")).Value = ArrayCodigosSql(pSetores);
    return Abrir(q);
}

DataPacket TSaidaVolume::IndAnaliticoSep(const QString& pDataInicial, const QString& pDataFinal, int pCdUsuario,
                                         const QList<int>& pSetores)
{
    TQuery& q = *dmSaidaVolume->QryIndAnaliticoSep;
    q.Close();
    q.ParamByName(QStringLiteral("pData1")).Value = pDataInicial;
    q.ParamByName(QStringLiteral("pData2")).Value = pDataFinal;
    q.ParamByName(QStringLiteral("pCdUsuario")).Value = pCdUsuario;
    q.ParamByName(QStringLiteral("pSetores")).Value = ArrayCodigosSql(pSetores);
    // The diagnostic text is written only when DepuradorPresente returns true.
    if (DepuradorPresente())
        GravarDiagnostico(QStringLiteral("TSaidaVolume"), QStringLiteral("IndAnaliticoSep.Sql"), TextoDiagnostico(q));
    return Abrir(q);
}

// Returns the field definitions declared on the query without running it: the detailed query when
// pAnalitico is set, otherwise the summary one.
QList<TCampoDef> TSaidaVolume::CamposIndicadorSeparacao(bool pAnalitico)
{
    return (pAnalitico ? dmSaidaVolume->QryIndicadorSeparacao : dmSaidaVolume->QryIndSeparacaoSintetico)->CamposDeclarados;
}

QList<TCampoDef> TSaidaVolume::CamposIndSeparacaoCxFechada(bool pAnalitico)
{
    return (pAnalitico ? dmSaidaVolume->QryIndSeparacaoCxFechada : dmSaidaVolume->QryIndSepCxFechSintetico)
        ->CamposDeclarados;
}

QList<TCampoDef> TSaidaVolume::CamposIndAnaliticoSep() { return dmSaidaVolume->QryIndAnaliticoSep->CamposDeclarados; }

// Takes one day only, converted like the period bounds.
DataPacket TSaidaVolume::IndicadorRota(const QString& pDataInicial)
{
    TQuery& q = *dmSaidaVolume->QryIndicadorRota;
    q.Close();
    q.ParamByName(QStringLiteral("pData")).Value = DataSql(pDataInicial);
    return Abrir(q);
}

DataPacket TSaidaVolume::IndSeparacaoCxFechada(const QString& pDataInicial, const QString& pDataFinal, int pCdUsuario)
{
    TQuery& q = *dmSaidaVolume->QryIndSeparacaoCxFechada;
    q.Close();
    DefinirPeriodo(q, pDataInicial, pDataFinal, pCdUsuario);
    return Abrir(q);
}

DataPacket TSaidaVolume::IndSepCxFechSintetico(const QString& pDataInicial, const QString& pDataFinal, int pCdUsuario)
{
    TQuery& q = *dmSaidaVolume->QryIndSepCxFechSintetico;
    q.Close();
    DefinirPeriodo(q, pDataInicial, pDataFinal, pCdUsuario);
    return Abrir(q);
}

// ---------------------------------------------------------------------------------------------
// The volume and its life cycle
// ---------------------------------------------------------------------------------------------

namespace {

// The pause used between retries, held in one function-local static so that DefinirEspera can
// replace it for the whole process. The default sleeps the calling thread for the given
// milliseconds.
std::function<void(int)>& Espera()
{
    static std::function<void(int)> espera = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
    return espera;
}

// The PostgreSQL SQLSTATE for deadlock_detected. Expedir also raises its own busy-server error
// with this code, so Deadlock() recognises that error too.
const QString SqlStateDeadlock = QStringLiteral("40P01");

// Whether the failure is a deadlock the server broke by cancelling this session's statement.
bool Deadlock(const std::exception& e)
{
    const auto* banco = dynamic_cast<const EBancoDados*>(&e);
    return banco && banco->SqlState() == SqlStateDeadlock;
}

// Puts the common refusal heading, a single carriage return, in front of the text.
QString Invalida(const QString& texto)
{
    return QStringLiteral("Operação inválida!\r") + texto;
}

// Covers statuses 9 to 11: 9 is in transit (Transitar), 10 is delivered (RegistrarEntrega) and 11
// is cancelled (RegistrarCancelamento). No step moves a volume out of these, except 9 to 10.
bool Finalizado(int status)
{
    return status >= 9 && status <= 11;
}

// The refusal of a volume in the dispatch area or past it (7 to 11; from 101 or 102 with its
// units in the dispatch area, as 7).
QString TextoDaExpedicaoEmDiante(int status)
{
    if (status == 9 || status == 10)
        return Invalida(QStringLiteral("Este Volume já foi Finalizado."));
    if (status == 11)
        return Invalida(QStringLiteral("Este Volume foi Cancelado."));
    return Invalida(QStringLiteral("Este Volume já foi Registrado na Expedição."));
}

[[noreturn]] void RecusarDaExpedicaoEmDiante(int status)
{
    throw EVexaErro(TextoDaExpedicaoEmDiante(status));
}

// Why a volume in this status cannot be dispatched; "" when the dispatch goes on (checked 6,
// re-checked 102, codes outside the life cycle).
QString RecusaExpedicao(int status)
{
    switch (status) {
    case 1: case 2: case 3: case 4: case 5:
        return Invalida(QStringLiteral("Este Volume precisa ser Separado/Conferido antes de ser Registrado na Expedição."));
    case 7: case 8: case 9: case 10: case 11:
        return TextoDaExpedicaoEmDiante(status);
    case 101:
        return Invalida(QStringLiteral("Volume em reconferência. Conclua a reconferência antes de realizar o registro "
                                       "na expedição."));
    default:
        return QString();
    }
}

// The statuses RecusaExpedicao refuses, as the array the dispatch statement judges by (every
// status code is below 200).
const QString& StatusSemExpedicao()
{
    // Built once, on first use, by asking RecusaExpedicao about each code from 0 to 199, so the
    // array always matches that switch. It holds 1 to 5, 7 to 11 and 101, eleven codes; 0, 6 and
    // 102 are not in it.
    static const QString recusados = [] {
        QList<int> codigos;
        for (int status = 0; status < 200; ++status)
            if (!RecusaExpedicao(status).isEmpty())
                codigos.append(status);
        return ArrayCodigosSql(codigos);
    }();
    return recusados;
}

} // namespace

TSaidaVolume::TSaidaVolume() = default;
TSaidaVolume::~TSaidaVolume() = default;

// An empty function restores the default sleeping pause. The replacement applies to every later
// Esperar in the process.
void TSaidaVolume::DefinirEspera(std::function<void(int)> pEspera)
{
    Espera() = pEspera ? std::move(pEspera) : [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
}

void TSaidaVolume::Esperar(int pMs)
{
    Espera()(pMs);
}

// Accepts either a volume code ("1200") or an order code and a volume number joined by a dot
// ("57.3"); surrounding blanks are ignored. The parameters of the form not used are bound as 0:
// "1200" looks up volume 1200 with order 0 and number 0, and "57.3" looks up order 57, number 3,
// with volume 0. Input such as "57." or "x" is refused as an invalid code before any query runs.
std::unique_ptr<TSaidaVolume> TSaidaVolume::Ler(const QString& pCodigo)
{
    const QString codigo = pCodigo.trimmed();
    if (codigo.isEmpty())
        throw EVexaErro(QStringLiteral("Código Inválido!"));
    qint64 volume = 0;
    qint64 saida = 0;
    int numero = 0;
    bool ok = true;
    const int ponto = codigo.indexOf(QLatin1Char('.'));
    if (ponto >= 0) {
        bool okNumero = false;
        saida = codigo.left(ponto).toLongLong(&ok);
        numero = codigo.mid(ponto + 1).toInt(&okNumero);
        ok = ok && okNumero;
    } else {
        volume = codigo.toLongLong(&ok);
    }
    if (!ok)
        throw EVexaErro(QStringLiteral("Código Inválido!"));

    TQuery* q = dmSaidaVolume->qryPegar;
    q->Close();
    q->ParamByName(QStringLiteral("pCdVolume")).Value = volume;
    q->ParamByName(QStringLiteral("pCdSaida")).Value = saida;
    q->ParamByName(QStringLiteral("pNrVolume")).Value = numero;
    q->Open();
    if (q->IsEmpty())
        throw EVexaErro(QStringLiteral("Código do Volume não encontrado!"));
    auto v = std::make_unique<TSaidaVolume>();
    v->FCodigo = q->FieldByName(QStringLiteral("cdVolume")).AsLargeInt();
    v->FNumero = q->FieldByName(QStringLiteral("nrVolume")).AsInteger();
    v->FStatus.SetCodigo(q->FieldByName(QStringLiteral("cdVolumeStatus")).AsInteger());
    v->FSaida.SetCodigo(q->FieldByName(QStringLiteral("cdSaida")).AsLargeInt());
    v->FTipoCaixa.SetCodigo(q->FieldByName(QStringLiteral("cdCaixaTipo")).AsInteger());
    v->FCaixa.SetCodigo(q->FieldByName(QStringLiteral("cdCaixa")).AsLargeInt());
    q->Close();
    return v;
}

std::unique_ptr<TSaidaVolume> TSaidaVolume::PegarVolume(const QString& pCodigo)
{
    return Ler(pCodigo);
}

// The new code comes from the row the insert statement returns. The transaction commits inside its
// own block, before the volume is read back through PegarVolume with that code as text.
std::unique_ptr<TSaidaVolume> TSaidaVolume::CriarVolume(qint64 pCodigoSaida, int pTipoCaixa)
{
    qint64 codigo = 0;
    {
        TTransacao t;
        TQuery* q = dmSaidaVolume->qryCriarVolume;
        q->Close();
        q->ParamByName(QStringLiteral("pCdSaida")).Value = pCodigoSaida;
        q->ParamByName(QStringLiteral("pCdCaixaTipo")).Value = pTipoCaixa;
        q->Open();
        codigo = q->FieldByName(QStringLiteral("cdVolume")).AsLargeInt();
        q->Close();
        t.Commit();
    }
    return PegarVolume(QString::number(codigo));
}

// Closes the query and binds this volume's code. Per-volume steps go through here before opening
// or executing, and AbrirVolume relies on a query prepared this way because it does not close the
// query first.
TQuery& TSaidaVolume::PrepararVolume(TQuery& pQry) const
{
    pQry.Close();
    pQry.ParamByName(QStringLiteral("pCdVolume")).Value = FCodigo;
    return pQry;
}

void TSaidaVolume::RodarVolume(TQuery& pQry)
{
    PrepararVolume(pQry).ExecSQL();
}

// Opens the query, copies the rows and closes it again. The method is const because only the
// shared query changes, not the object.
DataPacket TSaidaVolume::AbrirVolume(TQuery& pQry) const
{
    pQry.Open();
    DataPacket dados = pQry.Data();
    pQry.Close();
    return dados;
}

// Re-reads the volume row and refreshes the status, the dispatch-area flag, and the order's load
// and load status (0 when null). Column 0 is the status; an empty result or a null status means
// the code no longer matches a volume.
int TSaidaVolume::AtualizarStatus()
{
    const DataPacket linha = AbrirVolume(PrepararVolume(*dmSaidaVolume->qryAtualizarStatus));
    if (linha.IsEmpty() || linha.Nulo(0, 0))
        throw EVexaErro(QStringLiteral("Código do Volume não encontrado!"));
    const int status = static_cast<int>(linha.Inteiro(0, 0));
    FNaExpedicao = linha.Logico(0, linha.IndiceCampoObrigatorio(QStringLiteral("NaExpedicao")));
    const int cCarga = linha.IndiceCampoObrigatorio(QStringLiteral("cdCarga"));
    const int cStatusCarga = linha.IndiceCampoObrigatorio(QStringLiteral("cdCargaStatus"));
    FCargaDaSaida = linha.Nulo(0, cCarga) ? 0 : static_cast<int>(linha.Inteiro(0, cCarga));
    FStatusCarga = linha.Nulo(0, cStatusCarga) ? 0 : static_cast<int>(linha.Inteiro(0, cStatusCarga));
    FStatus.SetCodigo(status);
    return status;
}

// Has TSaida judge the order's load using the fields that AtualizarStatus filled, so
// AtualizarStatus must run first in the same transaction. The check is skipped when FPelaCarga is
// set.
void TSaidaVolume::JulgarCarga(bool pSoPelaCarga) const
{
    if (!FPelaCarga)
        TSaida::RecusarNaCarga(CodigoSaida(), FCargaDaSaida, FStatusCarga, pSoPelaCarga);
}

// The common guard of the writing steps: it refreshes the status, then refuses by step. Every step
// refuses 9 to 11. TPasso::Linhas, which changes the volume's lines, also refuses 7, 8 and any
// volume in the dispatch area. TPasso::Reconferencia first has the load judged and also refuses 8.
// Any other step refuses only 9 to 11. Returns the status read.
int TSaidaVolume::Guardar(TPasso pPasso)
{
    const int status = AtualizarStatus();
    // a re-check of a volume whose load went out would take it from the load's departure or
    // delivery: refused, naming the load
    if (pPasso == TPasso::Reconferencia)
        JulgarCarga(false);
    if (Finalizado(status))
        RecusarDaExpedicaoEmDiante(status);
    if (pPasso == TPasso::Linhas && (status == 7 || status == 8 || FNaExpedicao))
        RecusarDaExpedicaoEmDiante(status);
    // a loaded volume goes with its load: a re-check would take it out of the loaded state, out
    // of reach of the load's departure, while the load still counts it
    if (pPasso == TPasso::Reconferencia && status == 8)
        throw EVexaErro(Invalida(QStringLiteral("Este Volume já foi Carregado.")));
    return status;
}

// Runs a status-writing statement that returns the new status's name. An empty result means the
// code is not a status. The name becomes the history's observation, so the history saved
// afterwards names the status.
void TSaidaVolume::GravarStatus(TQuery& pQry, int pCodigoStatus, THistorico& pHistorico)
{
    pQry.Close();
    pQry.ParamByName(QStringLiteral("pCdVolume")).Value = FCodigo;
    pQry.ParamByName(QStringLiteral("pCdVolumeStatus")).Value = pCodigoStatus;
    pQry.ParamByName(QStringLiteral("pCdUsuario")).Value = pHistorico.CodigoUsuario();
    const DataPacket linha = AbrirVolume(pQry);
    if (linha.IsEmpty())
        throw EVexaErro(QStringLiteral("Código do Status do Volume inválido!"));
    pHistorico.SetObservacao(linha.Texto(0, linha.IndiceCampoObrigatorio(QStringLiteral("nmVolumeStatus"))));
}

// Volume history rows are filed under function 30 with the volume code as the record;
// ListarHistorico searches by the same key.
void TSaidaVolume::SalvarHistorico(THistorico& pHistorico) const
{
    pHistorico.SetCodigoFuncao(30);
    pHistorico.SetCodigoRegistro(FCodigo);
    pHistorico.Salvar();
}

// Rolls the order status up from its volumes. It uses the order object already loaded on FSaida
// when there is one, so that object sees the new status; otherwise it uses a temporary TSaida
// built from the code.
void TSaidaVolume::AtualizarStatusSaida()
{
    if (TSaida* s = FSaida.Carregado()) {
        s->AtualizarStatus();
        return;
    }
    TSaida(FSaida.Codigo()).AtualizarStatus();
}

// Rules for a free status change. Keeping the same status, or going from 9 to 10, passes. Any
// other change away from 9, 10 or 11 is refused. A move to 9–11, or to 7 or 8 from outside the
// dispatch area, is refused because those statuses come with stock moves. A move back below 7 from
// inside the area is refused. For example, 6 to 7 outside the area is refused naming both
// statuses, while 4 to 3 outside it passes.
void TSaidaVolume::ValidarMudanca(int pAtual, int pNovo)
{
    if (pNovo == pAtual || (pAtual == 9 && pNovo == 10))
        return; // the same status again only moves this user's history row; delivery moves no stock
    if (Finalizado(pAtual))
        RecusarDaExpedicaoEmDiante(pAtual);
    // the statuses the volume's stock depends on are reached only by the steps that move it
    if (Finalizado(pNovo) || ((pNovo == 7 || pNovo == 8) && !FNaExpedicao)) {
        // Falls back to the bare code when PegarStatus finds no status.
        const auto nome = [](int codigo) {
            const auto status = TSaidaVolumeStatus::PegarStatus(codigo);
            return status ? status->Nome() : QString::number(codigo);
        };
        throw EVexaErro(Invalida(QStringLiteral("Este Volume não pode passar de \"%1\" para \"%2\" sem movimentar o "
                                                "seu estoque.")
                                     .arg(nome(pAtual), nome(pNovo))));
    }
    if (pNovo < 7 && FNaExpedicao)
        RecusarDaExpedicaoEmDiante(7);
}

// This is the only caller-facing change that validates: inside MudarStatus the load is judged and
// ValidarMudanca is applied. Codes above 100 skip the status check here and the status write in
// MudarStatus, so only the history is saved.
void TSaidaVolume::AlterarStatus(int pCodigoStatus, THistorico& pHistorico)
{
    // a code that is no status is refused before anything is locked, guarded or written
    if (pCodigoStatus <= 100)
        TSaidaVolumeStatus::PegarStatus(pCodigoStatus);
    MudarStatus(pCodigoStatus, pHistorico, true);
}

// For codes up to 100, it refreshes the status, optionally validates (judging the load alone for
// targets 8 to 10), and writes the status with the history's time, or empty text when the history
// has none. It then updates the object and rolls the order up. For higher codes only the history
// row is written. Any failure is rethrown after a one-second Esperar, with the transaction left
// uncommitted.
void TSaidaVolume::MudarStatus(int pCodigoStatus, THistorico& pHistorico, bool pValidar)
{
    try {
        TTransacao t;
        if (pCodigoStatus <= 100) {
            const int atual = AtualizarStatus(); // the order's row, then the volume's, as every path takes them
            if (pValidar) {
                JulgarCarga(pCodigoStatus >= 8 && pCodigoStatus <= 10);
                ValidarMudanca(atual, pCodigoStatus);
            }
            TQuery& q = *dmSaidaVolume->qryAlterarStatus;
            q.Close();
            q.ParamByName(QStringLiteral("pDataHora")).Value =
                pHistorico.DataHora().isValid() ? pHistorico.DataHora().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                                : QString();
            GravarStatus(q, pCodigoStatus, pHistorico);
            FStatus.SetCodigo(pCodigoStatus);
            AtualizarStatusSaida();
        }
        SalvarHistorico(pHistorico);
        t.Commit();
    } catch (const std::exception&) {
        Esperar(1000);
        throw;
    }
}

// Accepts status 2; status 1 only when picking is done through the collector (SeparacaoColetor).
// Codes the switch does not list, such as 101 or 102 outside the dispatch area, also pass. A
// volume in the dispatch area is refused whatever its code. The optional batch reservation runs
// before the move to 3 in the same transaction, so a failed reservation leaves the status
// unchanged.
void TSaidaVolume::RegistrarInicializado(THistorico& pHistorico, bool pReservarLote, bool SeparacaoColetor)
{
    TTransacao t;
    const int status = AtualizarStatus();
    switch (status) {
    case 1:
        if (!SeparacaoColetor)
            throw EVexaErro(Invalida(QStringLiteral("Este Volume precisa ser Processado/Impresso antes da Inicialização.")));
        break;
    case 3: case 4: case 5: case 6:
        throw EVexaErro(Invalida(QStringLiteral("Este Volume já foi Inicializado.")));
    case 7: case 8: case 9: case 10: case 11:
        RecusarDaExpedicaoEmDiante(status);
    default:
        break;
    }
    if (FNaExpedicao) // re-checked in the dispatch area: its lines are what the area holds
        RecusarDaExpedicaoEmDiante(status);
    if (pReservarLote)
        ReservarLotes();
    MudarStatus(3, pHistorico, false);
    t.Commit();
}

// Ends a checking. The batch lines are cleared and rebuilt from the checking rows, the checked
// reservations are inserted and the status is moved. Only then are the checking rows removed,
// since the steps before them read those rows. The served quantities are recomputed last. No
// transaction is opened here; it runs in the caller's.
void TSaidaVolume::FecharConferencia(int pCodigoStatus, THistorico& pHistorico)
{
    LimparLotes();
    FinalizarConferencia();
    InserirReservasConferidas();
    MudarStatus(pCodigoStatus, pHistorico, false);
    LimparConferencia();
    AtualizarQuantidadesAtendidas();
}

// Only order types 1 and 2 have a picking rule. Type 1 only moves to status 4; type 2 (cross
// docking) also closes its checking at 4. When Saida() returns no order, the type counts as 0 and
// the volume is refused before the transaction opens.
void TSaidaVolume::RegistrarSeparado(THistorico& pHistorico)
{
    TSaida* saida = Saida();
    const int tipo = saida ? saida->Tipo()->Codigo() : 0;
    if (tipo != 1 && tipo != 2)
        throw EVexaErro(Invalida(QStringLiteral("O tipo da Saída %1 não tem regra de separação: o Volume %2 não foi "
                                                "registrado como Separado.")
                                     .arg(tipo)
                                     .arg(FCodigo)));
    TTransacao t;
    Guardar(TPasso::Linhas);
    if (tipo == 1)
        MudarStatus(4, pHistorico, false);
    else
        FecharConferencia(4, pHistorico);
    t.Commit();
}

// Refuses 6 to 11 with their own texts. Any earlier status, 1 to 5 included, is closed at 6.
void TSaidaVolume::RegistrarConferido(THistorico& pHistorico)
{
    TTransacao t;
    switch (AtualizarStatus()) {
    case 6: case 7: case 8:
        throw EVexaErro(QStringLiteral("Operação inválida!\r\nEste Volume já foi Conferido."));
    case 9: case 10:
        throw EVexaErro(QStringLiteral("Operação inválida!\r\nEste Volume já foi Finalizado."));
    case 11:
        throw EVexaErro(QStringLiteral("Operação inválida!\r\nEste Volume já foi Cancelado."));
    default:
        break;
    }
    if (FNaExpedicao) // in re-check in the dispatch area: the re-check's own end moves its stock
        RecusarDaExpedicaoEmDiante(7);
    FecharConferencia(6, pHistorico);
    t.Commit();
}

// One statement both judges and dispatches. pRecusados carries the statuses RecusaExpedicao
// refuses, and a null Linhas column in the returned row marks a refusal with nothing written. A
// deadlock is rolled back to the savepoint and tried once more after Esperar(1000); a second
// deadlock becomes a busy-server error that still carries 40P01. Any other failure passes through
// at once.
void TSaidaVolume::Expedir(const THistorico& pHistorico)
{
    TQuery& q = PrepararVolume(*dmSaidaVolume->qryExpedirVolume);
    q.ParamByName(QStringLiteral("pCdUsuario")).Value = pHistorico.CodigoUsuario();
    q.ParamByName(QStringLiteral("pRecusados")).Value = StatusSemExpedicao();
    DataPacket linha;
    for (int tentativa = 1;; ++tentativa) {
        try {
            TSavepoint ponto; // a deadlock takes back only this attempt
            linha = AbrirVolume(q);
            ponto.Liberar();
            break;
        } catch (const std::exception& e) {
            if (!Deadlock(e))
                throw;
            if (tentativa >= 2)
                throw EBancoDados(QStringLiteral("Servidor ocupado!\r\nVolume não expedido.\r\nTente novamente após "
                                                 "alguns segundos."),
                                  SqlStateDeadlock);
            Esperar(1000);
        }
    }
    // The status and the area flag are stored before a refusal is thrown, so after a refusal the
    // object holds what the statement read.
    if (linha.IsEmpty() || linha.Nulo(0, 0))
        throw EVexaErro(QStringLiteral("Código do Volume não encontrado!"));
    FStatus.SetCodigo(static_cast<int>(linha.Inteiro(0, 0)));
    FNaExpedicao = linha.Logico(0, linha.IndiceCampoObrigatorio(QStringLiteral("NaExpedicao")));
    if (linha.Nulo(0, linha.IndiceCampoObrigatorio(QStringLiteral("Linhas")))) // refused by its status: nothing written
        throw EVexaErro(RecusaExpedicao(FStatus.Codigo()));
}

void TSaidaVolume::RegistrarEmExpedicao(THistorico& pHistorico)
{
    // The dispatch, the order's hand-over to the ERP and the audit record are one transaction
    // (joining a caller's): a cancel or a lost session keeps none of them, and the commit all.
    // One statement locks the order, the volume and its batches in the global order, judges the
    // status read under those locks and moves the stock. A failure of the hand-over or of the
    // audit record leaves the movement done (committed with what did succeed) and is raised
    // after the commit; one that ended the session (the person's cancel among them) is raised at
    // once, and the volume keeps the status it had.
    const int statusAntes = FStatus.Codigo();
    const bool naExpedicaoAntes = FNaExpedicao;
    // A closed main connection means the transaction is gone, so failures in that state are
    // rethrown at once instead of being deferred.
    const auto sessaoViva = [] { return dmPrincipal->cntPrincipal.Aberta(); };
    std::exception_ptr aposMovimento;
    bool movido = false;
    TTransacao t;
    try {
        Expedir(pHistorico);
        movido = true;
        // After a successful Expedir the object is set to 7 and inside the dispatch area, whatever
        // status the row returned.
        FStatus.SetCodigo(7);
        FNaExpedicao = true;
        if (TSaida* s = FSaida.Carregado())
            s->AtualizarStatus();

        try {
            TSavepoint ponto;
            TSaida::IntegrarComERP(CodigoSaida());
            ponto.Liberar();
        } catch (const std::exception& e) {
            if (!sessaoViva())
                throw;
            aposMovimento = std::make_exception_ptr(
                EVexaErro(QStringLiteral("Erro: Integração com ERP. \r\n") + MensagemDe(e) +
                              QStringLiteral("\r\nA Integração da Saída pode ser refeita no Módulo Expedição."),
                          e));
        }
        // When the ERP hand-over failed, no history row is written for this dispatch.
        if (!aposMovimento) {
            pHistorico.SetObservacao(QStringLiteral("Expedição"));
            // The history gets two tries, each under its own savepoint, with a one-second pause
            // between them. A second failure is deferred the same way as the ERP failure.
            for (int tentativa = 1;; ++tentativa) {
                try {
                    TSavepoint ponto;
                    SalvarHistorico(pHistorico);
                    ponto.Liberar();
                    break;
                } catch (const std::exception& e) {
                    if (!sessaoViva())
                        throw;
                    if (tentativa >= 2) {
                        aposMovimento =
                            std::make_exception_ptr(EVexaErro(QStringLiteral("Erro: Histórico do volume. ") + MensagemDe(e), e));
                        break;
                    }
                    Esperar(1000);
                }
            }
        }
        t.Commit();
    } catch (...) {
        if (movido) { // nothing of the step stays
            FStatus.SetCodigo(statusAntes);
            FNaExpedicao = naExpedicaoAntes;
        }
        throw;
    }
    if (aposMovimento)
        std::rethrow_exception(aposMovimento);
}

// Loading needs status 7 or 8 and the dispatch-area flag. Status 8 again is accepted and writes
// the status and history once more. The checking rows are cleared after the move.
void TSaidaVolume::RegistrarCarregamento(THistorico& pHistorico)
{
    TTransacao t;
    const int status = AtualizarStatus();
    JulgarCarga(true);
    if (Finalizado(status))
        RecusarDaExpedicaoEmDiante(status);
    if ((status != 7 && status != 8) || !FNaExpedicao)
        throw EVexaErro(Invalida(QStringLiteral("Este Volume precisa ser Registrado na Expedição antes de ser "
                                                "Carregado.")));
    MudarStatus(8, pHistorico, false);
    LimparConferencia();
    t.Commit();
}

// Only status 9 becomes 10. Statuses 10 and 11 get their own refusal texts; any other code gets
// the in-transit one.
void TSaidaVolume::RegistrarEntrega(THistorico& pHistorico)
{
    TTransacao t;
    const int status = AtualizarStatus();
    JulgarCarga(true);
    if (status == 10 || status == 11)
        RecusarDaExpedicaoEmDiante(status);
    if (status != 9)
        throw EVexaErro(Invalida(QStringLiteral("Este Volume precisa estar em Trânsito antes de ser Entregue.")));
    MudarStatus(10, pHistorico, false);
    LimparConferencia();
    t.Commit();
}

// Checks loading (status 8 inside the dispatch area), then sums the served quantity of the
// volume's batch lines per batch, leaving out lines with nothing served. For example, lines (batch
// 12, 3), (5, 2), (12, 4) and (7, 0) give {5: 2, 12: 7}, ascending by batch.
std::map<int, int> TSaidaVolume::TravarEmTransito()
{
    const int status = AtualizarStatus();
    JulgarCarga(true);
    if (Finalizado(status))
        RecusarDaExpedicaoEmDiante(status);
    if (status != 8 || !FNaExpedicao)
        throw EVexaErro(Invalida(QStringLiteral("Este Volume precisa ser Carregado antes de entrar em Trânsito.")));
    std::map<int, int> lotes; // by batch, so they are taken in the lock order
    const DataPacket linhas = GetVolumeLotes(FCodigo, 0);
    const int cLote = linhas.IndiceCampoObrigatorio(QStringLiteral("cdLote"));
    const int cAtendida = linhas.IndiceCampoObrigatorio(QStringLiteral("qtAtendida"));
    for (int i = 0; i < linhas.RecordCount(); ++i)
        if (linhas.Inteiro(i, cAtendida) > 0)
            lotes[static_cast<int>(linhas.Inteiro(i, cLote))] += static_cast<int>(linhas.Inteiro(i, cAtendida));
    return lotes;
}

// Frees the stock reservations, moves to 9 without validation, takes the object out of the
// dispatch area and drops the checking rows. It opens no transaction and relies on
// TravarEmTransito's checks having run first.
void TSaidaVolume::Transitar(THistorico& pHistorico)
{
    ExcluirReservas();
    MudarStatus(9, pHistorico, false); // its box, while still its own, on the road without a reason
    FNaExpedicao = false;
    LimparConferencia();
}

// Each run of the lambda is one whole transaction. The batches are summed before the status moves
// and are then handed to TSaida::MovimentarEstoque.
void TSaidaVolume::RegistrarEmTransito(THistorico& pHistorico)
{
    RepetirSeImpasse([&] {
        TTransacao t;
        const std::map<int, int> lotes = TravarEmTransito();
        Transitar(pHistorico);
        TSaida::MovimentarEstoque(CodigoSaida(), lotes, pHistorico);
        t.Commit();
    });
}

// With pValidarIntegracao, an order already integrated with the ERP blocks the cancel, and the
// order is handed over again at the end. Statuses 8 to 11 are refused with a help error carrying
// the status. Otherwise the steps run in this order: free the reservations, cancel the items, set
// 11, detach the box and the load, clear the checking, and recompute served quantities.
void TSaidaVolume::RegistrarCancelamento(THistorico& pHistorico, bool pValidarIntegracao)
{
    RepetirSeImpasse([&] {
        TTransacao t;
        const int status = AtualizarStatus();
        JulgarCarga(false);
        if (pValidarIntegracao) {
            TSaida* saida = Saida();
            if (saida && saida->Integrada())
                throw EVexaErro(QStringLiteral("Operação não permitida!\r\nEste Volume não pode ser cancelado porque a "
                                               "Saída já foi integrada com o ERP."));
        }
        if (status >= 8 && status <= 11)
            throw EVexaErroAjuda(QStringLiteral("Operação não permitida!\r\nEste Volume não pode ser cancelado.\r\n\r\n"
                                                "Status Atual: ") +
                                     (Status() ? Status()->Nome() : QString()),
                                 status);
        ExcluirReservas();
        CancelarItens(pHistorico);
        MudarStatus(11, pHistorico, false);
        FNaExpedicao = false;
        DesvincularCaixa();
        DesvincularCarga();
        LimparConferencia();
        AtualizarQuantidadesAtendidas();
        if (pValidarIntegracao)
            TSaida::IntegrarComERP(CodigoSaida());
        t.Commit();
    });
}

// Code 101 begins a re-check and needs the volume at 6, 7, 101 or 102. Any other code (102 ends a
// re-check) needs the volume already at 101. For example, 101 on a volume at 4 is refused as never
// checked, and 102 on a volume at 6 is refused as not in re-check.
int TSaidaVolume::GuardarReconferencia(int pCodigoStatus)
{
    const int status = Guardar(TPasso::Reconferencia);
    // between checking and loading: a volume never checked would skip its picking and checking
    // into the dispatch; a stale end (after a cancel, another user's end, or none begun) would
    // rewrite the lines from checking rows that are no longer there
    if (pCodigoStatus == 101 && status != 6 && status != 7 && status != 101 && status != 102)
        throw EVexaErro(Invalida(QStringLiteral("Este Volume precisa ser Conferido antes da Reconferência.")));
    if (pCodigoStatus != 101 && status != 101)
        throw EVexaErro(Invalida(QStringLiteral("Este Volume não está em Reconferência.")));
    return status;
}

// The status is written through qryRegistrarReconferencia instead of MudarStatus, so neither
// ValidarMudanca nor the order roll-up runs here.
void TSaidaVolume::RegistrarReconferencia(int pCodigoStatus, THistorico& pHistorico)
{
    TTransacao t;
    const int anterior = GuardarReconferencia(pCodigoStatus);
    GravarStatus(*dmSaidaVolume->qryRegistrarReconferencia, pCodigoStatus, pHistorico);
    SalvarHistorico(pHistorico);
    LimparConferencia();
    FStatus.SetCodigo(anterior); // the object keeps the status it had, as the roll-up does
    t.Commit();
}

// Sends the lines the volume had before the re-check as four parallel arrays: batch, stock type,
// address and served quantity. Entry i of each array belongs to the same line, and a null address
// is sent as 0. The rows the statement returns are discarded.
void TSaidaVolume::AjustarExpedicao(const DataPacket& pAntes, const THistorico& pHistorico)
{
    QList<int> lotes, tipos, enderecos, quantidades;
    const int cLote = pAntes.IndiceCampoObrigatorio(QStringLiteral("cdLote"));
    const int cTipo = pAntes.IndiceCampoObrigatorio(QStringLiteral("cdEstoqueTipo"));
    const int cEndereco = pAntes.IndiceCampoObrigatorio(QStringLiteral("cdEndereco"));
    const int cAtendida = pAntes.IndiceCampoObrigatorio(QStringLiteral("qtAtendida"));
    for (int i = 0; i < pAntes.RecordCount(); ++i) {
        lotes.append(static_cast<int>(pAntes.Inteiro(i, cLote)));
        tipos.append(static_cast<int>(pAntes.Inteiro(i, cTipo)));
        enderecos.append(pAntes.Nulo(i, cEndereco) ? 0 : static_cast<int>(pAntes.Inteiro(i, cEndereco)));
        quantidades.append(static_cast<int>(pAntes.Inteiro(i, cAtendida)));
    }
    TQuery& q = PrepararVolume(*dmSaidaVolume->qryAjustarExpedicao);
    q.ParamByName(QStringLiteral("pCdUsuario")).Value = pHistorico.CodigoUsuario();
    q.ParamByName(QStringLiteral("pLotes")).Value = ArrayCodigosSql(lotes);
    q.ParamByName(QStringLiteral("pTipos")).Value = ArrayCodigosSql(tipos);
    q.ParamByName(QStringLiteral("pEnderecos")).Value = ArrayCodigosSql(enderecos);
    q.ParamByName(QStringLiteral("pQtdes")).Value = ArrayCodigosSql(quantidades);
    AbrirVolume(q);
}

void TSaidaVolume::RegistrarReconferido(THistorico& pHistorico)
{
    // The previous lines are read only when the volume is in the dispatch area, and before
    // LimparLotes removes them. Then the lines are rebuilt from the checking, reservations and
    // served quantities are redone, the area is adjusted, and the end (102) is recorded.
    RepetirSeImpasse([&] {
        TTransacao t;
        GuardarReconferencia(102);
        // re-checked in the dispatch area: the area follows the new lines
        const bool naExpedicao = FNaExpedicao;
        const DataPacket antes = naExpedicao ? GetVolumeLotes(FCodigo, 0) : DataPacket();
        LimparLotes();
        FinalizarConferencia();
        InserirReservasConferidas();
        AtualizarQuantidadesAtendidas();
        if (naExpedicao)
            AjustarExpedicao(antes, pHistorico);
        RegistrarReconferencia(102, pHistorico);
        t.Commit();
    });
}

// Refreshes the status so that JulgarCarga sees the load, then guards as a checking step, which
// refuses 9 to 11. It clears the checking and runs the cancel statement. The final AtualizarStatus
// loads whatever status that statement left.
void TSaidaVolume::CancelarReconferencia(THistorico& pHistorico)
{
    TTransacao t;
    AtualizarStatus();
    JulgarCarga(false);
    Guardar(TPasso::Conferencia);
    LimparConferencia();
    TQuery& q = PrepararVolume(*dmSaidaVolume->qryCancelarReconferencia);
    q.ParamByName(QStringLiteral("pCdUsuario")).Value = pHistorico.CodigoUsuario();
    q.ExecSQL();
    AtualizarStatus();
    t.Commit();
}

// Only a volume at 5 goes back to 4. Any other status returns quietly, with the transaction never
// committed. The object's box code is cleared alongside.
void TSaidaVolume::CancelarConferencia(THistorico& pHistorico)
{
    TTransacao t;
    if (AtualizarStatus() != 5)
        return;
    LimparConferencia();
    RodarVolume(*dmSaidaVolume->qryCancelarConferencia);
    FCaixa.SetCodigo(0);
    MudarStatus(4, pHistorico, false);
    t.Commit();
}

// Runs the cancel statement under the lines guard, discarding its rows, and sets the object to 3
// without reading the status back.
void TSaidaVolume::CancelarSeparacao()
{
    TTransacao t;
    Guardar(TPasso::Linhas);
    AbrirVolume(PrepararVolume(*dmSaidaVolume->QryCancelarSeparacao));
    FStatus.SetCodigo(3);
    t.Commit();
}

// The box is locked and re-read; DoVolume true means it already belongs to this volume and it is
// simply attached again. Otherwise a box at status 2, or one held by another live volume, is
// refused, and a box at status 3 or 4 is first registered as returned. The previous box is
// detached before the new one is attached. The object takes ownership of pCaixa only after the
// commit, so on any failure the box is destroyed with the parameter.
void TSaidaVolume::VincularCaixa(std::unique_ptr<TCaixa> pCaixa)
{
    if (!pCaixa)
        throw EVexaErro(QStringLiteral("Código da Caixa não encontrado!"));
    TTransacao t;
    // in transit, delivered or cancelled: nothing would ever free the box again
    Guardar(TPasso::Conferencia);
    // the box as it is now, locked: another volume may have taken it since it was read
    TQuery& caixa = PrepararVolume(*dmSaidaVolume->qryTravarCaixa);
    caixa.ParamByName(QStringLiteral("pCdCaixa")).Value = pCaixa->Codigo();
    const DataPacket atual = AbrirVolume(caixa);
    if (atual.IsEmpty())
        throw EVexaErro(QStringLiteral("Código da Caixa não encontrado!"));
    if (!atual.Logico(0, atual.IndiceCampoObrigatorio(QStringLiteral("DoVolume")))) {
        const qint64 status = atual.Inteiro(0, atual.IndiceCampoObrigatorio(QStringLiteral("cdCaixaStatus")));
        // a box goes with one live volume at a time, whatever its status says (one on the road
        // is still its volume's): its volumes are read only now that the box is locked
        TQuery& ocupada = PrepararVolume(*dmSaidaVolume->qryCaixaComOutroVolume);
        ocupada.ParamByName(QStringLiteral("pCdCaixa")).Value = pCaixa->Codigo();
        const DataPacket outro = AbrirVolume(ocupada);
        if (status == 2 || outro.Logico(0, outro.IndiceCampoObrigatorio(QStringLiteral("Ocupada"))))
            throw EVexaErro(Invalida(QStringLiteral("A Caixa informada já está vinculada a outro Volume.")));
        if (status == 3 || status == 4)
            TCaixa::RegistrarRetorno(pCaixa->Codigo());
    }
    DesvincularCaixa();
    TQuery& q = PrepararVolume(*dmSaidaVolume->qryVincularCaixa);
    q.ParamByName(QStringLiteral("pCdCaixa")).Value = pCaixa->Codigo();
    q.ExecSQL();
    t.Commit();
    FCaixa.SetObjeto(std::move(pCaixa));
}

namespace {

// A seal number without the blanks and invisible characters (a zero-width space, a byte-order
// mark) around it: "L-5 " is the seal L-5.
QString NumeroLacre(const QString& pNumeroLacre)
{
    const auto invisivel = [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Format; };
    qsizetype inicio = 0;
    qsizetype fim = pNumeroLacre.size();
    while (inicio < fim && invisivel(pNumeroLacre[inicio]))
        ++inicio;
    while (fim > inicio && invisivel(pNumeroLacre[fim - 1]))
        --fim;
    return pNumeroLacre.mid(inicio, fim - inicio);
}

// A seal number as typed: refused blank (nothing visible) or with a control character (a
// scanner's tab or line break would be kept as part of it).
void ValidarNumeroLacre(const QString& pNumeroLacre)
{
    // Blanks are trimmed before the emptiness test, but control characters are searched in the
    // text as typed. So "L-5 " passes, while "L-5\t" is refused even though trimming would remove
    // the tab.
    if (NumeroLacre(pNumeroLacre).isEmpty())
        throw EVexaErro(QStringLiteral("Lacre inválido!\rInforme o número do Lacre."));
    for (const QChar c : pNumeroLacre)
        if (c.category() == QChar::Other_Control)
            throw EVexaErro(QStringLiteral("Lacre inválido!\rO número do Lacre não pode ter caracteres de controle."));
}

} // namespace

// Returns true when no row holds the trimmed number, meaning the seal is free. Blank input, or
// input with control characters, is refused with an error instead of returning false.
bool TSaidaVolume::ValidarLacre(const QString& pNumeroLacre)
{
    ValidarNumeroLacre(pNumeroLacre);
    TQuery* q = dmSaidaVolume->qryValidarLacre;
    q->Close();
    q->ParamByName(QStringLiteral("pNrLacre")).Value = NumeroLacre(pNumeroLacre);
    q->Open();
    const bool livre = q->IsEmpty();
    q->Close();
    return livre;
}

// Makes two passes over the dataset. The first refuses bad or duplicate numbers, comparing trimmed
// forms, so "L-5" and " L-5" are the same seal. The second writes each free seal, marks each taken
// seal with Erro = 1 on its row, and tries every row before the single refusal, so the caller's
// dataset shows all taken seals while the transaction stays uncommitted.
void TSaidaVolume::VincularLacres(TClientDataSet& pLacres)
{
    // every number is checked before anything is written, and kept without the blanks around it
    QSet<QString> lacres;
    for (pLacres.First(); !pLacres.Eof(); pLacres.Next()) {
        const QString digitado = pLacres.FieldByName(QStringLiteral("nrLacre")).AsString();
        ValidarNumeroLacre(digitado);
        const QString lacre = NumeroLacre(digitado);
        if (lacres.contains(lacre))
            throw EVexaErro(QStringLiteral("Lacre inválido!\rO Lacre %1 foi informado mais de uma vez.").arg(lacre));
        lacres.insert(lacre);
    }
    TTransacao t;
    // the seals of a volume in transit, delivered or cancelled stay as they went
    Guardar(TPasso::Conferencia);
    // The volume's own seals are removed first, so a seal it already had counts as free and is
    // inserted again.
    RodarVolume(*dmSaidaVolume->qryLimparLacres);
    // a seal goes on one live volume: its number is locked before its volumes are looked for,
    // so a volume taking it at the same moment is seen (no number holds a line feed)
    TQuery& travar = *dmSaidaVolume->qryTravarLacres;
    travar.Close();
    travar.ParamByName(QStringLiteral("pLacres")).Value = QStringList(lacres.begin(), lacres.end()).join(QLatin1Char('\n'));
    travar.ExecSQL();
    bool erro = false;
    for (pLacres.First(); !pLacres.Eof(); pLacres.Next()) {
        const QString lacre = NumeroLacre(pLacres.FieldByName(QStringLiteral("nrLacre")).AsString());
        if (ValidarLacre(lacre)) {
            TQuery& q = PrepararVolume(*dmSaidaVolume->qryInserirLacre);
            q.ParamByName(QStringLiteral("pNrLacre")).Value = lacre;
            q.ExecSQL();
        } else {
            pLacres.Edit();
            pLacres.FieldByName(QStringLiteral("Erro")).SetAsInteger(1);
            pLacres.Post();
            erro = true;
        }
    }
    if (erro)
        throw EVexaErro(Invalida(QStringLiteral("Existem lacres vinculados a outros Volumes.")));
    t.Commit();
}

// Adds one batch line under the lines guard after checking the quantity against the product's
// line. The merge of equal batch, stock type and address is the statement's.
void TSaidaVolume::InserirLote(int pCodigoLote, int pTipoEstoque, int pEndereco, int pQuantidade)
{
    TTransacao t;
    Guardar(TPasso::Linhas);
    ValidarLote(pCodigoLote, pQuantidade); // under the locks: the lines it weighs cannot change meanwhile
    GravarLote(pCodigoLote, pTipoEstoque, pEndereco, pQuantidade);
    t.Commit();
}

void TSaidaVolume::GravarLote(int pCodigoLote, int pTipoEstoque, int pEndereco, int pQuantidade)
{
    TQuery& q = PrepararVolume(*dmSaidaVolume->qryInserirLote);
    q.ParamByName(QStringLiteral("pCdLote")).Value = pCodigoLote;
    q.ParamByName(QStringLiteral("pCdEstoqueTipo")).Value = pTipoEstoque;
    q.ParamByName(QStringLiteral("pCdEndereco")).Value = pEndereco;
    q.ParamByName(QStringLiteral("pQuantidade")).Value = pQuantidade;
    q.ExecSQL();
}

// Replaces the volume's batch lines with a reservation from usable stock. The statement's rows
// come grouped by product in order of preference, and the walk below takes whole packages from
// each stock row until the line is covered. A product that needs an address but has none, or no
// usable row at all, refuses the whole volume. The chosen lines are written in one statement and
// reserved through TEstoqueReserva before the commit.
void TSaidaVolume::ReservarLotes()
{
    TTransacao t;
    Guardar(TPasso::Linhas);
    LimparLotes();
    // Per product, the usable stock in the order of preference, up to the row that covers the
    // line (the rows after it would give nothing to the walk below).
    const DataPacket linhas = AbrirVolume(PrepararVolume(*dmSaidaVolume->qryReservarLotes)); // by product, Ordem
    if (linhas.IsEmpty())
        throw EVexaErro(QStringLiteral("Operação inválida!\r\nNão existe estoque disponível para nenhum dos itens deste "
                                       "Volume(%1).")
                            .arg(FCodigo));

    // The chosen batch lines, merged as InserirLote merges them (same batch, stock type and
    // address), in the order they were first chosen.
    struct TLinhaLote {
        int Lote, Tipo, Endereco, Quantidade;
    };
    std::vector<TLinhaLote> lotes;
    std::map<std::tuple<int, int, int>, size_t> posicao;
    // Merges by (batch, type, address). The first choice of a key appends a line and records its
    // index in posicao; later choices add to that line's quantity, so the first-chosen order is
    // kept.
    const auto escolher = [&](int pLote, int pTipo, int pEndereco, int pQuantidade) {
        const auto [it, nova] = posicao.try_emplace({pLote, pTipo, pEndereco}, lotes.size());
        if (nova)
            lotes.push_back({pLote, pTipo, pEndereco, pQuantidade});
        else
            lotes[it->second].Quantidade += pQuantidade;
    };

    const int cProduto = linhas.IndiceCampoObrigatorio(QStringLiteral("cdProduto"));
    const int cEmbalagem = linhas.IndiceCampoObrigatorio(QStringLiteral("qtEmbalagem"));
    const int cSolicitada = linhas.IndiceCampoObrigatorio(QStringLiteral("qtSolicitada"));
    const int cEnderecoProduto = linhas.IndiceCampoObrigatorio(QStringLiteral("cdEnderecoProduto"));
    const int cLote = linhas.IndiceCampoObrigatorio(QStringLiteral("cdLote"));
    const int cTipo = linhas.IndiceCampoObrigatorio(QStringLiteral("cdEstoqueTipo"));
    const int cEndereco = linhas.IndiceCampoObrigatorio(QStringLiteral("cdEndereco"));
    const int cDisponivel = linhas.IndiceCampoObrigatorio(QStringLiteral("qtDisponivel"));
    const int cTipoSeparacao = linhas.IndiceCampoObrigatorio(QStringLiteral("TipoSeparacao"));

    // Per-product state: restante is what the line still needs, embalagem is the package size (at
    // least 1), and disponivel is what the current stock row still offers.
    qint64 produto = -1;
    int restante = 0, embalagem = 1, enderecoProduto = 0, disponivel = 0;
    bool pallet = false;
    std::tuple<int, int, int> anterior{-1, -1, -1};
    for (int i = 0; i < linhas.RecordCount(); ++i) {
        // A new product resets the need, the package size, the product address, the pallet flag
        // and the previous stock key.
        if (linhas.Inteiro(i, cProduto) != produto) {
            produto = linhas.Inteiro(i, cProduto);
            restante = static_cast<int>(linhas.Inteiro(i, cSolicitada));
            embalagem = std::max<int>(1, static_cast<int>(linhas.Inteiro(i, cEmbalagem)));
            enderecoProduto = static_cast<int>(linhas.Inteiro(i, cEnderecoProduto));
            pallet = linhas.Texto(i, cTipoSeparacao) == QLatin1String("Pallet");
            anterior = {-1, -1, -1};
            if (enderecoProduto == 0 && !pallet)
                throw EVexaErro(QStringLiteral("Operação inválida!\r\nEste Volume(%1) possui Produtos sem cadastro de "
                                               "Endereço.\r\nCadastre os endereços dos produtos antes de Inicializar a "
                                               "Separação.")
                                    .arg(FCodigo));
        }
        const std::tuple<int, int, int> chave{static_cast<int>(linhas.Inteiro(i, cLote)),
                                              static_cast<int>(linhas.Inteiro(i, cEndereco)),
                                              static_cast<int>(linhas.Inteiro(i, cTipo))};
        // Consecutive rows with the same batch, address and stock type share one available
        // quantity, so a repeated row does not offer its stock twice.
        if (chave != anterior)
            disponivel = static_cast<int>(linhas.Inteiro(i, cDisponivel));
        anterior = chave;
        // Takes as much as both the need and the stock allow, rounded down to whole packages. For
        // example, with need 25, package 6 and a row offering 14, it takes 12, leaving a need of
        // 13 and 2 in the row, which stops the loop. A next row offering 30 gives 12, and the last
        // unit is never reserved because it is less than a package.
        while (restante >= embalagem && disponivel >= embalagem) {
            int quantidade = std::min(restante, disponivel);
            if (quantidade > embalagem)
                quantidade = quantidade / embalagem * embalagem;
            // Pallet products keep the stock row's own type and address. Other products are
            // recorded as stock type 4 at the product's own address, so picks from several stock
            // rows of one batch merge into one line.
            if (pallet)
                escolher(std::get<0>(chave), std::get<2>(chave), std::get<1>(chave), quantidade);
            else
                escolher(std::get<0>(chave), 4, enderecoProduto, quantidade);
            restante -= quantidade;
            disponivel -= quantidade;
        }
    }
    // One statement for every chosen line instead of GravarLote per line: the volume has no
    // batch line left (LimparLotes), each batch is one of the line's own product (the statement
    // reads the product's stock only) and each quantity is a whole number of packages, at least
    // one.
    if (!lotes.empty()) {
        QList<int> lote, tipo, endereco, quantidade;
        for (const TLinhaLote& l : lotes) {
            lote.append(l.Lote);
            tipo.append(l.Tipo);
            endereco.append(l.Endereco);
            quantidade.append(l.Quantidade);
        }
        TQuery& q = PrepararVolume(*dmSaidaVolume->qryInserirLotes);
        q.ParamByName(QStringLiteral("pLotes")).Value = ArrayCodigosSql(lote);
        q.ParamByName(QStringLiteral("pTipos")).Value = ArrayCodigosSql(tipo);
        q.ParamByName(QStringLiteral("pEnderecos")).Value = ArrayCodigosSql(endereco);
        q.ParamByName(QStringLiteral("pQuantidades")).Value = ArrayCodigosSql(quantidade);
        q.ExecSQL();
    }
    TEstoqueReserva::InserirVolume(FCodigo);
    t.Commit();
}

void TSaidaVolume::ExcluirReservas()
{
    TEstoqueReserva::ExcluirVolume(FCodigo);
}

// Reserves the current lines as they stand, under the lines guard, without rebuilding them as
// ReservarLotes does.
void TSaidaVolume::InserirReservas()
{
    TTransacao t;
    Guardar(TPasso::Linhas);
    TEstoqueReserva::InserirVolume(FCodigo);
    t.Commit();
}

// Has no guard or transaction of its own. FecharConferencia calls it while the checking rows still
// exist.
void TSaidaVolume::InserirReservasConferidas()
{
    TEstoqueReserva::InserirVolumeConferido(FCodigo);
}

void TSaidaVolume::LimparConferencia()
{
    LimparConferencia(FCodigo);
}

// Static form for a volume known only by its code; the member overload passes FCodigo.
void TSaidaVolume::LimparConferencia(qint64 pCodigo)
{
    TQuery* q = dmSaidaVolume->qryLimparConferencia;
    q->Close();
    q->ParamByName(QStringLiteral("pCdVolume")).Value = pCodigo;
    q->ExecSQL();
}

void TSaidaVolume::AtualizarQuantidadesAtendidas()
{
    RodarVolume(*dmSaidaVolume->qryAtualizarQuantidadesAtendidas);
}

// Runs under its own savepoint, so a failure undoes only this delete. The failure is rethrown as
// an EVexaErro that keeps the original error as its cause.
void TSaidaVolume::LimparLotes()
{
    try {
        TSavepoint ponto;
        RodarVolume(*dmSaidaVolume->qryLimparLotes);
        ponto.Liberar();
    } catch (const std::exception& e) {
        throw EVexaErro(QStringLiteral("Erro ao atualizar Lotes conforme conferência!!!"), e);
    }
}

void TSaidaVolume::FinalizarConferencia()
{
    RodarVolume(*dmSaidaVolume->qryFinalizarConferencia);
}

// Binds the user from the history; the rows the statement returns are discarded.
void TSaidaVolume::CancelarItens(const THistorico& pHistorico)
{
    TQuery& q = PrepararVolume(*dmSaidaVolume->qryCancelarItens);
    q.ParamByName(QStringLiteral("pCdUsuario")).Value = pHistorico.CodigoUsuario();
    AbrirVolume(q);
}

void TSaidaVolume::DesvincularCaixa()
{
    RodarVolume(*dmSaidaVolume->qryDesvincularCaixa);
}

void TSaidaVolume::DesvincularCarga()
{
    RodarVolume(*dmSaidaVolume->qryDesvincularCarga);
}

// ---------------------------------------------------------------------------------------------
// Checks of the work on a volume: what is refused before anything is written
// ---------------------------------------------------------------------------------------------

namespace {

// A batch as the work on a volume sees it (qryValidarLote).
struct TLoteVolume {
    bool VolumeExiste = false;
    bool UsuarioExiste = false;
    // False when the statement's cdProduto is null.
    bool LoteExiste = false;
    qint64 Produto = 0;
    QString Nome;
    // False when the statement's qtProduto is null.
    bool ProdutoNoVolume = false;
    qint64 QtProduto = 0;   // what the product's line asks
    qint64 QtLotes = 0;     // what the volume's batch lines of the product ask
    int Conferencias = 0;   // checking rows of the batch
    qint64 QtConferencia = 0; // the least of them asks
};

// Reads row 0 of the validation statement without testing for an empty result. The existence of
// the volume, the user, the batch and the product line all come from that one row.
TLoteVolume LerLoteVolume(qint64 pVolume, int pLote, int pUsuario)
{
    TQuery& q = *dmSaidaVolume->qryValidarLote;
    q.Close();
    q.ParamByName(QStringLiteral("pCdVolume")).Value = pVolume;
    q.ParamByName(QStringLiteral("pCdLote")).Value = pLote;
    q.ParamByName(QStringLiteral("pCdUsuario")).Value = pUsuario;
    q.Open();
    const DataPacket p = q.Data();
    q.Close();
    const auto campo = [&p](const char* nome) { return p.IndiceCampoObrigatorio(QString::fromLatin1(nome)); };
    TLoteVolume l;
    l.VolumeExiste = p.Logico(0, campo("VolumeExiste"));
    l.UsuarioExiste = p.Logico(0, campo("UsuarioExiste"));
    l.LoteExiste = !p.Nulo(0, campo("cdProduto"));
    l.Produto = p.Inteiro(0, campo("cdProduto"));
    l.Nome = p.Texto(0, campo("nmLote"));
    l.ProdutoNoVolume = !p.Nulo(0, campo("qtProduto"));
    l.QtProduto = p.Inteiro(0, campo("qtProduto"));
    l.QtLotes = p.Inteiro(0, campo("qtLotes"));
    l.Conferencias = static_cast<int>(p.Inteiro(0, campo("Conferencias")));
    l.QtConferencia = p.Inteiro(0, campo("qtConferencia"));
    return l;
}

[[noreturn]] void Recusar(const QString& texto) { throw EVexaErro(texto); }

QString VolumeNaoEncontrado() { return QStringLiteral("Código do Volume não encontrado!"); }

QString LoteNaoEncontrado(int pLote)
{
    return QStringLiteral("Lote não encontrado!\rCódigo informado: %1").arg(pLote);
}

// A product as the work on a volume sees it (qryValidarProduto); the volume must exist.
DataPacket LerProdutoVolume(qint64 pVolume, qint64 pProduto)
{
    TQuery& q = *dmSaidaVolume->qryValidarProduto;
    q.Close();
    q.ParamByName(QStringLiteral("pCdVolume")).Value = pVolume;
    q.ParamByName(QStringLiteral("pCdProduto")).Value = pProduto;
    q.Open();
    const DataPacket p = q.Data();
    q.Close();
    if (p.IsEmpty())
        Recusar(VolumeNaoEncontrado());
    return p;
}

// The volume and the batch exist (and the user, when one is given).
void ExigirLote(const TLoteVolume& l, int pLote, int pUsuario = 0)
{
    if (!l.VolumeExiste)
        Recusar(VolumeNaoEncontrado());
    if (!l.UsuarioExiste)
        Recusar(QStringLiteral("Usuário não encontrado!\rCódigo informado: %1").arg(pUsuario));
    if (!l.LoteExiste)
        Recusar(LoteNaoEncontrado(pLote));
}

} // namespace

// The product must exist and be on the order. The quantities of it on the order's other volumes
// (qtVolumes) plus the new quantity may not exceed the order's quantity. For example, with an
// order of 100 and 80 on volumes, adding 20 passes, while adding 30 is refused as 110. The package
// size is only checked to be above zero.
void TSaidaVolume::ValidarProduto(qint64 pCodigoProduto, int pQuantidade, int pEmbalagem) const
{
    if (pQuantidade <= 0)
        Recusar(QStringLiteral("Quantidade inválida!\rA quantidade do Produto deve ser maior do que zero."));
    if (pEmbalagem <= 0)
        Recusar(QStringLiteral("Embalagem inválida!\rA embalagem do Produto deve ser maior do que zero."));
    const DataPacket p = LerProdutoVolume(FCodigo, pCodigoProduto);
    const qint64 saida = p.Inteiro(0, p.IndiceCampoObrigatorio(QStringLiteral("cdSaida")));
    if (!p.Logico(0, p.IndiceCampoObrigatorio(QStringLiteral("ProdutoExiste"))))
        Recusar(QStringLiteral("Produto não encontrado!\rCódigo informado: %1").arg(pCodigoProduto));
    const int cSaida = p.IndiceCampoObrigatorio(QStringLiteral("qtSaida"));
    if (p.Nulo(0, cSaida))
        Recusar(QStringLiteral("Produto inválido!\rO Produto %1 não faz parte da Saída %2.").arg(pCodigoProduto).arg(saida));
    const qint64 pedido = p.Inteiro(0, cSaida);
    const qint64 total = p.Inteiro(0, p.IndiceCampoObrigatorio(QStringLiteral("qtVolumes"))) + pQuantidade;
    if (total > pedido)
        Recusar(QStringLiteral("Quantidade inválida!\rOs Volumes da Saída %1 pediriam %2 do Produto %3, mais do que os %4 "
                               "da Saída.")
                    .arg(saida)
                    .arg(total)
                    .arg(pCodigoProduto)
                    .arg(pedido));
}

// The batch's product must be on this volume, and its batch lines plus the new quantity may not
// exceed the product's line. For example, with a line of 10 and 6 already on batch lines, adding 5
// is refused as 11, while adding 4 passes.
void TSaidaVolume::ValidarLote(int pCodigoLote, int pQuantidade) const
{
    if (pQuantidade <= 0)
        Recusar(QStringLiteral("Quantidade inválida!\rA quantidade do Lote deve ser maior do que zero."));
    const TLoteVolume l = LerLoteVolume(FCodigo, pCodigoLote, 0);
    ExigirLote(l, pCodigoLote);
    if (!l.ProdutoNoVolume)
        Recusar(QStringLiteral("Lote inválido!\rO Produto %1 do Lote %2 não faz parte do Volume %3.")
                    .arg(l.Produto)
                    .arg(l.Nome)
                    .arg(FCodigo));
    if (l.QtLotes + pQuantidade > l.QtProduto)
        Recusar(QStringLiteral("Quantidade inválida!\rOs Lotes do Produto %1 somariam %2, mais do que os %3 que o Volume "
                               "pede.")
                    .arg(l.Produto)
                    .arg(l.QtLotes + pQuantidade)
                    .arg(l.QtProduto));
}

// Zero is accepted. The batch needs a checking row on this volume, and the quantity may not exceed
// the smallest quantity those checking rows ask (QtConferencia).
void TSaidaVolume::ValidarItemConferido(int pCodigoLote, int pQuantidade) const
{
    if (pQuantidade < 0)
        Recusar(QStringLiteral("Quantidade inválida!\rA quantidade conferida não pode ser menor que zero."));
    const TLoteVolume l = LerLoteVolume(FCodigo, pCodigoLote, 0);
    ExigirLote(l, pCodigoLote);
    if (l.Conferencias == 0)
        Recusar(QStringLiteral("Lote inválido!\rO Lote %1 não está na conferência do Volume %2.").arg(l.Nome).arg(FCodigo));
    if (pQuantidade > l.QtConferencia)
        Recusar(QStringLiteral("Quantidade inválida!\rA quantidade conferida (%1) está acima da quantidade solicitada do "
                               "Lote %2 (%3).")
                    .arg(pQuantidade)
                    .arg(l.Nome)
                    .arg(l.QtConferencia));
}

// Only pLotes rows of the given product count. Each must hold a whole number of at least 0 and be
// a batch of that product, and together they must sum to pQtdProduto, which must equal the
// volume's line. For example, a line of 12 with batches of 5 and 7 passes; 5 and 6 is refused by
// the sum.
void TSaidaVolume::ValidarAjusteLotes(qint64 pCodigoProduto, int pQtdProduto, int pQtdConferida,
                                      const DataPacket& pLotes) const
{
    if (pQtdConferida < 0 || pQtdConferida > pQtdProduto)
        Recusar(QStringLiteral("Quantidade inválida!\rA quantidade conferida (%1) deve estar entre 0 e a quantidade do "
                               "Produto (%2).")
                    .arg(pQtdConferida)
                    .arg(pQtdProduto));
    // a product the volume does not carry: its batches would be checked, then served and
    // dispatched from where the volume never took them
    const DataPacket produto = LerProdutoVolume(FCodigo, pCodigoProduto);
    if (!produto.Logico(0, produto.IndiceCampoObrigatorio(QStringLiteral("NoVolume"))))
        Recusar(QStringLiteral("Produto inválido!\rO Produto %1 não faz parte do Volume %2.").arg(pCodigoProduto).arg(FCodigo));
    const int cProduto = pLotes.IndiceCampoObrigatorio(QStringLiteral("cdProduto"));
    const int cLote = pLotes.IndiceCampoObrigatorio(QStringLiteral("cdLote"));
    const int cSolicitada = pLotes.IndiceCampoObrigatorio(QStringLiteral("qtSolicitada"));
    qint64 soma = 0;
    for (int i = 0; i < pLotes.RecordCount(); ++i) {
        if (pLotes.Inteiro(i, cProduto) != pCodigoProduto)
            continue;
        const std::optional<int> solicitada = QuantidadeInteira(pLotes.Valor(i, cSolicitada));
        if (!solicitada || *solicitada < 0)
            Recusar(QStringLiteral("Quantidade inválida!\rA quantidade do Lote deve ser um número inteiro, sem sinal: %1.")
                        .arg(pLotes.Valor(i, cSolicitada).toString()));
        const int lote = static_cast<int>(pLotes.Inteiro(i, cLote));
        const TLoteVolume l = LerLoteVolume(FCodigo, lote, 0);
        ExigirLote(l, lote);
        if (l.Produto != pCodigoProduto)
            Recusar(QStringLiteral("Lote inválido!\rO Lote %1 não é do Produto %2.").arg(l.Nome).arg(pCodigoProduto));
        soma += *solicitada;
    }
    if (soma != pQtdProduto)
        Recusar(Invalida(QStringLiteral("A soma das quantidades dos Lotes deve ser igual à quantidade do Produto.")));
    // the batches ask what the volume's line asks, no more: what they ask is what the volume
    // is then served and dispatched, taken from where the batches lie
    const qint64 linha = produto.Inteiro(0, produto.IndiceCampoObrigatorio(QStringLiteral("qtVolume")));
    if (pQtdProduto != linha)
        Recusar(QStringLiteral("Quantidade inválida!\rA quantidade do Produto %1 (%2) deve ser a que o Volume %3 pede "
                               "dele (%4).")
                    .arg(pCodigoProduto)
                    .arg(pQtdProduto)
                    .arg(FCodigo)
                    .arg(linha));
}

void TSaidaVolume::ValidarAjusteLoteColetor(TClientDataSet& pLotes, int pCdUsuario)
{
    // what each volume's product may take: its line, less the batch lines that stay (those of
    // the first row's product are replaced)
    std::map<std::pair<qint64, qint64>, std::pair<qint64, qint64>> somas; // (volume, product) -> (sum, limit)
    bool primeiro = true;
    for (pLotes.First(); !pLotes.Eof(); pLotes.Next()) {
        const qint64 volume = pLotes.FieldByName(QStringLiteral("CdVolume")).AsLargeInt();
        const int lote = pLotes.FieldByName(QStringLiteral("CdLote")).AsInteger();
        const qint64 produto = pLotes.FieldByName(QStringLiteral("CdProduto")).AsLargeInt();
        const QVariant valor = pLotes.FieldByName(QStringLiteral("QtSolicitada")).Value();
        const std::optional<int> quantidade = QuantidadeInteira(valor);
        if (!quantidade || *quantidade <= 0)
            Recusar(QStringLiteral("Quantidade inválida!\rA quantidade do Lote deve ser um número inteiro maior do que "
                                   "zero: %1.")
                        .arg(valor.toString()));
        const TLoteVolume l = LerLoteVolume(volume, lote, pCdUsuario);
        ExigirLote(l, lote, pCdUsuario);
        if (l.Produto != produto)
            Recusar(QStringLiteral("Lote inválido!\rO Lote %1 não é do Produto %2.").arg(l.Nome).arg(produto));
        if (!l.ProdutoNoVolume)
            Recusar(QStringLiteral("Produto inválido!\rO Produto %1 não faz parte do Volume %2.").arg(produto).arg(volume));
        const auto it = somas.try_emplace({volume, produto}, primeiro ? 0 : l.QtLotes, l.QtProduto).first;
        primeiro = false;
        it->second.first += *quantidade;
        if (it->second.first > it->second.second)
            Recusar(QStringLiteral("Quantidade inválida!\rOs Lotes do Produto %1 somariam %2, mais do que os %3 que o "
                                   "Volume pede.")
                        .arg(produto)
                        .arg(it->second.first)
                        .arg(it->second.second));
    }
}

// ---------------------------------------------------------------------------------------------
// Picking and checking work
// ---------------------------------------------------------------------------------------------

void TSaidaVolume::InserirProduto(qint64 pCodigoProduto, int pQuantidade, int pEmbalagem)
{
    TTransacao t;
    Guardar(TPasso::Linhas);
    // under the order's lock: the other volumes' lines it adds up cannot change meanwhile
    ValidarProduto(pCodigoProduto, pQuantidade, pEmbalagem);
    TQuery& q = PrepararVolume(*dmSaidaVolume->qryInserirProduto);
    q.ParamByName(QStringLiteral("pCdProduto")).Value = pCodigoProduto;
    q.ParamByName(QStringLiteral("pQuantidade")).Value = pQuantidade;
    q.ParamByName(QStringLiteral("pEmbalagem")).Value = pEmbalagem;
    q.ExecSQL();
    t.Commit();
}

// Makes up to five attempts, each in its own transaction (or its own savepoint inside a caller's),
// with a one-second pause between them. A refusal raised by Guardar ends the loop at once. A later
// failure, while clearing or starting the checking, is retried, and the fifth such failure is
// rethrown.
void TSaidaVolume::IniciarNovaConferencia()
{
    constexpr int Tentativas = 5;
    for (int tentativa = 1;; ++tentativa) {
        bool recusado = false;
        try {
            // inside a caller's transaction each attempt starts from its own savepoint
            TTransacao t(TTransacao::PontoDeSalvamento);
            recusado = true; // a refusal by status is final
            Guardar(TPasso::Conferencia);
            recusado = false;
            LimparConferencia();
            RodarVolume(*dmSaidaVolume->qryIniciarConferencia);
            t.Commit();
            return;
        } catch (const std::exception&) {
            if (recusado || tentativa >= Tentativas)
                throw;
            Esperar(1000);
        }
    }
}

// Failures from the validation and from the write carry the support code before the message; a
// refusal by Guardar is raised without it.
void TSaidaVolume::ConferirItem(int pCodigoLote, int pQuantidade)
{
    TTransacao t;
    Guardar(TPasso::Conferencia);
    try {
        ValidarItemConferido(pCodigoLote, pQuantidade);
        TQuery& q = PrepararVolume(*dmSaidaVolume->qryConferirItem);
        q.ParamByName(QStringLiteral("pCdLote")).Value = pCodigoLote;
        q.ParamByName(QStringLiteral("pQuantidade")).Value = pQuantidade;
        q.ExecSQL();
    } catch (const std::exception& e) {
        throw EVexaErro(QStringLiteral("Informe esse Código(Vexa_854/121 ") + MensagemDe(e), e);
    }
    t.Commit();
}

// Removes the checking rows of one product of this volume. It has no guard or transaction of its
// own.
void TSaidaVolume::LimparConferenciaProduto(qint64 pCodigoProduto)
{
    TQuery& q = PrepararVolume(*dmSaidaVolume->qryLimparConferenciaProduto);
    q.ParamByName(QStringLiteral("pCdProduto")).Value = pCodigoProduto;
    q.ExecSQL();
}

// Replaces the product's checking with pQtAtendida spread over the stock batches, earliest expiry
// first. The first row's qtProduto is the available stock, and it is compared with the increase
// only: with 10 available, 8 before and 15 now, the increase is 7 and passes. The spread then
// fills each batch up to its qtLote, so batches of 6, 4 and 9 take 6, 4 and 5. Zero only clears
// the checking. A volume still at 1 moves to 3.
void TSaidaVolume::ConferirItemCrossDocking(qint64 pCodigoProduto, int pQtAtendida, int pQtAnterior,
                                            THistorico& pHistorico)
{
    TTransacao t;
    Guardar(TPasso::Conferencia);
    LimparConferenciaProduto(pCodigoProduto);
    if (pQtAtendida > 0) {
        TQuery& v = *dmSaidaVolume->qryVerificarCrossDocking;
        v.Close();
        v.ParamByName(QStringLiteral("pCdProduto")).Value = pCodigoProduto;
        const DataPacket lotes = AbrirVolume(v); // earliest expiry first
        const qint64 disponivel = lotes.IsEmpty() ? 0 : lotes.Inteiro(0, lotes.IndiceCampoObrigatorio(QStringLiteral("qtProduto")));
        const auto recusar = [&] {
            throw EVexaErro(QStringLiteral("Quantidade inválida!\r\nA quantidade informada está acima da quantidade disponível "
                                           "no estoque.\r\n\r\nQtd. Disponível: ") +
                            TFormatoExibicao::FormatFloat(QStringLiteral("#,##0"), static_cast<double>(disponivel)) +
                            QStringLiteral("\r\nQtd. Informada: ") +
                            TFormatoExibicao::FormatFloat(QStringLiteral("#,##0"), pQtAtendida));
        };
        if (lotes.IsEmpty() || disponivel < pQtAtendida - pQtAnterior)
            recusar();
        const int cLote = lotes.IndiceCampoObrigatorio(QStringLiteral("cdLote"));
        const int cQuantidade = lotes.IndiceCampoObrigatorio(QStringLiteral("qtLote"));
        int restante = pQtAtendida;
        for (int i = 0; i < lotes.RecordCount() && restante > 0; ++i) {
            const int quantidade = std::min<int>(restante, static_cast<int>(lotes.Inteiro(i, cQuantidade)));
            if (quantidade <= 0)
                continue;
            TQuery& q = PrepararVolume(*dmSaidaVolume->qryConferirItemCrossDocking);
            q.ParamByName(QStringLiteral("pCdLote")).Value = lotes.Inteiro(i, cLote);
            q.ParamByName(QStringLiteral("pQuantidade")).Value = quantidade;
            q.ExecSQL();
            restante -= quantidade;
        }
        if (restante > 0) // what the batches could not take is refused, never recorded short
            recusar();
    }
    if (AtualizarStatus() == 1)
        MudarStatus(3, pHistorico, false);
    t.Commit();
}

// After the checks, the product's checking rows are replaced by one row per pLotes row of that
// product, in their order. Each row is checked up to what it asks until pQtdConferida runs out: 9
// checked over rows asking 5, 7 and 3 gives 5, 4 and 0. A null address is written as 0.
void TSaidaVolume::AjustarLotes(qint64 pCodigoProduto, int pQtdProduto, int pQtdConferida, const DataPacket& pLotes)
{
    TTransacao t;
    Guardar(TPasso::Conferencia);
    // under the locks: the lines it weighs cannot change meanwhile
    ValidarAjusteLotes(pCodigoProduto, pQtdProduto, pQtdConferida, pLotes);
    const int cProduto = pLotes.IndiceCampoObrigatorio(QStringLiteral("cdProduto"));
    const int cLote = pLotes.IndiceCampoObrigatorio(QStringLiteral("cdLote"));
    const int cTipo = pLotes.IndiceCampoObrigatorio(QStringLiteral("cdEstoqueTipo"));
    const int cEndereco = pLotes.IndiceCampoObrigatorio(QStringLiteral("cdEndereco"));
    const int cSolicitada = pLotes.IndiceCampoObrigatorio(QStringLiteral("qtSolicitada"));
    QList<int> linhas;
    for (int i = 0; i < pLotes.RecordCount(); ++i)
        if (pLotes.Inteiro(i, cProduto) == pCodigoProduto)
            linhas.append(i);
    LimparConferenciaProduto(pCodigoProduto);
    int restante = pQtdConferida;
    for (int i : linhas) {
        const int solicitada = static_cast<int>(pLotes.Inteiro(i, cSolicitada));
        const int conferida = std::min(solicitada, restante);
        restante -= conferida;
        TQuery& q = PrepararVolume(*dmSaidaVolume->qryInserirConferencia);
        q.ParamByName(QStringLiteral("pCdLote")).Value = pLotes.Inteiro(i, cLote);
        q.ParamByName(QStringLiteral("pCdEstoqueTipo")).Value = pLotes.Inteiro(i, cTipo);
        q.ParamByName(QStringLiteral("pCdEndereco")).Value = pLotes.Nulo(i, cEndereco) ? 0 : pLotes.Inteiro(i, cEndereco);
        q.ParamByName(QStringLiteral("pQtSolicitada")).Value = solicitada;
        q.ParamByName(QStringLiteral("pQtConferida")).Value = conferida;
        q.ExecSQL();
    }
    t.Commit();
}

// Passes the product, quantity, user and checking marker straight to its statement, under the
// lines guard.
void TSaidaVolume::SalvaItemSeparacao(qint64 PCdProduto, int pQtde, int pCdUsuario, int pConferencia)
{
    TTransacao t;
    Guardar(TPasso::Linhas);
    TQuery& q = PrepararVolume(*dmSaidaVolume->qrySalvaItemSeparacao);
    q.ParamByName(QStringLiteral("pCdProduto")).Value = PCdProduto;
    q.ParamByName(QStringLiteral("pQtde")).Value = pQtde;
    q.ParamByName(QStringLiteral("pCdUsuario")).Value = pCdUsuario;
    q.ParamByName(QStringLiteral("pConferencia")).Value = pConferencia;
    q.ExecSQL();
    t.Commit();
}

// Opens a statement the caller already prepared and returns the cdVolume of its first row, which
// is the volume it created.
qint64 TSaidaVolume::CriarVolumeComResto(TQuery& pQry)
{
    const DataPacket linha = AbrirVolume(pQry);
    return linha.Inteiro(0, linha.IndiceCampoObrigatorio(QStringLiteral("cdVolume")));
}

// The new volume is created from this one under the lines guard. Its status is then set through
// AlterarStatus, so it is validated like a manual change. The new code is returned as text.
QString TSaidaVolume::CriarVolumeExtra(THistorico& pHistorico, int pCodigoStatus)
{
    TTransacao t;
    Guardar(TPasso::Linhas);
    TQuery& q = PrepararVolume(*dmSaidaVolume->qryCriarVolumeExtra);
    q.ParamByName(QStringLiteral("pCdVolumeStatus")).Value = pCodigoStatus;
    const qint64 novo = CriarVolumeComResto(q);
    PegarVolume(QString::number(novo))->AlterarStatus(pCodigoStatus, pHistorico);
    t.Commit();
    return QString::number(novo);
}

// Works like CriarVolumeExtra but through the collector's statement and without a status change;
// the history is not used.
QString TSaidaVolume::CriarVolumeExtraColetor(THistorico& /*pHistorico*/)
{
    TTransacao t;
    Guardar(TPasso::Linhas);
    const qint64 novo = CriarVolumeComResto(PrepararVolume(*dmSaidaVolume->QryCriarVolumeExtraColetor));
    t.Commit();
    return QString::number(novo);
}

// Creates the extra volume at 3, then registers this volume, not the new one, as picked. Unless
// pConferir is set, it also registers this volume as checked for cross docking. All of this runs
// in one transaction.
QString TSaidaVolume::CriarVolumeExtraCrossDocking(THistorico& pHistorico, bool pConferir)
{
    TTransacao t;
    const QString novo = CriarVolumeExtra(pHistorico, 3);
    RegistrarSeparado(pHistorico);
    if (!pConferir)
        RegistrarConferidoCrossDocking(pHistorico);
    t.Commit();
    return novo;
}

// pInicio does not change the query.
DataPacket TSaidaVolume::GetSeparacaoVolumePrd(qint64 pCdVolume, bool /*pInicio*/)
{
    TQuery& q = *dmSaidaVolume->qryGetSeparacaoVolumePrd;
    q.Close();
    q.ParamByName(QStringLiteral("pCdVolume")).Value = pCdVolume;
    q.Open();
    DataPacket dados = q.Data();
    q.Close();
    return dados;
}

// Everything is validated before the transaction opens. Then each distinct volume is guarded once,
// on its first row. Every row goes to the statement, with pPrimeiro set to 1 only on the first
// row, whose product lines ValidarAjusteLoteColetor treats as replaced.
void TSaidaVolume::SalvaAjusteLoteColetor(TClientDataSet& vClientDataSet, int pCdUsuario)
{
    ValidarAjusteLoteColetor(vClientDataSet, pCdUsuario);
    TTransacao t; // commits or rolls back only a transaction of its own
    TQuery& q = *dmSaidaVolume->QrySalvaAjusteLoteColetor;
    bool primeiro = true;
    std::set<qint64> guardados;
    for (vClientDataSet.First(); !vClientDataSet.Eof(); vClientDataSet.Next()) {
        const qint64 volume = vClientDataSet.FieldByName(QStringLiteral("CdVolume")).AsLargeInt();
        if (guardados.insert(volume).second) {
            // A bare object holding only the code is enough for Guardar, which reads everything
            // else.
            TSaidaVolume v;
            v.FCodigo = volume;
            v.Guardar(TPasso::Linhas);
        }
        q.Close();
        q.ParamByName(QStringLiteral("pPrimeiro")).Value = primeiro ? 1 : 0;
        q.ParamByName(QStringLiteral("pCdVolume")).Value = vClientDataSet.FieldByName(QStringLiteral("CdVolume")).AsLargeInt();
        q.ParamByName(QStringLiteral("pCdEndereco")).Value = vClientDataSet.FieldByName(QStringLiteral("CdEndereco")).AsInteger();
        q.ParamByName(QStringLiteral("pCdLote")).Value = vClientDataSet.FieldByName(QStringLiteral("CdLote")).AsInteger();
        // ValidarAjusteLoteColetor already refused any row without a whole quantity above zero, so
        // the optional holds a value here.
        q.ParamByName(QStringLiteral("pQtSolicitada")).Value =
            *QuantidadeInteira(vClientDataSet.FieldByName(QStringLiteral("QtSolicitada")).Value());
        q.ParamByName(QStringLiteral("pCdProduto")).Value = vClientDataSet.FieldByName(QStringLiteral("CdProduto")).AsLargeInt();
        q.ParamByName(QStringLiteral("pCdUsuario")).Value = pCdUsuario;
        q.ExecSQL();
        primeiro = false;
    }
    t.Commit();
}

// ---------------------------------------------------------------------------------------------
// Lists of one volume
// ---------------------------------------------------------------------------------------------

DataPacket TSaidaVolume::ListarLacres()
{
    return AbrirVolume(PrepararVolume(*dmSaidaVolume->qryListarLacres));
}

// The checking screens show the code to quote to support: any failure is raised with it in
// front of the message (the model itself never opens a message box).
DataPacket TSaidaVolume::ListarConferenciaLotes()
{
    try {
        return AbrirVolume(PrepararVolume(*dmSaidaVolume->qryListarConferenciaLotes));
    } catch (const std::exception& e) {
        throw EVexaErro(QStringLiteral("Informe esse Código: Vexa_038/038 ") + MensagemDe(e), e);
    }
}

DataPacket TSaidaVolume::ListarConferenciaProdutos()
{
    try {
        return AbrirVolume(PrepararVolume(*dmSaidaVolume->qryListarConferenciaProdutos));
    } catch (const std::exception& e) {
        throw EVexaErro(QStringLiteral("Informe esse Código: Vexa_026/528 ") + MensagemDe(e), e);
    }
}

// Returns the rows with the query left open, unlike the per-volume lists. The callers here pass 0
// as the product.
DataPacket TSaidaVolume::GetVolumeLotes(qint64 pCdVolume, qint64 pCdProduto)
{
    TQuery& q = *dmSaidaVolume->qryGetVolumeLotes;
    q.Close();
    q.ParamByName(QStringLiteral("pCdVolume")).Value = pCdVolume;
    q.ParamByName(QStringLiteral("pCdProduto")).Value = pCdProduto;
    return Abrir(q);
}

// ---------------------------------------------------------------------------------------------
// Pick lists, order status and divergence prints
// ---------------------------------------------------------------------------------------------

namespace {

// What a masked date edit holds when nothing was typed.
const QString DataVaziaMascara = QStringLiteral("  /  /    ");

// A code typed as text; empty gives pVazio. Not a whole number: EConversao.
qint64 CodigoDeTexto(const QString& pTexto, qint64 pVazio)
{
    // Only an empty text takes the default. Blanks around digits are trimmed, so " 42 " gives 42,
    // while "  " is not empty and is refused as not an integer.
    if (pTexto.isEmpty())
        return pVazio;
    bool ok = false;
    const qint64 codigo = pTexto.trimmed().toLongLong(&ok);
    if (!ok)
        throw EConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(pTexto));
    return codigo;
}

// pQry run with one parameter; its rows.
DataPacket AbrirCom(TQuery& pQry, const QString& pParametro, const QVariant& pValor)
{
    pQry.Close();
    pQry.ParamByName(pParametro).Value = pValor;
    return Abrir(pQry);
}

// A day bound typed as text: none (NULL) when blank or the empty mask.
QVariant LimiteDia(const QString& pTexto)
{
    if (pTexto.trimmed().isEmpty() || pTexto == DataVaziaMascara)
        return {};
    return DataSql(pTexto);
}

} // namespace

DataPacket TSaidaVolume::ListarItens()
{
    return AbrirVolume(PrepararVolume(*dmSaidaVolume->qryListarItens));
}

DataPacket TSaidaVolume::ListarItensImpressao()
{
    return AbrirVolume(PrepararVolume(*dmSaidaVolume->qryListarItensImpressao));
}

DataPacket TSaidaVolume::ListarEstoquePendenciaConferencia()
{
    return AbrirVolume(PrepararVolume(*dmSaidaVolume->qryListarEstoquePendenciaConferencia));
}

DataPacket TSaidaVolume::ListarHistorico()
{
    // Searches by the same function 30 and volume code that SalvarHistorico writes with.
    return THistorico::Pesquisar(30, FCodigo);
}

DataPacket TSaidaVolume::RelatorioQuebraLote()
{
    return AbrirVolume(PrepararVolume(*dmSaidaVolume->qryRelatorioQuebraLote));
}

bool TSaidaVolume::ValidarUsuarioConferencia(int pCodigoUsuario)
{
    // The answer is the first column of the first row.
    TQuery& q = PrepararVolume(*dmSaidaVolume->qryValidarUsuarioConferencia);
    q.ParamByName(QStringLiteral("pCdUsuario")).Value = pCodigoUsuario;
    return AbrirVolume(q).Logico(0, 0);
}

std::unique_ptr<TSaidaVolumeStatus> TSaidaVolume::GetVolumeStatus(qint64 pCdVolume)
{
    const DataPacket linha = AbrirCom(*dmSaidaVolume->QryGetVolumeStatus, QStringLiteral("pCdVolume"), pCdVolume);
    if (linha.IsEmpty())
        throw EVexaErro(QStringLiteral("Código do Volume não encontrado!"));
    // Column 0 is the status code and column 1 is its name.
    return std::make_unique<TSaidaVolumeStatus>(static_cast<int>(linha.Inteiro(0, 0)), linha.Texto(0, 1));
}

DataPacket TSaidaVolume::RelatorioStatus(const QString& pData, const QString& pSaida, const QString& pRota,
                                         const QString& pSetor, const QString& pTipoCaixa)
{
    TQuery& q = *dmSaidaVolume->qryRelatorioStatus;
    q.Close();
    // 1 January 1900 is the statement's "every day"
    q.ParamByName(QStringLiteral("pDtSaida")).Value =
        pData == DataVaziaMascara ? QStringLiteral("1900-01-01") : DataSql(pData);
    q.ParamByName(QStringLiteral("pCdSaida")).Value = CodigoDeTexto(pSaida, 0);
    q.ParamByName(QStringLiteral("pCdRota")).Value = CodigoDeTexto(pRota, 0);
    q.ParamByName(QStringLiteral("pCdEnderecoSetor")).Value = CodigoDeTexto(pSetor, 0);
    // An empty box type is sent as -1; the other empty codes are sent as 0.
    q.ParamByName(QStringLiteral("pCdCaixaTipo")).Value = CodigoDeTexto(pTipoCaixa, -1);
    return Abrir(q);
}

DataPacket TSaidaVolume::RelatorioAnaliseUsuario(int pCdUsuario, const QString& pDataInicial, const QString& pDataFinal)
{
    TQuery& q = *dmSaidaVolume->qryRelatorioAnaliseUsuario;
    q.Close();
    q.ParamByName(QStringLiteral("pCdUsuario")).Value = pCdUsuario;
    q.ParamByName(QStringLiteral("pDataInicial")).Value = LimiteDia(pDataInicial);
    q.ParamByName(QStringLiteral("pDataFinal")).Value = LimiteDia(pDataFinal);
    return Abrir(q);
}

DataPacket TSaidaVolume::ImpressaoDivergencia()
{
    TQuery& q = *dmSaidaVolume->qryImpressaoDivergencia;
    q.Close();
    return Abrir(q);
}

std::unique_ptr<TQuery> TSaidaVolume::GetDadosImpressaoDivergencia(const QDateTime& DataInicial,
                                                                   const QDateTime& DataFinal)
{
    // Runs the SQL text of qryGetDadosImpressaoDivergencia as a new dataset from dmPrincipal, with
    // the two bounds as values in order. The caller owns the returned query.
    return dmPrincipal->GetDataSet(dmSaidaVolume->qryGetDadosImpressaoDivergencia->TextoSql(),
                                   {DataInicial, DataFinal});
}

void TSaidaVolume::ImpressaoDivergenciaAtualizaStatus(qint64 vCdCaixa, qint64 vCdVolume)
{
    // Commits in its own transaction, or joins a caller's when one is open.
    TTransacao t;
    TQuery& q = *dmSaidaVolume->qryImpressaoDivergenciaAtualizaStatus;
    q.Close();
    q.ParamByName(QStringLiteral("vCdCaixa")).Value = vCdCaixa;
    q.ParamByName(QStringLiteral("vCdVolume")).Value = vCdVolume;
    q.ExecSQL();
    t.Commit();
}

DataPacket TSaidaVolume::ImpressaoDivergenciaEstoque(qint64 pCdProduto)
{
    return AbrirCom(*dmSaidaVolume->qryImpressaoDivergenciaEstoque, QStringLiteral("pCdProduto"), pCdProduto);
}

DataPacket TSaidaVolume::ImpressaoDivergenciaProdutos(qint64 pCdVolume)
{
    return AbrirCom(*dmSaidaVolume->qryImpressaoDivergenciaProdutos, QStringLiteral("pCdVolume"), pCdVolume);
}
