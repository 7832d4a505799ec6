#include "foundation/data/TConexao.h"

#include "foundation/data/EBancoDados.h"
#include "foundation/data/TDevolucaoMemoria.h"
#include "foundation/data/TErroBanco.h"
#include "foundation/data/TFolgaProcessador.h"
#include "foundation/data/TLeitorResultado.h"
#include "foundation/data/TEntradaRetida.h"
#include "foundation/data/TPrazoAtualizacao.h"
#include "foundation/data/TSqlTexto.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/text/uDataHora.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSet>
#include <QThread>
#include <QToolTip>
#include <QWidget>

#include <libpq-fe.h>
#include <malloc.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {
// Text a bound value travels as; isNull set for NULL.
QByteArray TextoDoValor(const QVariant& v, bool& nulo)
{
    nulo = !v.isValid() || v.isNull();
    if (nulo)
        return {};
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? "true" : "false";
    case QMetaType::Double:
    case QMetaType::Float:
        return QByteArray::number(v.toDouble(), 'g', 17);
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    case QMetaType::QDateTime:
        // the wall-clock reading (a timestamp without zone), whatever the workstation's zone
        return TextoIsoParede(v.toDateTime(), QLatin1Char(' ')).toLatin1();
    case QMetaType::QByteArray: {
        // bytea input in hex form
        return QByteArray("\\x") + v.toByteArray().toHex();
    }
    default:
        return v.toString().toUtf8();
    }
}

struct TLiberaResultado {
    void operator()(PGresult* r) const { PQclear(r); }
};
using TResultado = std::unique_ptr<PGresult, TLiberaResultado>;

// Past the server's own statement time-out (which normally answers first), the client waits
// as long again, up to this much, before it gives up on an answer.
constexpr qint64 FolgaComandoMs = 15000;
// While a timed refresh waits, the events are processed at least this often.
constexpr int FatiaEventosMs = 20;

// How long the program waits for a statement's answer outside a timed refresh: the server's
// statement time-out, then as long again, up to FolgaComandoMs (negative: no limit).
qint64 LimiteComandoMs(const TParametrosConexao& p)
{
    const qint64 tempoComando = qint64(p.TempoComando) * 1000;
    return tempoComando > 0 ? tempoComando + std::min(tempoComando, FolgaComandoMs) : -1;
}

// What the session is waiting for: a new session being established (then given its
// settings), or the answer to a statement.
struct TOperacao {
    enum class TFase { Conectando, Preparando, Comando };
    TOperacao(TFase fase, qint64 limiteMs, bool comEventos)
        : Fase(fase), LimiteMs(limiteMs),
          Limite(limiteMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(limiteMs)),
          ComEventos(comEventos)
    {
        DesdeEventos.start();
    }
    TFase Fase;
    qint64 LimiteMs; // negative: no limit
    QDeadlineTimer Limite;
    bool ComEventos; // the windows keep painting while it waits
    PostgresPollingStatusType Poll = PGRES_POLLING_WRITING;
    bool Concluida = false;
    TResultado Resultado;               // the answer: its first error, or its last result
    std::unique_ptr<EBancoDados> Falha; // ended without an answer (time-out, lost session)
    QElapsedTimer DesdeEventos;
    // A query's rows, read one by one as they arrive (whoever drives the operation hands them over)
    TLeitorResultado* Leitor = nullptr;
};

// Pronto: the socket is ready; Tempo: the operation's own limit passed; Concluida: a statement
// run meanwhile (or the user's cancel) ended it; Prazo: the deadline of whoever drives another
// caller's operation passed (that operation goes on); Desistencia: the timed refresh that waits
// was told to give up (the user cancelled the wait it runs inside).
enum class TEspera { Pronto, Tempo, Concluida, Prazo, Desistencia };

bool ComErro(const PGresult* r)
{
    const ExecStatusType st = PQresultStatus(r);
    return st == PGRES_FATAL_ERROR || st == PGRES_BAD_RESPONSE;
}

bool NaLinhaDeEventos()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && app->thread() == QThread::currentThread();
}

QString Segundos(qint64 ms) { return QString::number((ms + 999) / 1000); }

// A person's statement: on the event thread, outside a timed refresh (the person waits for
// it, and may cancel it).
bool DaPessoa() { return NaLinhaDeEventos() && !TPrazoAtualizacao::Atual(); }

// What the server kept of a transaction whose commit got no answer.
enum class TDestino { Gravada, Desfeita, Desconhecida };

// Tells the person, where the input was aimed, that the work the cancel came too late for is
// stored (the log keeps it too).
void AvisarGravada(const QString& texto)
{
    LogInfo(QStringLiteral("[TConexao] ") + texto);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    const QPoint onde = alvo ? alvo->mapToGlobal(alvo->rect().center()) : QCursor::pos();
    QToolTip::showText(onde, texto, nullptr, QRect(), 8000);
}

