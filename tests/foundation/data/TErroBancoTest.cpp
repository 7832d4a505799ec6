// Failures of the database as the user reads them and as the log keeps them: the Portuguese
// message chosen by SQLSTATE (in any language the server speaks), the program's own functions'
// messages as they are, the server's words only in the log-only detail; through a real session,
// every kind of refusal the server gives, a session the server dropped, and a wrapper raised
// from a catch block keeping the cause's SQLSTATE and detail.
#include "foundation/data/EBancoDados.h"
#include "foundation/data/TConexao.h"
#include "foundation/data/TErroBanco.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/entity/TPadrao.h"
#include "support/TAmbienteTeste.h"

#include <QRegularExpression>

#include <libpq-fe.h>

#include <functional>

namespace {

// The message every lost or missing session is expected to show. The parts of a user message are
// separated by '\r', and the log line later turns each '\r' into a space.
const QString SemConexao = "Sem conexão com o banco de dados.\rVerifique a rede e o servidor e tente novamente.";

// Builds a failure with only SqlState, Mensagem and Detalhe set, and the detail defaults to empty.
// The SQLSTATE is read as Latin-1 and the server's texts as UTF-8, so the Portuguese server
// messages keep their accents.
TErroBanco Erro(const char* estado, const char* mensagem, const char* detalhe = "")
{
    TErroBanco e;
    e.SqlState = QString::fromLatin1(estado);
    e.Mensagem = QString::fromUtf8(mensagem);
    e.Detalhe = QString::fromUtf8(detalhe);
    return e;
}

// A foreign-key violation as the server reports it: it always names its constraint.
TErroBanco ChaveEstrangeira(const char* restricao, const char* mensagem, const char* detalhe)
{
    TErroBanco e = Erro("23503", mensagem, detalhe);
    // The constraint name is what tells a server foreign-key refusal apart from the program's own
    // 23503. The loop below expects no log detail when Restricao is empty.
    e.Restricao = QString::fromLatin1(restricao);
    return e;
}

} // namespace

