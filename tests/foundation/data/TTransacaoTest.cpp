#include "foundation/data/EBancoDados.h"
#include "foundation/data/TPrazoAtualizacao.h"
#include "foundation/data/TSavepoint.h"
#include "foundation/data/TTransacao.h"
#include "foundation/data/TdmPrincipal.h"
#include "support/TAmbienteTeste.h"

#include <QThread>

#include <functional>

class TTransacaoTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        CriarBanco();
        CriarDmPrincipal();
    }
    int Modulos() { return dmPrincipal->ExecuteScalar("select count(*) from TbModulo", 0).toInt(); }
    void Inserir(int cd) { dmPrincipal->ExecuteSql("insert into TbModulo (CdModulo, NmModulo) values (:c, 'M')", {cd}); }
};

TEST_F(TTransacaoTest, AnOwnTransactionCommitsOrRollsBackWhenLeftByAnException)
{
    {
        TTransacao t;
        EXPECT_TRUE(t.Propria());
        Inserir(1);
        t.Commit();
    }
    EXPECT_EQ(Modulos(), 1);
    EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
    try {
        TTransacao t;
        Inserir(2);
        Inserir(1); // duplicate key
        t.Commit();
    } catch (const EBancoDados& e) {
        EXPECT_TRUE(e.ViolacaoUnica());
    }
    EXPECT_EQ(Modulos(), 1);
    EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
}

TEST_F(TTransacaoTest, ANestedScopeJoinsAndNeitherCommitsNorRollsBack)
{
    TTransacao externa;
    Inserir(1);
    {
        TTransacao interna;
        EXPECT_FALSE(interna.Propria());
        Inserir(2);
        interna.Commit(); // joins: nothing is committed yet
    }
    {
        TTransacao interna;
        interna.Rollback(); // joins: nothing is rolled back
    }
    EXPECT_TRUE(dmPrincipal->cntPrincipal.EmTransacao());
    EXPECT_EQ(Modulos(), 2);
    externa.Rollback();
    EXPECT_EQ(Modulos(), 0);
}

TEST_F(TTransacaoTest, ASavepointKeepsTheTransactionUsableAfterASwallowedError)
{
    TTransacao t;
    Inserir(1);
    try {
        TSavepoint sp;
        Inserir(1);
        sp.Liberar();
    } catch (const EBancoDados&) {
        // swallowed on purpose
    }
    Inserir(2);
    t.Commit();
    EXPECT_EQ(Modulos(), 2);
}

// An operation that fails inside a caller's transaction undoes only its own work when its scope
// takes a savepoint: what the caller did before stays, the transaction stays usable, and the
// caller alone commits. Outside a transaction the same scope owns one, as any scope.
TEST_F(TTransacaoTest, ASavepointScopeUndoesOnlyItsOwnWorkInACallersTransaction)
{
    const auto operacao = [this](bool falhar) {
        TTransacao t(TTransacao::PontoDeSalvamento);
        Inserir(10);
        if (falhar)
            Inserir(10); // duplicate key: the scope is left by the exception
        t.Commit();
    };
    {
        TTransacao externa;
        Inserir(1);
        EXPECT_THROW(operacao(true), EBancoDados);
        EXPECT_TRUE(dmPrincipal->cntPrincipal.EmTransacao());
        EXPECT_EQ(Modulos(), 1) << "the caller's row stays, the operation's is gone";
        operacao(false); // the transaction is still usable
        Inserir(2);
        EXPECT_EQ(Modulos(), 3);
        externa.Rollback(); // the caller decides: nothing of it stays
    }
    EXPECT_EQ(Modulos(), 0);

    EXPECT_THROW(operacao(true), EBancoDados); // its own transaction, rolled back
    EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
    EXPECT_EQ(Modulos(), 0);
    operacao(false);
    EXPECT_EQ(Modulos(), 1);
}