// The fields of a failed result, as the server sent them.
TErroBanco DoResultado(const PGresult* r)
{
    const auto campo = [r](int codigo) { return QString::fromUtf8(PQresultErrorField(r, codigo)).trimmed(); };
    TErroBanco e;
    e.SqlState = campo(PG_DIAG_SQLSTATE);
    e.Severidade = campo(PG_DIAG_SEVERITY_NONLOCALIZED);
    e.Mensagem = campo(PG_DIAG_MESSAGE_PRIMARY);
    e.Detalhe = campo(PG_DIAG_MESSAGE_DETAIL);
    e.Dica = campo(PG_DIAG_MESSAGE_HINT);
    e.Restricao = campo(PG_DIAG_CONSTRAINT_NAME);
    e.Tabela = campo(PG_DIAG_TABLE_NAME);
    e.Coluna = campo(PG_DIAG_COLUMN_NAME);
    if (e.Mensagem.isEmpty())
        e.Mensagem = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    return e;
}

// A text with a NUL character: libpq would send only what precedes it.
EBancoDados TextoComNulo()
{
    return EBancoDados(QStringLiteral("Texto inválido!\rUm dos textos informados contém um caractere nulo (código 0), "
                                      "que o banco de dados não aceita. Corrija o texto e tente novamente."),
                       QStringLiteral("22021"));
}

// A connection error as it may be logged and shown: the password's text never in it.
QString SemSenha(QString texto, const QString& senha)
{
    if (senha.size() >= 3)
        texto.replace(senha, QStringLiteral("***"));
    return texto;
}
} // namespace

struct TConexao::TPrivado {
    PGconn* conn = nullptr;
    // The open session's parameters: a dropped session is re-established from them.
    std::optional<TParametrosConexao> parametros;
    // What the session is waiting for. A statement run while the windows process events
    // (another screen's timed refresh) first takes that answer off the session; the one that
    // waited finds its operation concluded when it resumes.
    TOperacao* emCurso = nullptr;
    // The open transaction is a person's (begun on the event thread, outside a timed refresh):
    // its statements keep the windows painting and may be cancelled, as any person's
    // statement, and no other statement runs on the session until it ends (a timed refresh
    // run meanwhile finds the session busy). A cancel ends the whole transaction with its
    // session: nothing of it is kept, and every later statement of it, its commit too, raises
    // that cancel again.
    bool transacaoPessoa = false;
    std::unique_ptr<EBancoDados> cancelamento;
    // The person's transaction's id and server process, to find out what the server kept when
    // its commit was sent and its answer never came (cancelled, abandoned, the session lost).
    QString xidTransacao;
    int pidTransacao = 0;
    // The last statement was handed to libpq (the server may have it, and its answer may be on
    // the way).
    bool enviado = false;
    // The statements (text and parameter types) whose last result could be read in binary form.
    QSet<QString> binarios;
    static constexpr qsizetype MaximoBinarios = 4000;


    ~TPrivado() { Encerrar(); }

    // The transaction is over (no longer open on this side).
    static void FimTransacao(TConexao& c);
    // A person's commit sent without an answer: returns when the server kept the transaction
    // (the person is told), raises what it did otherwise (nothing kept, or not known).
    static void ResolverCommit(TConexao& c, const EBancoDados& falha);

    void Encerrar()
    {
        if (conn)
            PQfinish(conn);
        conn = nullptr;
    }

    QString ErroSessao() const { return conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed() : QString(); }

    static void Falhar(TOperacao& op, const QString& mensagem, const QString& estado, const QString& detalhe = {})
    {
        op.Falha = std::make_unique<EBancoDados>(mensagem, estado, detalhe);
        op.Concluida = true;
    }

    // A failure in libpq's words: the user is told in Portuguese, the log keeps libpq's text.
    static void Falhar(TOperacao& op, const TErroBanco& erro)
    {
        op.Falha = std::make_unique<EBancoDados>(erro.Excecao());
        op.Concluida = true;
    }

    // Waits until the socket is ready or the operation's limit passes (or `prazo`, the
    // deadline of a timed refresh that drives another caller's operation). With events, the
    // windows are served every few milliseconds (user input waits), and a statement run by
    // them (or the user's cancel) may conclude this operation meanwhile.
    TEspera Esperar(short eventos, TOperacao& op, const QDeadlineTimer* prazo)
    {
        for (;;) {
            if (op.ComEventos && op.DesdeEventos.hasExpired(FatiaEventosMs)) {
                // user input is held by the wait's TEntradaRetida and delivered after it
                QCoreApplication::processEvents(QEventLoop::AllEvents);
                op.DesdeEventos.restart();
                if (op.Concluida)
                    return TEspera::Concluida;
                if (const TPrazoAtualizacao* atual = TPrazoAtualizacao::Atual(); atual && atual->Falha())
                    return TEspera::Desistencia;
            }
            if (prazo && prazo->hasExpired())
                return TEspera::Prazo;
            qint64 resta = op.Limite.remainingTime();
            if (resta == 0)
                return TEspera::Tempo;
            if (prazo)
                resta = resta < 0 ? prazo->remainingTime() : std::min(resta, prazo->remainingTime());
            qint64 fatia = resta < 0 ? qint64(INT_MAX) : std::min<qint64>(resta, INT_MAX);
            if (op.ComEventos)
                fatia = std::min<qint64>(fatia, std::max<qint64>(1, FatiaEventosMs - op.DesdeEventos.elapsed()));
            pollfd p{PQsocket(conn), eventos, 0};
            if (p.fd < 0)
                return TEspera::Pronto; // libpq reports what happened
            const int r = ::poll(&p, 1, static_cast<int>(fatia));
            if (r > 0 || (r < 0 && errno != EINTR))
                return TEspera::Pronto;
        }
    }