TEST(TErroBancoTest, TheUserReadsPortugueseChosenBySqlState)
{
    // The foreign-key cases show where the user message comes from. The code comes from the
    // detail's "(...)=(99)" part, even in Portuguese ("Chave (cdendereco)=(4242)"). The entity is
    // named from the key or the referenced table, not the constraint: the box-type case has
    // constraint "x" yet expects "Tipo de Caixa". A table with no known name falls back to
    // "Registro relacionado".
    const struct {
        const char* Nome;
        TErroBanco Erro;
        QString Esperado;
    } casos[] = {
        {"lost session", Erro("08006", "server closed the connection unexpectedly"), SemConexao},
        {"no session", Erro("08003", "no connection to the server"), SemConexao},
        {"server shut down", Erro("57P01", "terminating connection due to administrator command"), SemConexao},
        {"unknown batch", ChaveEstrangeira("tbsaidavolumelote_cdlote_fkey",
                                            "insert or update on table \"tbsaidavolumelote\" violates foreign key "
                                            "constraint \"tbsaidavolumelote_cdlote_fkey\"",
                               "Key (cdlote)=(99) is not present in table \"tblote\"."),
         "Lote não encontrado!\rCódigo informado: 99"},
        {"unknown address, server in Portuguese",
         ChaveEstrangeira("tbsaidavolumelote_cdendereco_fkey",
                          "inserção ou atualização em tabela \"tbsaidavolumelote\" viola restrição de chave "
                          "estrangeira \"tbsaidavolumelote_cdendereco_fkey\"",
              "Chave (cdendereco)=(4242) não está presente na tabela \"tbendereco\"."),
         "Endereço não encontrado!\rCódigo informado: 4242"},
        {"unknown box type", ChaveEstrangeira("x", "insert or update on table \"tbsaidavolume\" violates foreign key constraint \"x\"",
                                  "Key (cdcaixatipo)=(7) is not present in table \"tbcaixatipo\"."),
         "Tipo de Caixa não encontrado!\rCódigo informado: 7"},
        {"unknown error type",
         ChaveEstrangeira("x", "insert or update on table \"tbsaidavolumeerroseparacao\" violates foreign key constraint \"x\"",
              "Key (cderrotipo)=(9) is not present in table \"tbsaidavolumeerrotipo\"."),
         "Tipo de Erro não encontrado!\rCódigo informado: 9"},
        {"unknown code of a table without a name", ChaveEstrangeira("b", "insert or update on table \"a\" violates foreign key "
                                                                 "constraint \"b\"",
                                                        "Key (cdcoisa)=(5) is not present in table \"tbcoisa\"."),
         "Registro relacionado não encontrado!\rCódigo informado: 5"},
        {"row still in use", ChaveEstrangeira("tbestoqueespera_cdlote_fkey", "update or delete on table \"tblote\" violates foreign key constraint "
                                           "\"tbestoqueespera_cdlote_fkey\" on table \"tbestoqueespera\"",
                                  "Key (cdlote)=(1) is still referenced from table \"tbestoqueespera\"."),
         "Operação inválida!\rExistem vínculos que impedem a alteração ou exclusão deste registro."},
        {"duplicate", Erro("23505", "duplicate key value violates unique constraint \"tbmodulo_pkey\"",
                           "Key (cdmodulo)=(1) already exists."),
         "Registro duplicado!\rJá existe um registro com o código informado: 1"},
        {"a value the server cannot read", Erro("22P02", "invalid input syntax for type integer: \"quarenta\""),
         "Valor inválido!\rO banco de dados recusou um dos valores informados.\rValor informado: quarenta"},
        {"out of range", Erro("22003", "integer out of range"),
         "Valor fora do limite permitido!\rO número informado é grande demais para ser gravado."},
        {"lock time-out", Erro("55P03", "canceling statement due to lock timeout"),
         "Tempo esgotado!\rOs registros estão em uso por outra estação. Tente novamente em alguns instantes."},
        {"statement time-out", Erro("57014", "canceling statement due to statement timeout"),
         "Tempo esgotado!\rO banco de dados não concluiu a operação no tempo permitido. Tente novamente."},
        {"deadlock", Erro("40P01", "deadlock detected", "Process 1 waits for ShareLock on transaction 2"),
         "Servidor ocupado!\rA operação não foi concluída. Tente novamente após alguns segundos."},
        {"disk full", Erro("53100", "could not extend file \"base/1/2\": No space left on device"),
         "Sem espaço em disco no servidor do banco de dados!\rA operação não foi concluída. Avise o administrador do "
         "sistema."},
        {"aborted transaction", Erro("25P02", "current transaction is aborted, commands ignored until end of transaction "
                                              "block"),
         "A transação foi desfeita por um erro anterior: nada foi gravado."},
        {"the program's own function", Erro("P0001", "Entrada 5 não está conferida."), "Entrada 5 não está conferida."},
        // the program's own functions refuse an unknown code as its foreign key would, naming no constraint
        {"the program's own function refusing an unknown code", Erro("23503", "Lote não encontrado! (código 99)"),
         "Lote não encontrado! (código 99)"},
        {"anything else", Erro("XX000", "cache lookup failed for relation 1"),
         "Erro no banco de dados (SQLSTATE XX000)!\rA operação não foi concluída."},
    };
    // Each case is checked twice, through MensagemUsuario and through the exception built by
    // Excecao. Both must give the same Portuguese text.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        EXPECT_EQ(caso.Erro.MensagemUsuario(), caso.Esperado);
        // The exception carries the user message, the unchanged SQLSTATE and a detail meant only
        // for the log.
        const EBancoDados e = caso.Erro.Excecao();
        EXPECT_EQ(e.Mensagem(), caso.Esperado);
        EXPECT_EQ(e.SqlState(), caso.Erro.SqlState);
        // For a P0 SQLSTATE (the program's own functions, as P0001) and for a 23503 with no
        // constraint, the server's message is already what the user reads. So there must be no
        // detail, and the log checks are skipped.
        if (caso.Erro.SqlState.startsWith("P0") || (caso.Erro.SqlState == "23503" && caso.Erro.Restricao.isEmpty())) {
            EXPECT_EQ(e.Detalhe(), "") << "the message itself: nothing more for the log";
            continue;
        }
        // the server's words go to the log only, on one line, with the SQLSTATE
        EXPECT_TRUE(e.Detalhe().contains(caso.Erro.Mensagem)) << e.Detalhe().toStdString();
        // The detail begins with "SQLSTATE <code>: " and holds the server's own words. For the
        // out-of-range case that is "SQLSTATE 22003: " plus "integer out of range".
        EXPECT_TRUE(e.Detalhe().startsWith("SQLSTATE " + caso.Erro.SqlState + ": "));
        // A detail with no line breaks keeps its log entry on a single line.
        EXPECT_FALSE(e.Detalhe().contains('\r') || e.Detalhe().contains('\n'));
        // The server's whole text never reaches the user. The 22P02 case quotes only the rejected
        // value "quarenta", not the server's sentence.
        EXPECT_FALSE(e.Mensagem().contains(caso.Erro.Mensagem));
    }
}

