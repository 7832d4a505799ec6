// Deadlocks run again: the server's deadlock (SQLSTATE 40P01) of an operation is retried a few
// times, whole, by the operation that owns its transaction; inside a caller's transaction it
// goes up at once (from a savepoint: the caller's work stays and its transaction stays usable)
// for the owner to run again; any other failure, and the last deadlock, reach the caller
// unchanged, with their SQLSTATE through the wrappers; a deadlock retried into success logs no
// ERROR line.
#include "foundation/data/EBancoDados.h"
#include "foundation/entity/TPadrao.h"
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

// Inside a caller's transaction the other session waits for a lock the caller took before the
// run: running it again there would deadlock once more. Each case is one operation inside the
// caller's transaction; the deadlock reaches the caller after one run, with no pause, the run
// undone and the caller's transaction usable; any other failure too, and a run that goes
// through is kept.
TEST_F(uImpasseTest, InsideACallersTransactionTheDeadlockGoesStraightToTheCaller)
{
    const struct {
        const char* Nome;
        const char* SqlState; // "" = the run goes through
        const char* Modulos;  // kept once the caller commits
    } casos[] = {
        {"a deadlock", "40P01", "1 2"},
        {"another failure", "23505", "1 2"},
        {"no failure", "", "1 2 11"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        dmPrincipal->ExecuteSql("delete from TbModulo");
        esperas.clear();
        int execucoes = 0;
        QString falha;
        {
            TTransacao externa;
            Inserir(1);
            try {
                RepetirSeImpasse([&] {
                    Inserir(10 + ++execucoes);
                    if (*caso.SqlState)
                        Falhar(caso.SqlState);
                });
            } catch (const EBancoDados& e) {
                falha = e.SqlState();
            }
            Inserir(2); // the caller's transaction is still usable
            externa.Commit();
        }
        EXPECT_EQ(execucoes, 1);
        EXPECT_EQ(falha, QString::fromLatin1(caso.SqlState));
        EXPECT_TRUE(esperas.isEmpty());
        EXPECT_EQ(dmPrincipal->ExecuteScalar("select string_agg(CdModulo::text, ' ' order by CdModulo) from TbModulo", "")
                      .toString(),
                  caso.Modulos);
    }
}

// The owner of the transaction runs the whole of it again: an operation of its own that
// deadlocked inside it is run once per run of the owner, and the owner's work is kept once.
// While a run will be started again, the failure's ERROR lines (a wrapper logging the deadlock
// on its way up) are written as WARN: a deadlock retried into success leaves no ERROR line; the
// last run's deadlock, which reaches the user, is logged at ERROR.
TEST_F(uImpasseTest, TheTransactionsOwnerRunsItAgainAndOnlyTheLastFailureIsAnError)
{
    const TEmbrulho embrulho;
    const struct {
        const char* Nome;
        int Impasses;   // runs of the inner operation that deadlock
        int Execucoes;  // runs of the owner
        bool Chega;     // the deadlock reaches the caller
        int Erros;      // ERROR lines of the wrapper
    } casos[] = {
        {"one deadlock, then through", 1, 2, false, 0},
        {"two deadlocks, then through", 2, 3, false, 0},
        {"a deadlock every run", 100, TentativasImpasse, true, 1},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        dmPrincipal->ExecuteSql("delete from TbModulo");
        const int errosAntes = static_cast<int>(LerLog().count("[ERROR] [TEmbrulho]"));
        int execucoes = 0;
        int internas = 0;
        bool chegou = false;
        try {
            RepetirSeImpasse([&] {
                TTransacao t;
                Inserir(++execucoes);
                RepetirSeImpasse([&] {
                    embrulho.Executar([&] {
                        Inserir(100 + execucoes);
                        if (++internas <= caso.Impasses)
                            Falhar("40P01");
                    });
                });
                t.Commit();
            });
        } catch (const EVexaErro& e) {
            chegou = e.Impasse();
        }
        EXPECT_EQ(execucoes, caso.Execucoes);
        EXPECT_EQ(internas, caso.Execucoes) << "the inner operation ran once per run of its owner";
        EXPECT_EQ(chegou, caso.Chega);
        EXPECT_EQ(Modulos(), caso.Chega ? 0 : 2);
        EXPECT_EQ(static_cast<int>(LerLog().count("[ERROR] [TEmbrulho]")) - errosAntes, caso.Erros);
        EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
    }
    EXPECT_TRUE(LerLog().contains("[WARN] [TEmbrulho] Erro ao executar 7: "));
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