    // Keeps the first error, otherwise the last result.
    static void Guardar(TOperacao& op, PGresult* r)
    {
        if (op.Resultado && ComErro(op.Resultado.get()))
            PQclear(r);
        else
            op.Resultado.reset(r);
    }

    // Every result has been read.
    void Terminar(TOperacao& op)
    {
        if (op.Fase == TOperacao::TFase::Preparando) {
            if (!op.Resultado || ComErro(op.Resultado.get())) {
                if (!op.Resultado) {
                    const QString motivo = ErroSessao();
                    Encerrar();
                    Falhar(op, TErroBanco::Sessao(motivo, QStringLiteral("08001")));
                    return;
                }
                // the server refused one of the session's settings
                const TErroBanco erro = DoResultado(op.Resultado.get());
                Encerrar();
                Falhar(op,
                       QStringLiteral("Não foi possível preparar a sessão com o banco de dados.\r") + erro.MensagemUsuario(),
                       QStringLiteral("08001"), erro.TextoLog());
                return;
            }
            op.Resultado.reset();
        } else if (!op.Resultado) {
            const QString motivo = ErroSessao();
            if (motivo.isEmpty())
                Falhar(op, QStringLiteral("O banco de dados não respondeu."), QStringLiteral("08006"));
            else
                Falhar(op, TErroBanco::Sessao(motivo, QStringLiteral("08006")));
            return;
        }
        op.Concluida = true;
    }

    // The server is asked to cancel the statement in progress (from a thread of its own,
    // since the request waits for the server on a path that may be hung) and the session is
    // dropped: nobody waits for either.
    void CancelarEEncerrar()
    {
        if (PGcancel* cancelamento = conn ? PQgetCancel(conn) : nullptr)
            std::thread([cancelamento] {
                char erro[256];
                PQcancel(cancelamento, erro, sizeof erro);
                PQfreeCancel(cancelamento);
            }).detach();
        Encerrar();
    }

    // A statement that got no answer in time.
    void Abandonar(TOperacao& op)
    {
        CancelarEEncerrar();
        Falhar(op,
               QStringLiteral("O banco de dados não respondeu em %1 s: a consulta foi abandonada e a sessão, encerrada.")
                   .arg(Segundos(op.LimiteMs)),
               QStringLiteral("08006"));
    }

    // A timed refresh that gives up its own operation: a statement is cancelled and its session
    // dropped, a session being made is dropped.
    void Desistir(TOperacao& op, const EBancoDados& motivo)
    {
        if (op.Fase == TOperacao::TFase::Conectando)
            Encerrar();
        else
            CancelarEEncerrar();
        op.Falha = std::make_unique<EBancoDados>(motivo);
        op.Concluida = true;
    }

    // The user cancels the statement he waits for (Esc, the wait window's Cancelar): control
    // comes back at once, whatever the path; the next statement gets a new session. The timed
    // refreshes that run inside that wait (another screen's timer) give up at once, whatever
    // they wait for, and keep their figures. False when there was nothing left to cancel.
    bool Cancelar(TOperacao& op)
    {
        const bool refrescos = TPrazoAtualizacao::DesistirTodas(EBancoDados(
            QStringLiteral("A conexão com o banco de dados está ocupada com uma consulta que o usuário cancelou: esta "
                           "atualização não foi feita."),
            QStringLiteral("55006")));
        if (op.Concluida)
            return refrescos;
        CancelarEEncerrar();
        if (transacaoPessoa) {
            // the session, and the transaction with it, are gone: the server keeps none of it
            // (a commit already sent is looked up by whoever sent it)
            Falhar(op, QStringLiteral("Operação cancelada pelo usuário: nada foi gravado."), QStringLiteral("57014"));
            if (!cancelamento)
                cancelamento = std::make_unique<EBancoDados>(*op.Falha);
        } else {
            Falhar(op, QStringLiteral("Consulta cancelada pelo usuário."), QStringLiteral("57014"));
        }
        return true;
    }