// What a failure says of the session: lost only when the server ended it (FATAL), or when
// libpq lost it; a protocol error answered with a plain error leaves it going, and the user is
// not sent to check the network for it. A session ended for idling inside a transaction says
// so. A connection the server refused keeps the server's SQLSTATE from libpq's text.
TEST(TErroBancoTest, TheSessionIsLostOnlyWhenItReallyEnded)
{
    // Takes the failure by value and returns a copy with Severidade set. The libpq-lost case sets
    // none, since libpq reports no severity.
    const auto comSeveridade = [](TErroBanco e, const char* severidade) {
        e.Severidade = QString::fromLatin1(severidade);
        return e;
    };
    // The same SQLSTATE can mean different things. 08P01 with severity ERROR expects the generic
    // "Erro no banco de dados (SQLSTATE 08P01)" and no lost session. The same code with FATAL
    // expects the no-connection text and a lost session.
    const struct {
        const char* Nome;
        TErroBanco Erro;
        bool Perdida;
        QString Mensagem; // empty: any but "no connection"
    } casos[] = {
        {"protocol error on a live session",
         comSeveridade(Erro("08P01", "bind message supplies 1 parameters, but prepared statement \"\" requires 2"), "ERROR"),
         false, QStringLiteral("Erro no banco de dados (SQLSTATE 08P01)!\rA operação não foi concluída.")},
        {"protocol error that ended the session", comSeveridade(Erro("08P01", "invalid frontend message type 0"), "FATAL"),
         true, SemConexao},
        {"idle in a transaction too long",
         comSeveridade(Erro("25P03", "terminating connection due to idle-in-transaction timeout"), "FATAL"), true,
         QStringLiteral("Sessão encerrada pelo banco de dados: a transação ficou parada tempo demais.\rNada foi gravado. "
                        "Tente novamente.")},
        {"server shut down", comSeveridade(Erro("57P01", "terminating connection due to administrator command"), "FATAL"),
         true, SemConexao},
        {"libpq lost the session", Erro("08006", "server closed the connection unexpectedly"), true, SemConexao},
        {"a plain error", comSeveridade(Erro("22012", "division by zero"), "ERROR"), false, QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Nome);
        const EBancoDados e = c.Erro.Excecao();
        EXPECT_EQ(e.SessaoPerdida(), c.Perdida);
        // With no expected message, the case only checks that a plain error is not told as a
        // missing connection.
        if (c.Mensagem.isEmpty())
            EXPECT_NE(e.Mensagem(), SemConexao);
        else
            EXPECT_EQ(e.Mensagem(), c.Mensagem);
    }

    // These are libpq's texts for a refused connection. The expected SQLSTATE is the code that
    // follows "FATAL:" (28P01, or 3D000 from a server speaking Portuguese). When the text holds no
    // code, as with "Connection refused", 08001 is expected.
    const struct {
        const char* Nome;
        const char* Texto;
        const char* Estado;
    } conexoes[] = {
        {"wrong password", "connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  28P01: password "
                           "authentication failed for user \"vexa\"", "28P01"},
        {"server in Portuguese", "conexão com servidor em \"srv\", porta 5432 falhou: FATAL:  3D000: banco de dados "
                                 "\"x\" não existe", "3D000"},
        {"nothing listening", "connection to server at \"127.0.0.1\", port 1 failed: Connection refused\n\tIs the "
                              "server running on that host and accepting TCP/IP connections?", "08001"},
    };
    for (const auto& c : conexoes) {
        SCOPED_TRACE(c.Nome);
        const TErroBanco e = TErroBanco::Conexao(QString::fromUtf8(c.Texto));
        EXPECT_EQ(e.SqlState, QString::fromLatin1(c.Estado));
        // The connection failure keeps libpq's whole text as its message, untouched.
        EXPECT_EQ(e.Mensagem, QString::fromUtf8(c.Texto));
    }
}

