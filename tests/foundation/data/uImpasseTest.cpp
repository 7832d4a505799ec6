// Deadlocks run again: the server's deadlock (SQLSTATE 40P01) of an operation is retried a few
// times, whole when the operation owns its transaction, from a savepoint inside a caller's (the
// caller's work stays and its transaction stays usable); any other failure, and the last
// deadlock, reach the caller unchanged, with their SQLSTATE through the wrappers.
#include "foundation/data/EBancoDados.h"
#include "foundation/core/TPadrao.h"
#include "foundation/data/TTransacao.h"
#include "foundation/data/TdmPrincipal.h"
#include "foundation/data/uImpasse.h"
#include "support/TAmbienteTeste.h"

#include <QList>

namespace {

// A business class's wrapper, as the stock operations write theirs.
class TEmbrulho : public TPadrao {
public:
    QString NomeClasse() const override { return QStringLiteral("TEmbrulho"); }
    void Executar(const std::function<void()>& f) const
    {
        try {
            f();
        } catch (const std::exception& e) {
            LogErrorRaiseFmt(QStringLiteral("Erro ao executar %d: %s"), {7, MensagemDe(e)}, e);
        }
    }
};

} // namespace

class uImpasseTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        CriarBanco();
        CriarDmPrincipal();
        DefinirEsperaImpasse([this](int ms) { esperas.append(ms); });
    }
    void TearDown() override
    {
        DefinirEsperaImpasse({});
        TAmbienteTeste::TearDown();
    }
    int Modulos() { return dmPrincipal->ExecuteScalar("select count(*) from TbModulo", 0).toInt(); }
    void Inserir(int cd) { dmPrincipal->ExecuteSql("insert into TbModulo (CdModulo, NmModulo) values (:c, 'M')", {cd}); }
    // The server raising an error of that SQLSTATE (the transaction, if any, is aborted).
    static void Falhar(const char* sqlState)
    {
        dmPrincipal->ExecuteSql(QStringLiteral("do $$ begin raise exception 'deadlock detected' using errcode = '%1'; end $$")
                                    .arg(QLatin1String(sqlState)));
    }

    QList<int> esperas;
};

TEST_F(uImpasseTest, AnOwnTransactionRunsWholeAgainAfterADeadlock)
{
    int execucoes = 0;
    RepetirSeImpasse([&] {
        TTransacao t;
        Inserir(++execucoes);
        if (execucoes < 3)
            Falhar("40P01");
        t.Commit();
    });
    EXPECT_EQ(execucoes, 3);
    EXPECT_EQ(Modulos(), 1) << "the two failed runs were rolled back";
    EXPECT_EQ(esperas.size(), 2);
    EXPECT_LT(esperas[0], esperas[1]) << "the pause grows with each run";
    EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());

    // deadlocks to the end: the last one reaches the caller, nothing kept
    execucoes = 10;
    esperas.clear();
    try {
        RepetirSeImpasse([&] {
            TTransacao t;
            Inserir(++execucoes);
            Falhar("40P01");
            t.Commit();
        });
        ADD_FAILURE() << "no failure";
    } catch (const EVexaErro& e) {
        EXPECT_TRUE(e.Impasse());
    }
    EXPECT_EQ(execucoes, 10 + TentativasImpasse);
    EXPECT_EQ(esperas.size(), TentativasImpasse - 1);
    EXPECT_EQ(Modulos(), 1);

    // any other failure: once, unchanged
    execucoes = 20;
    esperas.clear();
    try {
        RepetirSeImpasse([&] {
            ++execucoes;
            Falhar("40001");
        });
        ADD_FAILURE() << "no failure";
    } catch (const EBancoDados& e) {
        EXPECT_EQ(e.SqlState(), "40001");
    }
    EXPECT_EQ(execucoes, 21);
    EXPECT_TRUE(esperas.isEmpty());
}

TEST_F(uImpasseTest, InsideACallersTransactionOnlyTheFailedRunGoesBack)
{
    TTransacao externa;
    Inserir(1);
    int execucoes = 0;
    RepetirSeImpasse([&] {
        TTransacao t(TTransacao::PontoDeSalvamento);
        Inserir(10 + ++execucoes);
        if (execucoes == 1)
            Falhar("40P01");
        t.Commit();
    });
    Inserir(2); // the caller's transaction is still usable
    externa.Commit();
    EXPECT_EQ(execucoes, 2);
    EXPECT_EQ(dmPrincipal->ExecuteScalar("select string_agg(CdModulo::text, ' ' order by CdModulo) from TbModulo", "").toString(),
              "1 2 12");
}

// A deadlock wrapped by a business class's message is still a deadlock for the retry, and
// keeps the database's words as its detail.
TEST_F(uImpasseTest, AWrappedDeadlockKeepsItsSqlStateAndIsRunAgain)
{
    const TEmbrulho embrulho;
    int execucoes = 0;
    RepetirSeImpasse([&] {
        embrulho.Executar([&] {
            TTransacao t;
            Inserir(++execucoes);
            if (execucoes == 1)
                Falhar("40P01");
            t.Commit();
        });
    });
    EXPECT_EQ(execucoes, 2);
    EXPECT_EQ(Modulos(), 1);

    try {
        embrulho.Executar([] { Falhar("40P01"); });
        ADD_FAILURE() << "no failure";
    } catch (const EVexaErro& e) {
        EXPECT_TRUE(e.Impasse());
        EXPECT_TRUE(e.Mensagem().startsWith("[TEmbrulho] Erro ao executar 7: ")) << e.Mensagem().toStdString();
        EXPECT_TRUE(e.Detalhe().contains("deadlock detected")) << e.Detalhe().toStdString();
    }
}