    void Conduzir(TOperacao& op, const QDeadlineTimer* prazo = nullptr)
    {
        while (!op.Concluida) {
            if (!conn) {
                Falhar(op, QStringLiteral("Sem conexão com o banco de dados."), QStringLiteral("08003"));
                return;
            }
            if (op.Fase == TOperacao::TFase::Conectando) {
                if (op.Poll == PGRES_POLLING_OK) {
                    if (!PQsendQuery(conn, AjustesSessao().constData())) {
                        const QString motivo = ErroSessao();
                        Encerrar();
                        Falhar(op, TErroBanco::Sessao(motivo, QStringLiteral("08001")));
                        return;
                    }
                    op.Fase = TOperacao::TFase::Preparando;
                    continue;
                }
                if (op.Poll == PGRES_POLLING_FAILED) {
                    // refused by the server (its SQLSTATE: a login, a database) or never reached
                    const QString motivo = ErroSessao();
                    Encerrar();
                    Falhar(op, TErroBanco::Conexao(motivo));
                    return;
                }
                const TEspera e = Esperar(op.Poll == PGRES_POLLING_READING ? POLLIN : POLLOUT, op, prazo);
                if (e == TEspera::Desistencia && !prazo) {
                    Desistir(op, *TPrazoAtualizacao::Atual()->Falha());
                    return;
                }
                if (e == TEspera::Concluida || e == TEspera::Prazo || e == TEspera::Desistencia)
                    return;
                if (e == TEspera::Tempo) {
                    Encerrar();
                    Falhar(op, QStringLiteral("O banco de dados não respondeu em %1 s ao pedido de conexão.").arg(Segundos(op.LimiteMs)),
                           QStringLiteral("08001"));
                    return;
                }
                op.Poll = PQconnectPoll(conn);
                continue;
            }
            // A statement (or the new session's settings): send what is left, read what came.
            const int envio = PQflush(conn); // 0 everything sent, 1 more to send
            while (!PQisBusy(conn)) {
                PGresult* r = PQgetResult(conn);
                if (!r) {
                    Terminar(op);
                    return;
                }
                if (op.Leitor && PQresultStatus(r) == PGRES_SINGLE_TUPLE) {
                    op.Leitor->Receber(r);
                    PQclear(r);
                    continue;
                }
                Guardar(op, r);
            }
            const TEspera e = Esperar(envio == 1 ? POLLIN | POLLOUT : POLLIN, op, prazo);
            if (e == TEspera::Desistencia && !prazo) {
                Desistir(op, *TPrazoAtualizacao::Atual()->Falha());
                return;
            }
            if (e == TEspera::Concluida || e == TEspera::Prazo || e == TEspera::Desistencia)
                return;
            if (e == TEspera::Tempo) {
                Abandonar(op);
                return;
            }
            PQconsumeInput(conn); // a failure shows in the session's status and its results
        }
    }

    // Runs an operation to its end as the one the session waits for. A person's operation
    // (`cancelavel`) ends at once when the user cancels it.
    void Aguardar(TOperacao& op, bool cancelavel = false)
    {
        TOperacao* const anterior = emCurso;
        emCurso = &op;
        std::optional<TEntradaRetida> retida;
        if (op.ComEventos && cancelavel)
            retida.emplace([this, &op] { return Cancelar(op); });
        else if (op.ComEventos)
            retida.emplace();
        struct TRestaura {
            TOperacao*& emCurso;
            TOperacao* anterior;
            ~TRestaura() { emCurso = anterior; }
        } restaura{emCurso, anterior};
        Conduzir(op);
    }

    QByteArray AjustesSessao() const
    {
        // jit off: every statement of this program is one a person waits for (a screen, a
        // report, a wall panel's refresh), and compiling a large plan to machine code takes
        // longer than running it.
        const TParametrosConexao p = parametros ? *parametros : TParametrosConexao();
        return QStringLiteral("set statement_timeout = %1; set idle_in_transaction_session_timeout = %2; "
                              "set datestyle = 'ISO, YMD'; set jit = off; set tcp_keepalives_idle = %3; "
                              "set tcp_keepalives_interval = %4; set tcp_keepalives_count = %5; "
                              "set tcp_user_timeout = %6")
            .arg(static_cast<qint64>(p.TempoComando) * 1000)
            .arg(static_cast<qint64>(p.TempoOciosoTransacao) * 1000)
            .arg(p.ServidorVivoOcioso)
            .arg(p.ServidorVivoIntervalo)
            .arg(p.ServidorVivoTentativas)
            .arg(ServidorSemConfirmacaoForaMs(p))
            .toLatin1();
    }

    // Outside a transaction the server waits for its data to be acknowledged as long as the
    // program waits for the answer: a workstation that stops reading a large result for a while
    // (its windows busy) holds no locks and keeps its session. The short limit is a
    // transaction's (TransacaoIniciada).
    static qint64 ServidorSemConfirmacaoForaMs(const TParametrosConexao& p)
    {
        if (p.ServidorSemConfirmacaoMs <= 0)
            return 0;
        const qint64 limite = LimiteComandoMs(p);
        return limite < 0 ? 0 : std::min<qint64>(INT_MAX, std::max<qint64>(limite, p.ServidorSemConfirmacaoMs));
    }