// Each test gets a freshly created database and a connection named cntPrincipal. SetUp creates the
// database before opening the connection, and TearDown closes the connection before the base
// environment is torn down.
class TErroBancoSessaoTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        CriarBanco();
        Conexao.Abrir(Servidor.ParametrosConexao(NomeBanco));
    }
    void TearDown() override
    {
        Conexao.Fechar();
        TAmbienteTeste::TearDown();
    }
    // Runs a positional statement with no parameters. A refusal surfaces as EBancoDados, which the
    // tests catch.
    void Executar(const QString& sql) { Conexao.Executar(TComandoSql::Posicional(sql, {})); }

    TConexao Conexao{QStringLiteral("cntPrincipal")};
};

TEST_F(TErroBancoSessaoTest, EveryRefusalOfTheServerIsToldInPortugueseAndLoggedInItsWords)
{
    Executar("insert into TbModulo (CdModulo, NmModulo) values (1, 'M')");
    // another workstation holding the modules' table
    PGconn* outra = PQconnectdb(Servidor.ParametrosLibpq(NomeBanco).constData());
    // The second libpq session must be open before it can hold a lock against the main connection.
    ASSERT_EQ(PQstatus(outra), CONNECTION_OK);
    // Sends "begin" and the lock in one call and clears the result at once. The transaction stays
    // open until PQfinish, so the exclusive lock on TbModulo lasts through every case.
    PQclear(PQexec(outra, "begin; lock table TbModulo in access exclusive mode"));

    // Servidor holds only a fragment of the server's English text. The test checks that fragment
    // in the exception's detail and again in the log.
    const struct {
        const char* Nome;
        QString Sql;
        const char* SqlState;
        QString Esperado;
        const char* Servidor; // what the server said, kept in the detail
    } casos[] = {
        {"unknown product", "insert into tbLote (cdLote, cdProduto, nmLote) values (1, 999, 'X')", "23503",
         "Produto não encontrado!\rCódigo informado: 999", "violates foreign key constraint"},
        {"duplicate", "insert into tbUsuarioPerfil (cdPerfil, nmPerfil) values (1, 'A'), (1, 'B')", "23505",
         "Registro duplicado!\rJá existe um registro com o código informado: 1", "duplicate key value"},
        {"out of range", "select 2147483647::integer + 1", "22003",
         "Valor fora do limite permitido!\rO número informado é grande demais para ser gravado.", "integer out of range"},
        {"lock time-out", "set lock_timeout = 200; select * from TbModulo", "55P03",
         "Tempo esgotado!\rOs registros estão em uso por outra estação. Tente novamente em alguns instantes.",
         "lock timeout"},
        {"statement time-out", "set lock_timeout = 0; set statement_timeout = 100; select pg_sleep(5)", "57014",
         "Tempo esgotado!\rO banco de dados não concluiu a operação no tempo permitido. Tente novamente.",
         "statement timeout"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        try {
            // Splitting on "; " runs each part as its own statement on the same session, so a
            // "set" still applies to the statement after it. For example, "set lock_timeout = 200"
            // runs first. The select on TbModulo then waits on the other session's lock and fails
            // with 55P03 after 200 ms.
            for (const QString& comando : caso.Sql.split("; "))
                Executar(comando);
            // Reached only when every statement of the case was accepted.
            ADD_FAILURE() << "aceito";
        } catch (const EBancoDados& e) {
            EXPECT_EQ(e.Mensagem(), caso.Esperado);
            EXPECT_EQ(e.SqlState(), caso.SqlState);
            EXPECT_TRUE(e.Detalhe().contains(caso.Servidor)) << e.Detalhe().toStdString();
            // whoever reports the failure while handling it writes the server's words with it
            LogError("[Teste] " + e.Mensagem());
        }
        // Runs after every case, refused or not, and restores a long statement timeout. Without
        // it, the 100 ms limit would cut short the cases that follow.
        Executar("set statement_timeout = 300000");
    }
    // Ending the other session ends its transaction and releases its lock.
    PQfinish(outra);

    const QString log = LerLog();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        // Builds the expected start of the log entry, for example "[ERROR] [Teste] Valor fora do
        // limite permitido! O número informado... | Detalhe: SQLSTATE 22003: ". The server's words
        // must follow on the same entry.
        const QString linha = "[ERROR] [Teste] " + QString(caso.Esperado).replace('\r', ' ') + " | Detalhe: SQLSTATE "
                              + caso.SqlState + ": ";
        const int inicio = log.indexOf(linha);
        ASSERT_GE(inicio, 0) << log.toStdString();
        // Log entries end with "\r\n", so this takes the entry from its start up to its end.
        const QString resto = log.mid(inicio, log.indexOf("\r\n", inicio) - inicio);
        EXPECT_TRUE(resto.contains(caso.Servidor));
        // No lone '\r' or '\n' may split the entry.
        EXPECT_FALSE(resto.contains('\r') || resto.contains('\n'));
    }
}

