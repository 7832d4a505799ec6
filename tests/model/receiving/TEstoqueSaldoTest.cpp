// Balance changes of the five stock areas: each area's rules for an existing and a missing
// row (the waiting and dispatch areas refuse a take they cannot give), the caller's
// transaction, and the zero rows they leave behind.
#include "TEstoqueTeste.h"

#include "foundation/data/TTransacao.h"
#include "foundation/data/TdmPrincipal.h"
#include "model/receiving/TEstoqueCrossDocking.h"
#include "model/receiving/TEstoqueEspera.h"
#include "model/receiving/TEstoqueExpedicao.h"
#include "model/receiving/TEstoqueProducao.h"
#include "model/receiving/TEstoqueSegregado.h"

#include <array>
#include <functional>

namespace {

// One stock area as the tests see it: its table, the key of the row the tests change (batch
// 1; reason 1; address 1), how a row of 10 units is seeded, and its balance change.
struct TArea {
    const char* Nome;
    const char* Tabela;
    const char* Chave;
    const char* Semente;
    std::function<int(int)> Alterar;
};

const std::array<TArea, 5> Areas{{
    {"espera", "tbEstoqueEspera", "cdLote = 1",
     "insert into tbEstoqueEspera (cdLote, qtLote, dtEntrada) values (1, 10, '2020-01-01')",
     [](int q) { return TEstoqueEspera::Salvar(1, q); }},
    {"cross docking", "tbEstoqueCrossDocking", "cdLote = 1", "insert into tbEstoqueCrossDocking values (1, 10)",
     [](int q) { return TEstoqueCrossDocking::Salvar(1, q); }},
    {"segregado", "tbEstoqueSegregado", "cdLote = 1 and cdSegregadoMotivo = 1",
     "insert into tbEstoqueSegregado values (1, 1, 10)", [](int q) { return TEstoqueSegregado::Salvar(1, 1, q); }},
    {"endereço", "tbEstoqueProducao", "cdEndereco = 1 and cdLote = 1",
     "insert into tbEstoqueProducao values (1, 1, 10, '2020-01-01')",
     [](int q) { return TEstoqueProducao::Salvar(1, 1, q); }},
    {"expedição", "tbEstoqueExpedicao", "cdLote = 1", "insert into tbEstoqueExpedicao values (1, 10)",
     [](int q) { return TEstoqueExpedicao::Salvar(1, q); }},
}};

constexpr int SemLinha = 1 << 30;
constexpr int Recusada = -(1 << 30); // refused, naming batch and area: the row stays as it was

} // namespace

class TEstoqueSaldoTest : public TEstoqueTeste {
protected:
    void Limpar()
    {
        Sql("delete from tbEstoqueEspera; delete from tbEstoqueCrossDocking; delete from tbEstoqueSegregado;"
            "delete from tbEstoqueProducao; delete from tbEstoqueExpedicao");
    }
    // The key's balance, SemLinha when it has no row; fails the test when it has two.
    int Saldo(const TArea& a)
    {
        const QString onde = QStringLiteral("from %1 where %2").arg(a.Tabela, a.Chave);
        const qint64 linhas = Numero("select count(*) " + onde);
        EXPECT_LE(linhas, 1) << a.Nome;
        return linhas == 0 ? SemLinha : static_cast<int>(Numero("select qtLote " + onde));
    }
};