    // A new session with its settings, or EBancoDados (08001, or what the server refused:
    // class 28 a login, 3D000 a database).
    void Conectar(const TParametrosConexao& p, qint64 limiteMs, bool comEventos, bool cancelavel = false)
    {
        Encerrar();
        const QByteArray host = p.Host.toUtf8(), porta = QByteArray::number(p.Porta), banco = p.Banco.toUtf8(),
                         usuario = p.Usuario.toUtf8(), senha = p.Senha.toUtf8();
        std::vector<const char*> chaves, valores;
        auto par = [&](const char* chave, const QByteArray& valor) {
            if (!valor.isEmpty()) {
                chaves.push_back(chave);
                valores.push_back(valor.constData());
            }
        };
        par("host", host);
        par("port", porta);
        par("dbname", banco);
        par("user", usuario);
        par("password", senha);
        static const QByteArray utf8("UTF8"), um("1");
        par("client_encoding", utf8);
        const QByteArray ocioso = QByteArray::number(p.VivoOcioso), intervalo = QByteArray::number(p.VivoIntervalo),
                         tentativas = QByteArray::number(p.VivoTentativas),
                         semConfirmacao = QByteArray::number(p.TempoSemConfirmacaoMs);
        par("keepalives", um);
        par("keepalives_idle", ocioso);
        par("keepalives_interval", intervalo);
        par("keepalives_count", tentativas);
        par("tcp_user_timeout", semConfirmacao);
        chaves.push_back(nullptr);
        valores.push_back(nullptr);
        PGconn* novo = PQconnectStartParams(chaves.data(), valores.data(), 0);
        if (!novo)
            throw EBancoDados(QStringLiteral("Memória insuficiente para conectar ao banco de dados."), QStringLiteral("08001"));
        if (PQstatus(novo) == CONNECTION_BAD) {
            const QString motivo = SemSenha(QString::fromUtf8(PQerrorMessage(novo)).trimmed(), p.Senha);
            PQfinish(novo);
            throw TErroBanco::Conexao(motivo).Excecao();
        }
        PQsetnonblocking(novo, 1);
        // the server's refusal then carries its SQLSTATE in libpq's text (TErroBanco::Conexao)
        PQsetErrorVerbosity(novo, PQERRORS_VERBOSE);
        conn = novo;
        // the settings come from these parameters even before they become the session's
        const std::optional<TParametrosConexao> anteriores = parametros;
        parametros = p;
        TOperacao op(TOperacao::TFase::Conectando, limiteMs, comEventos);
        Aguardar(op, cancelavel);
        if (conn)
            PQsetErrorVerbosity(conn, PQERRORS_DEFAULT);
        if (op.Falha) {
            parametros = anteriores;
            throw EBancoDados(SemSenha(op.Falha->Mensagem(), p.Senha), op.Falha->SqlState(),
                              SemSenha(op.Falha->Detalhe(), p.Senha));
        }
    }

    // Whether the open session still stands. A session the server closed while it sat idle is
    // only noticed by reading from it.
    bool Viva()
    {
        if (!conn || PQstatus(conn) != CONNECTION_OK)
            return false;
        if (PQtransactionStatus(conn) != PQTRANS_IDLE)
            return true;
        for (int i = 0; i < 2 && PQstatus(conn) == CONNECTION_OK; ++i)
            PQconsumeInput(conn); // the server's farewell, then the end of the stream
        return PQstatus(conn) == CONNECTION_OK;
    }

    // Re-establishes a dropped session (never inside a transaction), with the short
    // reconnection time-out, or a timed refresh's deadline when that is shorter.
    void Garantir(bool podeReconectar, const TPrazoAtualizacao* prazo)
    {
        if (!parametros || !podeReconectar || Viva())
            return;
        qint64 limite = qint64(std::max(1, std::min(parametros->TempoReconexao, parametros->TempoConexao))) * 1000;
        if (prazo)
            limite = std::min<qint64>(limite, prazo->Prazo());
        Conectar(*parametros, limite, NaLinhaDeEventos(), !prazo);
    }

    // formatoResultado: 0 every column as text, 1 every column in binary form (TLeitorResultado).
    // With a reader, the rows are handed to it as they arrive and the result returned holds none.
    // simples: the layer's own statements without values, several in one text (the simple
    // protocol).
    TResultado Rodar(const TComandoSql& c, bool podeReconectar, bool emTransacao, int formatoResultado = 0,
                     TLeitorResultado* leitor = nullptr, bool simples = false)
    {
        TPrazoAtualizacao* const prazo = TPrazoAtualizacao::Atual();
        enviado = false;
        if (prazo && prazo->Falha())
            throw *prazo->Falha();
        try {
            if (transacaoPessoa && emCurso) {
                // run from the wait of a person's transaction (another screen's timed refresh):
                // it would land inside that transaction
                const EBancoDados ocupada(QStringLiteral("A conexão com o banco de dados está ocupada com uma gravação "
                                                         "em andamento: esta atualização não foi feita."),
                                          QStringLiteral("55006"));
                if (prazo)
                    prazo->RegistrarFalha(ocupada);
                throw ocupada;
            }
            if (transacaoPessoa && cancelamento && emTransacao)
                throw *cancelamento;
            if (TOperacao* const outra = emCurso; outra && !outra->Concluida) {
                // Another caller's statement is in progress (this one runs from its wait): its
                // answer is taken off the session first. A timed refresh waits for it no longer
                // than its own deadline, and then gives up (the other goes on).
                const std::optional<QDeadlineTimer> limite =
                    prazo ? std::optional<QDeadlineTimer>(QDeadlineTimer(prazo->Prazo())) : std::nullopt;
                Conduzir(*outra, limite ? &*limite : nullptr);
                // told to give up meanwhile (the user cancelled the statement it waited behind)
                if (prazo && prazo->Falha())
                    throw *prazo->Falha();
                if (!outra->Concluida) {
                    const EBancoDados ocupada(
                        QStringLiteral("A conexão com o banco de dados está ocupada com outra consulta, que não "
                                       "terminou em %1 s: esta atualização não foi feita.")
                            .arg(Segundos(prazo->Prazo())),
                        QStringLiteral("55006"));
                    prazo->RegistrarFalha(ocupada);
                    throw ocupada;
                }
            }
            Garantir(podeReconectar, prazo);
            if (!conn)
                throw EBancoDados(parametros ? QStringLiteral("Sem conexão com o banco de dados.")
                                             : QStringLiteral("Conexão com o banco de dados fechada."),
                                  QStringLiteral("08003"));
            const QByteArray texto = c.TextoServidor.toUtf8();
            const int n = static_cast<int>(c.Valores.size());
            std::vector<QByteArray> textos(static_cast<size_t>(n));
            std::vector<const char*> valores(static_cast<size_t>(n));
            std::vector<Oid> tipos(static_cast<size_t>(n));
            if (texto.contains('\0'))
                throw TextoComNulo();
            for (int i = 0; i < n; ++i) {
                bool nulo = false;
                textos[static_cast<size_t>(i)] = TextoDoValor(c.Valores[i], nulo);
                // libpq sends a value up to its first NUL: the rest would be lost without a word
                if (textos[static_cast<size_t>(i)].contains('\0'))
                    throw TextoComNulo();
                valores[static_cast<size_t>(i)] = nulo ? nullptr : textos[static_cast<size_t>(i)].constData();
                tipos[static_cast<size_t>(i)] = i < c.Tipos.size() ? TLeitorResultado::OidDoTipo(c.Tipos[i]) : 0;
            }
            const qint64 limite = prazo ? prazo->Prazo() : LimiteComandoMs(*parametros);
            const int aceito = simples && n == 0
                                   ? PQsendQuery(conn, texto.constData())
                                   : PQsendQueryParams(conn, texto.constData(), n, n ? tipos.data() : nullptr,
                                                       n ? valores.data() : nullptr, nullptr, nullptr, formatoResultado);
            if (!aceito)
                throw TErroBanco::Sessao(ErroSessao(), PQstatus(conn) == CONNECTION_OK ? QString() : QStringLiteral("08006"))
                    .Excecao();
            enviado = true;
            // (should libpq refuse the single-row mode, the whole result comes, and the reader takes it then)
            if (leitor)
                PQsetSingleRowMode(conn);
            // inside a transaction nothing else may run on the session: no events then, but in a
            // person's, which refuses every other statement while it waits
            TOperacao op(TOperacao::TFase::Comando, limite, (!emTransacao || transacaoPessoa) && NaLinhaDeEventos());
            op.Leitor = leitor;
            Aguardar(op, !prazo);
            if (op.Falha)
                throw *op.Falha;
            return Verificado(std::move(op.Resultado));
        } catch (const EBancoDados& e) {
            // a refresh that lost its session (or could not make one) fails the rest at once
            if (prazo && (e.SessaoPerdida() || !conn))
                prazo->RegistrarFalha(e);
            throw;
        }
    }