TEST_F(TErroBancoSessaoTest, ALostSessionIsToldAsNoConnectionAndTheWrapperKeepsTheCause)
{
    // Opens a transaction so the session is dropped in the middle of one. The rollback at the end
    // then meets the dead session.
    Conexao.IniciarTransacao();
    // After the sessions are dropped, the next statement is expected to fail as a lost session
    // with a non-empty detail.
    DerrubarSessoes();
    try {
        try {
            Executar("select 1");
            FAIL() << "a sessão caiu";
        } catch (const EBancoDados& e) {
            EXPECT_EQ(e.Mensagem(), SemConexao);
            EXPECT_TRUE(e.SessaoPerdida());
            EXPECT_FALSE(e.Detalhe().isEmpty());
            // a business class's wrapper raised while handling it keeps what it says
            TPadrao::ErroSemPrefixo("TTeste", "Não foi possível gravar.");
        }
    } catch (const EVexaErro& f) {
        EXPECT_EQ(f.Mensagem(), "Não foi possível gravar.");
        // Builds an EBancoDados from the wrapper's SQLSTATE to show that the kept code is still
        // read as a lost session.
        EXPECT_TRUE(EBancoDados(f.Mensagem(), f.SqlState()).SessaoPerdida()) << f.SqlState().toStdString();
        EXPECT_FALSE(f.Detalhe().isEmpty());
        // The wrapper's detail carries the server's cause, not the Portuguese no-connection text.
        EXPECT_FALSE(f.Detalhe().contains("Sem conexão"));
    }
    try {
        // The rollback on the dropped session may itself raise, so that error is swallowed.
        Conexao.Rollback();
    } catch (const EBancoDados&) {
    }
    // The wrapper's log entry is written under its class name and carries the cause's detail,
    // starting with its SQLSTATE.
    EXPECT_TRUE(LerLog().contains("[ERROR] [TTeste] Não foi possível gravar. | Detalhe: SQLSTATE "))
        << LerLog().toStdString();
}
