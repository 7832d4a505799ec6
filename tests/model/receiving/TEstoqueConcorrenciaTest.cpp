// Eight workstations moving the same few batches at once, each change through the stock
// classes on a session of its own (separate processes): every balance ends at its start plus
// the sum of the changes applied to it, and no key ever has two rows.
#include "TEstoqueTeste.h"

#include <map>

class TEstoqueConcorrenciaTest : public TEstoqueTeste {};

TEST_F(TEstoqueConcorrenciaTest, EightSessionsLoseNoChangeAndCreateNoSecondRow)
{
    // seeded keys (large enough that no take meets a missing row) and keys that start missing
    // and only receive positive changes, so that sessions race to create their row
    const long long Inicial = 1000000;
    Sql("insert into tbLote values (5, 100, 'L5', null, null), (6, 200, 'L6', null, null);"
        "insert into tbEstoqueEspera values (1, 1000000, localtimestamp), (2, 1000000, localtimestamp);"
        "insert into tbEstoqueCrossDocking values (1, 1000000), (2, 1000000);"
        "insert into tbEstoqueSegregado values (1, 1, 1000000), (2, 1, 1000000), (1, 2, 1000000);"
        "insert into tbEstoqueProducao values (1, 1, 1000000, localtimestamp), (3, 1, 1000000, localtimestamp),"
        "  (1, 2, 1000000, localtimestamp);"
        "insert into tbEstoqueExpedicao values (1, 1000000), (2, 1000000)");
    const QStringList semeadas = {"E:1", "E:2", "C:1", "C:2", "S:1:1", "S:1:2", "S:2:1", "P:1:1", "P:3:1", "P:1:2",
                                  "X:1", "X:2"};
    const QStringList novas = {"E:5+", "C:5+", "S:5:1+", "P:3:5+", "X:6+"};

    const std::map<QString, long long> somas = RodarSessoes(8, "classes", 400, semeadas + novas);
    ASSERT_EQ(somas.size(), static_cast<size_t>(semeadas.size() + novas.size()));

    // every key: one row holding its start plus every change applied to it
    int mudancas = 0;
    for (const auto& [chave, soma] : somas) {
        SCOPED_TRACE(chave.toStdString());
        const long long esperado = (semeadas.contains(chave) ? Inicial : 0) + soma;
        EXPECT_EQ(Numero("select count(*) from " + LinhaDaChave(chave)), 1);
        EXPECT_EQ(Numero("select qtLote from " + LinhaDaChave(chave)), esperado);
        mudancas += soma != 0;
    }
    EXPECT_GT(mudancas, 10); // the sessions did move stock
    EXPECT_EQ(Numero("select (select count(*) from (select 1 from tbEstoqueEspera group by cdLote having count(*) > 1) a)"
                     " + (select count(*) from (select 1 from tbEstoqueCrossDocking group by cdLote having count(*) > 1) b)"
                     " + (select count(*) from (select 1 from tbEstoqueSegregado group by cdLote, cdSegregadoMotivo "
                     "having count(*) > 1) c)"
                     " + (select count(*) from (select 1 from tbEstoqueProducao group by cdEndereco, cdLote "
                     "having count(*) > 1) d)"
                     " + (select count(*) from (select 1 from tbEstoqueExpedicao group by cdLote having count(*) > 1) e)"),
              0);
}

// Eight workstations saving internal movements between the areas of the same two batches at
// once (TMovimentacao::Salvar, each its own transaction): every balance ends at its start plus
// what was moved into it less what was moved out, and every movement is recorded.
TEST_F(TEstoqueConcorrenciaTest, EightSessionsSavingMovementsKeepEveryBalanceExact)
{
    const long long Inicial = 1000000;
    Sql("insert into tbEstoqueEspera values (1, 1000000, localtimestamp), (2, 1000000, localtimestamp);"
        "insert into tbEstoqueCrossDocking values (1, 1000000);"
        "insert into tbEstoqueProducao values (1, 1, 1000000, localtimestamp), (3, 1, 1000000, localtimestamp),"
        "  (2, 2, 1000000, localtimestamp);"
        "insert into tbEstoqueExpedicao values (1, 1000000), (2, 1000000)");
    const QStringList chaves = {"E:1", "C:1", "P:1:1", "P:3:1", "X:1", "E:2", "P:2:2", "X:2"};
    const int porSessao = 150;

    const std::map<QString, long long> somas = RodarSessoes(8, "movimentos", porSessao, chaves);
    ASSERT_EQ(somas.size(), static_cast<size_t>(chaves.size()));
    long long total = 0;
    for (const auto& [chave, soma] : somas) {
        SCOPED_TRACE(chave.toStdString());
        EXPECT_EQ(Numero("select count(*) from " + LinhaDaChave(chave)), 1);
        EXPECT_EQ(Numero("select qtLote from " + LinhaDaChave(chave)), Inicial + soma);
        total += soma;
    }
    EXPECT_EQ(total, 0); // what left one area entered another
    EXPECT_EQ(Numero("select count(*) from tbMovimentacao where cdMovimentacaoTipo = 2"), 8 * porSessao);
    // the rows the waiting area took part in name its address
    EXPECT_EQ(Numero("select count(*) from tbMovimentacao where Origem like 'E:%' and cdEnderecoOrigem <> 999999"), 0);
}