    // What the server kept of a transaction whose commit was sent and got no answer: its fate
    // read on a new session. One still in progress (its session not gone yet on the server's
    // side: the path hung) is ended first, if its server process is still the one that holds
    // it; then it is either committed or rolled back. Unknown when it cannot be asked (the
    // path is down, the person cancelled this too).
    TDestino Destino(const QString& xid, int pid)
    {
        const auto valor = [this](const QString& sql, const QVariantList& valores) {
            TComandoSql c;
            c.TextoOriginal = c.TextoServidor = sql;
            c.Valores = valores;
            const TResultado r = Rodar(c, true, false);
            return PQntuples(r.get()) > 0 && !PQgetisnull(r.get(), 0, 0) ? QString::fromUtf8(PQgetvalue(r.get(), 0, 0))
                                                                          : QString();
        };
        try {
            const QString estado = QStringLiteral("select pg_xact_status($1::xid8)");
            QString s = valor(estado, {xid});
            if (s == QLatin1String("in progress")) {
                valor(QStringLiteral("select pg_terminate_backend(pid, 5000) from pg_stat_activity "
                                     "where pid = $1::int and backend_xid = xid($2::xid8)"),
                      {pid, xid});
                s = valor(estado, {xid});
            }
            if (s == QLatin1String("committed"))
                return TDestino::Gravada;
            if (s == QLatin1String("aborted"))
                return TDestino::Desfeita;
            LogWarn(QStringLiteral("[TConexao] A transação %1 está \"%2\" no servidor.").arg(xid, s));
        } catch (const EBancoDados& e) {
            LogWarn(QStringLiteral("[TConexao] Não foi possível saber o que o servidor gravou da transação %1: %2")
                        .arg(xid, e.Mensagem()));
        }
        return TDestino::Desconhecida;
    }

    TResultado Verificado(TResultado r) const
    {
        const ExecStatusType st = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
        if (st == PGRES_TUPLES_OK || st == PGRES_COMMAND_OK)
            return r;
        TErroBanco erro = r ? DoResultado(r.get()) : TErroBanco();
        if (erro.Mensagem.isEmpty())
            erro.Mensagem = ErroSessao();
        const bool perdida = !conn || PQstatus(conn) != CONNECTION_OK;
        if (erro.SqlState.isEmpty() && perdida)
            erro.SqlState = QStringLiteral("08006");
        EBancoDados e = erro.Excecao();
        // the server ends a session with a FATAL error; after a plain ERROR (a protocol error
        // among them) the session goes on
        if (perdida)
            e.DefinirSessaoPerdida(true);
        throw e;
    }
};

