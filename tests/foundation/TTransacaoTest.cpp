/*
 * Tests TTransacao, a scoped transaction on dmPrincipal->cntPrincipal. The outermost instance owns
 * the transaction and commits or rolls it back. An instance opened inside it joins, and its Commit
 * and Rollback leave the transaction open. TSavepoint keeps the transaction usable after a caught
 * database error, and a transaction begun after the server ended the session must succeed after at
 * most one failed attempt.
 */
#include "foundation/EBancoDados.h"
#include "foundation/TSavepoint.h"
#include "foundation/TTransacao.h"
#include "foundation/TdmPrincipal.h"
#include "support/TAmbienteTeste.h"

class TTransacaoTest : public TAmbienteTeste {
protected:
    // Modulos and Inserir go through dmPrincipal, so it is created after the base setup and the
    // database.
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
    // Leaving the scope through the exception without Commit rolls back, so the insert of 2 is
    // undone along with the failed one and the count stays at 1.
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
    // The owner's rollback also undoes rows inserted inside the joined scopes: 2 rows become 0.
    externa.Rollback();
    EXPECT_EQ(Modulos(), 0);
}

TEST_F(TTransacaoTest, ASavepointKeepsTheTransactionUsableAfterASwallowedError)
{
    TTransacao t;
    Inserir(1);
    try {
        // The duplicate insert fails inside the savepoint, yet the transaction still inserts 2 and
        // commits, leaving 2 rows.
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

TEST_F(TTransacaoTest, ATransactionAfterTheServerDroppedTheSessionStartsOnANewOne)
{
    Inserir(1);
    // Ends every other session on the test database, including the one dmPrincipal holds, from a
    // connection to the postgres database.
    ExecutarNoServidor(QStringLiteral("postgres"),
                       QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity "
                                      "where datname = '%1' and pid <> pg_backend_pid()")
                           .arg(NomeBanco));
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
    // Neither the failed attempt nor the committed one may leave a transaction open on the
    // connection.
    EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
    EXPECT_EQ(Modulos(), 2);
}