TEST_F(TEstoqueSaldoTest, EachAreaKeepsItsRulesForAnExistingAndAMissingRow)
{
    // expected balance per area (espera, cross docking, segregado, endereço, expedição)
    struct Caso {
        bool Existe; // a row of 10 units before the change
        int Mudanca;
        std::array<int, 5> Esperado;
    };
    const Caso casos[] = {
        {true, 5, {15, 15, 15, 15, 15}},
        {true, -3, {7, 7, 7, 7, 7}},
        {true, -10, {SemLinha, SemLinha, SemLinha, SemLinha, SemLinha}}, // taken to exactly zero
        {true, -12, {Recusada, -2, -2, -2, Recusada}},                    // more than the row holds
        {false, 5, {5, 5, 5, 5, 5}},
        {false, -3, {Recusada, -3, -3, -3, Recusada}}, // a take from a missing row
        {false, 0, {SemLinha, SemLinha, SemLinha, SemLinha, SemLinha}},
    };
    for (const Caso& c : casos) {
        for (size_t i = 0; i < Areas.size(); ++i) {
            const TArea& a = Areas[i];
            SCOPED_TRACE(QStringLiteral("%1, linha %2, mudança %3")
                             .arg(a.Nome, c.Existe ? "existente" : "ausente")
                             .arg(c.Mudanca)
                             .toStdString());
            Limpar();
            if (c.Existe)
                Sql(a.Semente);
            if (c.Esperado[i] == Recusada) {
                EXPECT_EQ(Erro([&] { a.Alterar(c.Mudanca); }),
                          QStringLiteral("Estoque insuficiente %1: o Lote L1 (código 1) tem %2 unidade(s) e a retirada pede %3.")
                              .arg(i == 0 ? "na Área de Espera" : "na Expedição")
                              .arg(c.Existe ? 10 : 0)
                              .arg(-c.Mudanca));
                EXPECT_EQ(Saldo(a), c.Existe ? 10 : SemLinha);
                continue;
            }
            const int devolvido = a.Alterar(c.Mudanca);
            EXPECT_EQ(Saldo(a), c.Esperado[i]);
            EXPECT_EQ(devolvido, c.Esperado[i] == SemLinha ? 0 : c.Esperado[i]);
        }
    }
}

TEST_F(TEstoqueSaldoTest, NewRowsTakeTheServerTimeAndExistingOnesKeepTheirs)
{
    TEstoqueEspera::Salvar(2, 4);
    TEstoqueProducao::Salvar(3, 2, 4);
    EXPECT_EQ(Numero("select count(*) from tbEstoqueEspera where cdLote = 2 and abs(extract(epoch from "
                     "dtEntrada - localtimestamp)) < 60"),
              1);
    EXPECT_EQ(Numero("select count(*) from tbEstoqueProducao where cdLote = 2 and abs(extract(epoch from "
                     "dtEntrada - localtimestamp)) < 60"),
              1);
    Sql("update tbEstoqueEspera set dtEntrada = '2020-01-01'");
    TEstoqueEspera::Salvar(2, 6);
    EXPECT_EQ(Valor("select cast(dtEntrada as text) || ' ' || qtLote from tbEstoqueEspera where cdLote = 2"),
              "2020-01-01 00:00:00 10");
}

TEST_F(TEstoqueSaldoTest, SegregatedChangeClearsEveryZeroRowOfTheBatch)
{
    // rows at 0 another module left behind, of this batch and of another one
    Sql("insert into tbEstoqueSegregado values (2, 1, 0), (1500, 1, 7), (1, 2, 0)");
    EXPECT_EQ(TEstoqueSegregado::Salvar(1, 1, 4), 4);
    EXPECT_EQ(Valor("select string_agg(cdLote || '/' || cdSegregadoMotivo || '=' || qtLote, ' ' order by cdLote, "
                    "cdSegregadoMotivo) from tbEstoqueSegregado"),
              "1/1=4 1/1500=7 2/1=0");
}

TEST_F(TEstoqueSaldoTest, ChangesBelongToTheCallersTransaction)
{
    {
        TTransacao transacao; // never committed
        for (const TArea& a : Areas)
            a.Alterar(8);
        EXPECT_EQ(Numero("select count(*) from tbEstoqueEspera"), 1); // visible inside it
    }
    for (const TArea& a : Areas)
        EXPECT_EQ(Saldo(a), SemLinha) << a.Nome;
}

TEST_F(TEstoqueSaldoTest, AChangeThatBreaksAKeyFailsAndChangesNothing)
{
    // an unknown batch, an unknown address, an unknown reason
    EXPECT_FALSE(Erro([] { TEstoqueEspera::Salvar(77, 5); }).isEmpty());
    EXPECT_FALSE(Erro([] { TEstoqueProducao::Salvar(55, 1, 5); }).isEmpty());
    EXPECT_FALSE(Erro([] { TEstoqueSegregado::Salvar(1, 99, 5); }).isEmpty());
    EXPECT_EQ(Numero("select (select count(*) from tbEstoqueEspera) + (select count(*) from tbEstoqueProducao)"
                     " + (select count(*) from tbEstoqueSegregado)"),
              0);
}