namespace {

// A statement as the forms of its results are remembered: its text and its parameters' types.
QString ChaveFormato(const TComandoSql& comando)
{
    QString chave = comando.TextoServidor;
    for (const TTipoCampo t : comando.Tipos)
        chave += QChar(0xE000 + static_cast<int>(t));
    return chave;
}

// The allocator keeps the memory of a freed packet for the next fetch instead of handing it
// back to the system at once: a list of 150,000 rows is tens of megabytes of libpq's result
// blocks, row arrays and strings, and with the allocator's defaults (blocks above 128 kB mapped
// on their own, a heap top above 128 kB returned) every large fetch paid for its memory again
// in page faults and in re-sorting the free lists, several times what reading the rows cost.
// Blocks up to 32 MB come from the heap, and up to 256 MB freed at its top stay in the process
// (its size follows the largest packets it held, not their number) while fetches follow one
// another: once none has run for a moment, TDevolucaoMemoria gives the free memory back.
void AjustarAlocador()
{
#ifdef __GLIBC__
    static std::once_flag uma;
    std::call_once(uma, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
        mallopt(M_TOP_PAD, 16 * 1024 * 1024);
    });
#endif
}

} // namespace

TConexao::TConexao(const QString& nome) : d(new TPrivado), FNome(nome) { AjustarAlocador(); }

TConexao::~TConexao()
{
    Fechar();
    delete d;
}

void TConexao::Abrir(const TParametrosConexao& p)
{
    Fechar();
    // a person waits for it (the start-up's connection): Esc, or the connecting window's
    // Cancelar, ends it
    d->Conectar(p, qint64(std::max(1, p.TempoConexao)) * 1000, NaLinhaDeEventos(), DaPessoa());
    TPrivado::FimTransacao(*this);
}

void TConexao::TPrivado::FimTransacao(TConexao& c)
{
    c.FEmTransacao = false;
    c.FSavepoints = 0;
    c.d->transacaoPessoa = false;
    c.d->cancelamento.reset();
    c.d->xidTransacao.clear();
    c.d->pidTransacao = 0;
}

int TConexao::Soquete() const { return d->conn ? PQsocket(d->conn) : -1; }

QString TConexao::Servidor() const
{
    return d->conn ? QString::fromUtf8(PQhost(d->conn)) : QString();
}

QString TConexao::Banco() const
{
    return d->conn ? QString::fromUtf8(PQdb(d->conn)) : QString();
}

void TConexao::Fechar()
{
    if (d->emCurso && !d->emCurso->Concluida)
        TPrivado::Falhar(*d->emCurso, QStringLiteral("Conexão com o banco de dados fechada."), QStringLiteral("08003"));
    d->Encerrar();
    d->parametros.reset();
    TPrivado::FimTransacao(*this);
}

bool TConexao::Aberta() const { return d->conn && PQstatus(d->conn) == CONNECTION_OK; }

void TConexao::Comando(const QString& sql, bool podeReconectar, QByteArray* etiqueta)
{
    // The layer's own statements (transaction control) skip the log.
    TComandoSql c;
    c.TextoOriginal = c.TextoServidor = sql;
    // (no events while these wait either, but in a person's transaction, which refuses every
    // other statement meanwhile: another screen's statement would land inside the transaction
    // being begun or ended)
    const TResultado r = d->Rodar(c, podeReconectar, true);
    if (etiqueta)
        *etiqueta = QByteArray(PQcmdStatus(r.get()));
}

DataPacket TConexao::Consultar(const TComandoSql& comando)
{
    AntesDeExecutar(comando);
    const TDevolucaoMemoria::TLeitura leitura; // freed memory stays for this fetch
    const QString chave = ChaveFormato(comando);
    const bool binario = d->binarios.contains(chave);
    // the rows are read as they arrive, while the server sends the next ones, when a processor is
    // free to do it; otherwise the whole result after the last row (less work in all)
    TLeitorResultado leitor;
    const TResultado r =
        d->Rodar(comando, !FEmTransacao, FEmTransacao, binario ? 1 : 0, TFolgaProcessador::Livre() ? &leitor : nullptr);
    if (TLeitorResultado::LegivelEmBinario(r.get())) {
        if (!binario) {
            if (d->binarios.size() >= TPrivado::MaximoBinarios)
                d->binarios.clear();
            d->binarios.insert(chave);
        }
    } else {
        d->binarios.remove(chave);
    }
    return leitor.Concluir(r.get());
}

bool TConexao::FormaBinaria(const TComandoSql& comando) const { return d->binarios.contains(ChaveFormato(comando)); }

void TConexao::AntesDeExecutar(const TComandoSql& comando)
{
    if (FAoExecutar)
        FAoExecutar(TSqlTexto::SemBrancosFinais(comando.TextoOriginal));
}

int TConexao::Executar(const TComandoSql& comando)
{
    AntesDeExecutar(comando);
    TResultado r = d->Rodar(comando, !FEmTransacao, FEmTransacao);
    const char* n = PQcmdTuples(r.get());
    return (n && *n) ? std::atoi(n) : 0;
}