TEST_F(TTransacaoTest, ATransactionAfterTheServerDroppedTheSessionStartsOnANewOne)
{
    Inserir(1);
    DerrubarSessoes();
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        // the first statement may be the one that finds the session gone; the next runs
        try {
            TTransacao t;
            Inserir(2);
            t.Commit();
            break;
        } catch (const EBancoDados&) {
            EXPECT_EQ(tentativa, 0);
        }
    }
    EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
    EXPECT_EQ(Modulos(), 2);
}

// A commit the server did not carry out raises, and nothing is saved: after an error that the
// caller swallowed without a savepoint (the server answers the commit with ROLLBACK), after
// the session was reopened under the transaction, after the server dropped the session.
TEST_F(TTransacaoTest, ACommitThatSavedNothingRaises)
{
    const std::pair<const char*, std::function<void()>> casos[] = {
        {"swallowed error",
         [this] {
             try {
                 Inserir(1); // duplicate key
             } catch (const EBancoDados&) {
             }
         }},
        {"session reopened", [] { dmPrincipal->AbrirConexao(); }},
        {"session dropped by the server", [this] { DerrubarSessoes(); }},
    };
    for (const auto& [nome, entremeio] : casos) {
        SCOPED_TRACE(nome);
        {
            TTransacao t;
            Inserir(1);
            Inserir(2);
            entremeio();
            EXPECT_THROW(t.Commit(), EBancoDados);
        }
        EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
        EXPECT_EQ(Modulos(), 0);
        // and the next save goes through
        TTransacao t;
        Inserir(3);
        t.Commit();
        EXPECT_EQ(Modulos(), 1);
        dmPrincipal->ExecuteSql("delete from TbModulo");
    }
    EXPECT_THROW(dmPrincipal->cntPrincipal.Commit(), EBancoDados) << "no transaction open";
}

// Inside a timed refresh whose access to the database already failed, neither the commit nor
// the rollback reaches the server. The transaction is not taken for closed: the rollback that
// cannot be sent drops the session, so the server keeps no session "idle in transaction",
// nothing of the transaction is saved, and later writes are committed on a new session.
TEST_F(TTransacaoTest, CommitAndRollbackInsideAFailedTimedRefreshLeaveNoTransactionOnTheServer)
{
    // (a dropped session leaves the server's activity view a moment later)
    const auto ociosasEmTransacao = [] {
        qint64 n = 0;
        for (int i = 0; i < 50; ++i) {
            n = dmPrincipal->FDConnection1
                    .Consultar(TComandoSql::Posicional(
                        "select count(*) as n from pg_stat_activity where datname = current_database() "
                        "and state like 'idle in transaction%'",
                        {}))
                    .Inteiro(0, 0);
            if (n == 0)
                break;
            QThread::msleep(40);
        }
        return n;
    };
    for (const bool comCommit : {true, false}) {
        SCOPED_TRACE(comCommit ? "commit" : "rollback");
        {
            TPrazoAtualizacao prazo(nullptr, 5000);
            TTransacao t;
            Inserir(comCommit ? 1 : 2);
            // as when a statement of this refresh got no answer in time
            prazo.RegistrarFalha(EBancoDados(QStringLiteral("O banco de dados não respondeu."), QStringLiteral("08006")));
            if (comCommit) {
                EXPECT_THROW(t.Commit(), EBancoDados);
                EXPECT_TRUE(dmPrincipal->cntPrincipal.EmTransacao()) << "the commit never reached the server";
            }
        }
        EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
        EXPECT_EQ(ociosasEmTransacao(), 0);
        EXPECT_EQ(Modulos(), 0);
        {
            TTransacao t;
            Inserir(3);
            t.Commit();
        }
        Inserir(4);
        EXPECT_EQ(Modulos(), 2);
        EXPECT_EQ(ociosasEmTransacao(), 0);
        dmPrincipal->ExecuteSql("delete from TbModulo");
    }
}
