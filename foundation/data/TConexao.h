#pragma once
// A session with the warehouse database: our stand-in for the ADO and FireDAC connections.
// A libpq connection of our own, driven asynchronously so that every wait has a limit:
// opening waits at most the configured connect time-out; a statement waits for the server's
// statement time-out (plus a margin), or, inside a timed refresh (TPrazoAtualizacao), for that
// refresh's deadline; a path that stops answering fails in about 30 s (TCP keepalives and user
// time-out). Outside a transaction, or in a person's (event thread, no timed refresh), every wait on the event thread
// keeps the windows painting and the timers running, the user's input held until it ends (TEntradaRetida), and a
// person may cancel it. One statement per call, every value bound. "In transaction" is tracked here.
//
// A session the server dropped is re-established (with the short reconnection time-out)
// before the next statement or transaction whenever no transaction is open; every new session
// gets the same settings (UTF-8, statement time-out, ISO dates).
#include "foundation/data/DataPacket.h"
#include "foundation/data/TComandoSql.h"

#include <QString>

#include <functional>

struct TParametrosConexao {
    QString Host;
    int Porta = 5432;
    QString Banco;
    QString Usuario;
    QString Senha;
    int TempoConexao = 1500; // seconds: opening the session (a person's first connection)
    int TempoReconexao = 5;  // seconds: a session the program re-establishes by itself
    int TempoComando = 300;  // seconds: the server's statement time-out
    // A path that stops answering is given up in about 30 s whatever the statement (a slow but
    // live server answers the probes and runs up to the statement's limit): TCP keepalive
    // probes after this many idle seconds, every so many seconds, so many times; and at most
    // this many milliseconds for data sent to be acknowledged.
    int VivoOcioso = 10;
    int VivoIntervalo = 5;
    int VivoTentativas = 3;
    int TempoSemConfirmacaoMs = 30000;
    // The server's side of the same session (set on the session): it gives up a workstation
    // whose path went silent after about 11 s (probes after 5 idle seconds, every 2 s, and, in a transaction, at most
    // 10 s without an acknowledgement: one cut off inside a transaction frees its row locks). Outside a transaction
    // it waits as long as the program waits for an answer: a live slow reader keeps its session. 0: the default.
    int ServidorVivoOcioso = 5;
    int ServidorVivoIntervalo = 2;
    int ServidorVivoTentativas = 3;
    int ServidorSemConfirmacaoMs = 10000;
    // seconds a session may sit idle inside a transaction before the server ends it (and so
    // frees its row locks), for a workstation that answers but stopped (a frozen program).
    // No transaction of the program waits for a person (nothing processes events inside one);
    // between its statements it idles for milliseconds, a second at most (a deadlock's pause).
    int TempoOciosoTransacao = 15;
};

class TConexao {
public:
    explicit TConexao(const QString& nome);
    ~TConexao();
    TConexao(const TConexao&) = delete;
    TConexao& operator=(const TConexao&) = delete;

    const QString& Nome() const { return FNome; }
    void Abrir(const TParametrosConexao& parametros); // raises EBancoDados when it cannot
    void Fechar();
    bool Aberta() const;
    // The open session's socket (-1 when closed), for diagnostics.
    int Soquete() const;
    // Server (host) and database of the open session, as libpq reports them; "" when closed.
    QString Servidor() const;
    QString Banco() const;

    // Runs a statement that returns rows and hands them back as a packet. A statement whose
    // last result could be read in binary form (TLeitorResultado) asks for that form.
    DataPacket Consultar(const TComandoSql& comando);
    // Whether the statement's next run asks for its result in binary form.
    bool FormaBinaria(const TComandoSql& comando) const;
    // Runs a statement; returns the number of rows it touched.
    int Executar(const TComandoSql& comando);

    bool EmTransacao() const { return FEmTransacao; }
    void IniciarTransacao();
    // Raises EBancoDados unless the server confirms the commit: with no transaction open, or
    // when the server rolled the transaction back (an earlier error in it), nothing was saved.
    // The transaction counts as closed only once the server has answered; a commit that was
    // not sent leaves it open (for the caller's rollback); a person's, sent and unanswered, is looked up.
    void Commit();
    // A rollback that cannot be sent drops the session (the server then rolls back); it
    // raises all the same.
    void Rollback();
    // Savepoints for statements whose error must be swallowed inside a transaction.
    QString CriarSavepoint();
    void LiberarSavepoint(const QString& nome);
    void VoltarSavepoint(const QString& nome);

    // Called with the statement text (trailing blanks removed) before every statement.
    void DefinirAoExecutar(std::function<void(const QString&)> f) { FAoExecutar = std::move(f); }

private:
    struct TPrivado;
    TPrivado* d;
    QString FNome;
    bool FEmTransacao = false;
    int FSavepoints = 0;
    std::function<void(const QString&)> FAoExecutar;

    // The layer's own statements (transaction control); podeReconectar: a dropped session
    // may be re-established first.
    void Comando(const QString& sql, bool podeReconectar, QByteArray* etiqueta = nullptr);
    void AntesDeExecutar(const TComandoSql& comando);
    // After a failed commit: closed unless the server still holds the transaction open.
    void AcertarTransacao();
};