void TConexao::IniciarTransacao()
{
    if (FEmTransacao)
        throw EVexaErro(QStringLiteral("Já existe uma transação aberta na conexão %1.").arg(FNome));
    TPrivado::FimTransacao(*this);
    // Inside a transaction the server gives up a silent workstation soon (its row locks go with
    // it); a person's transaction learns its id and server process, for a commit whose answer
    // never comes. One message: no more round trips than the begin alone.
    const bool pessoa = DaPessoa();
    QString texto = QStringLiteral("begin; set local tcp_user_timeout = %1")
                        .arg(std::max(0, d->parametros ? d->parametros->ServidorSemConfirmacaoMs : 0));
    if (pessoa)
        texto += QStringLiteral("; select pg_current_xact_id()::text, pg_backend_pid()");
    TComandoSql c;
    c.TextoOriginal = c.TextoServidor = texto;
    d->transacaoPessoa = pessoa;
    try {
        const TResultado r = d->Rodar(c, true, true, 0, nullptr, true);
        if (pessoa && PQntuples(r.get()) > 0) {
            d->xidTransacao = QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
            d->pidTransacao = std::atoi(PQgetvalue(r.get(), 0, 1));
        }
    } catch (const EBancoDados&) {
        // a begin the server took and the rest of the message failed: not left open
        if (Aberta() && PQtransactionStatus(d->conn) != PQTRANS_IDLE) {
            try {
                Comando(QStringLiteral("rollback"), false);
            } catch (const EBancoDados&) {
                d->Encerrar();
            }
        }
        TPrivado::FimTransacao(*this);
        throw;
    }
    FEmTransacao = true;
}

void TConexao::Commit()
{
    if (!FEmTransacao)
        throw EBancoDados(QStringLiteral("Não há transação aberta na conexão %1: nada foi gravado.").arg(FNome),
                          QStringLiteral("25P01"));
    QByteArray resposta;
    try {
        Comando(QStringLiteral("commit"), false, &resposta);
    } catch (const EBancoDados& e) {
        // A person's commit that was sent, and whose answer never came (cancelled, abandoned,
        // the session lost): the server may have kept it. It is looked up, and the person told
        // what the server kept, never that stored work was cancelled.
        if (d->transacaoPessoa && d->enviado && !Aberta() && !d->xidTransacao.isEmpty()) {
            TPrivado::ResolverCommit(*this, e);
            return;
        }
        // Open only while the server says so: a commit that was never sent (a timed refresh
        // that had already failed) leaves the transaction open for the caller's rollback; one
        // the server refused, or a lost session, leaves none.
        AcertarTransacao();
        throw;
    }
    // closed only now that the server has answered
    TPrivado::FimTransacao(*this);
    // PostgreSQL answers the commit of a transaction that an error aborted with "ROLLBACK"
    if (resposta != "COMMIT")
        throw EBancoDados(QStringLiteral("O banco de dados desfez a transação da conexão %1 por causa de um erro "
                                         "anterior: nada foi gravado.")
                              .arg(FNome),
                          QStringLiteral("25P02"));
}

void TConexao::Rollback()
{
    if (!FEmTransacao)
        return;
    try {
        if (Aberta())
            Comando(QStringLiteral("rollback"), false);
    } catch (const EBancoDados&) {
        // A rollback that cannot be sent (a timed refresh that already failed, a path that
        // stopped answering, the person's cancel): the session is dropped, and the server rolls
        // the transaction back when it sees it go. The next statement gets a new session.
        d->Encerrar();
        TPrivado::FimTransacao(*this);
        throw;
    }
    TPrivado::FimTransacao(*this);
}

void TConexao::AcertarTransacao()
{
    if (!d->conn || PQstatus(d->conn) != CONNECTION_OK || PQtransactionStatus(d->conn) == PQTRANS_IDLE)
        TPrivado::FimTransacao(*this);
}

void TConexao::TPrivado::ResolverCommit(TConexao& c, const EBancoDados& falha)
{
    const QString xid = c.d->xidTransacao;
    const int pid = c.d->pidTransacao;
    const bool cancelada = falha.SqlState() == QLatin1String("57014");
    FimTransacao(c);
    LogWarn(QStringLiteral("[TConexao] A confirmação da transação %1 não teve resposta (%2): o servidor é consultado.")
                .arg(xid, falha.Mensagem()));
    switch (c.d->Destino(xid, pid)) {
    case TDestino::Gravada:
        AvisarGravada(cancelada ? QStringLiteral("O cancelamento chegou tarde: a operação já estava gravada no banco de dados.")
                                : QStringLiteral("A conexão caiu durante a confirmação, mas a operação foi gravada no banco "
                                                 "de dados."));
        return;
    case TDestino::Desfeita: {
        EBancoDados e(cancelada ? QStringLiteral("Operação cancelada pelo usuário: nada foi gravado.")
                                : falha.Mensagem() + QStringLiteral("\rNada foi gravado."),
                      falha.SqlState(), falha.Detalhe());
        e.DefinirSessaoPerdida(!cancelada);
        throw e;
    }
    case TDestino::Desconhecida:
        break;
    }
    EBancoDados e(QStringLiteral("Não foi possível saber se a operação foi gravada: a confirmação foi enviada ao banco de "
                                 "dados e a resposta não chegou.\rConfira a operação antes de repeti-la."),
                  QStringLiteral("08007"), falha.Mensagem());
    e.DefinirSessaoPerdida(true);
    throw e;
}

QString TConexao::CriarSavepoint()
{
    const QString nome = QStringLiteral("sp_vexa_%1").arg(++FSavepoints);
    Comando(QStringLiteral("savepoint ") + nome, false);
    return nome;
}

void TConexao::LiberarSavepoint(const QString& nome)
{
    Comando(QStringLiteral("release savepoint ") + nome, false);
}

void TConexao::VoltarSavepoint(const QString& nome)
{
    Comando(QStringLiteral("rollback to savepoint ") + nome, false);
}
