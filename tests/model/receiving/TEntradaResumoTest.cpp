// The monthly receiving totals (tbEntradaResumoMes) against the plain sum of the lines, after
// each of a table of changes made the ways the receiving work and maintenance make them, and
// after two sessions changing an invoice, its lines and their batches at once.
#include "foundation/data/TdmPrincipal.h"
#include "support/TAmbienteTeste.h"
#include "support/TFixturePainelEntrada.h"
#include "support/TSessaoTeste.h"

[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class TEntradaResumoTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        CriarBanco();
        ExecutarNoServidor(NomeBanco, FixturePainelEntrada);
        CriarDmPrincipal();
    }

    static QString Texto(const QString& sql) { return dmPrincipal->ExecuteScalar(sql, QString()).toString(); }

    // Month, product, units and lines of every non-empty key (its rows summed), in key order. A
    // key whose lines are all gone must also have no units left, so it takes part in the
    // comparison.
    static QString Resumo()
    {
        return Texto(QStringLiteral(
            "select coalesce(string_agg(concat_ws('|', coalesce(dtMes::text, '-'), cdProduto, qtEntrada, qtLinhas), ' ' "
            "order by dtMes nulls first, cdProduto), '') "
            "from (select dtMes, cdProduto, sum(qtEntrada) as qtEntrada, sum(qtLinhas) as qtLinhas "
            "      from tbEntradaResumoMes group by dtMes, cdProduto "
            "      having sum(qtLinhas) <> 0 or sum(qtEntrada) <> 0) R"));
    }
    static QString SomaDasLinhas()
    {
        return Texto(QStringLiteral(
            "select coalesce(string_agg(concat_ws('|', coalesce(m::text, '-'), p, q, n), ' ' order by m nulls first, p), '') "
            "from (select date_trunc('month', E.dtConferencia)::date as m, Lt.cdProduto as p, sum(L.qtEntrada) as q, "
            "             count(*) as n "
            "      from tbEntradaLote L join tbEntrada E on E.cdEntrada = L.cdEntrada "
            "      join tbLote Lt on Lt.cdLote = L.cdLote "
            "      where E.cdEntradaStatus = 2 group by 1, 2) x"));
    }
};

} // namespace

TEST_F(TEntradaResumoTest, TheMonthlyTotalsEqualThePlainSumAfterEveryChange)
{
    ASSERT_FALSE(SomaDasLinhas().isEmpty());
    EXPECT_EQ(Resumo(), SomaDasLinhas()) << "after the fixture's inserts";

    const struct {
        const char* caso;
        const char* sql;
        bool muda; // whether the plain sum changes
    } casos[] = {
        {"a line of a checked invoice", "insert into tbEntradaLote (cdEntrada, cdLote, cdUsuario, qtEntrada) values (1, 41, 2, 7)",
         true},
        {"a line of an open invoice", "insert into tbEntradaLote (cdEntrada, cdLote, cdUsuario, qtEntrada) values (6, 41, 2, 9)",
         false},
        {"several lines in one statement, two on one key",
         "insert into tbEntradaLote (cdEntrada, cdLote, cdUsuario, qtEntrada) values (5, 21, 2, 3), (5, 21, 3, 4), (2, 31, 3, 1)",
         true},
        {"a quantity", "update tbEntradaLote set qtEntrada = 11 where cdEntrada = 3 and cdLote = 11", true},
        {"every quantity at once", "update tbEntradaLote set qtEntrada = qtEntrada + 1", true},
        {"a line to a batch of another product", "update tbEntradaLote set cdLote = 51 where cdEntrada = 1 and cdLote = 41", true},
        {"a line to an invoice of another month", "update tbEntradaLote set cdEntrada = 2 where cdEntrada = 5 and cdUsuario = 3",
         true},
        {"a line to an open invoice", "update tbEntradaLote set cdEntrada = 6 where cdEntrada = 4", true},
        {"a line inserted over an existing one",
         "insert into tbEntradaLote (cdEntrada, cdLote, cdUsuario, qtEntrada) values (3, 21, 2, 40), (3, 21, 1, 1) "
         "on conflict (cdEntrada, cdLote, cdUsuario) do update set qtEntrada = excluded.qtEntrada",
         true},
        {"a deleted line", "delete from tbEntradaLote where cdEntrada = 3 and cdLote = 41", true},
        {"an invoice reopened", "update tbEntrada set cdEntradaStatus = 1 where cdEntrada = 2", true},
        {"an open invoice checked", "update tbEntrada set cdEntradaStatus = 2, dtConferencia = '2024-05-02 10:00' where cdEntrada = 6",
         true},
        {"a checking date moved to another month", "update tbEntrada set dtConferencia = '2024-02-29 23:59' where cdEntrada = 3",
         true},
        {"a checking date within its month", "update tbEntrada set dtConferencia = '2024-02-01 00:00' where cdEntrada = 3", false},
        {"a checked invoice without a checking date", "update tbEntrada set dtConferencia = null where cdEntrada = 5", true},
        {"a change that touches no total", "update tbEntrada set nrNotaFiscal = 'X' where cdEntrada = 1", false},
        {"a batch moved to another product", "update tbLote set cdProduto = 2 where cdLote = 11", true},
        {"a deleted invoice and its lines", "delete from tbEntrada where cdEntrada = 3", true},
        {"every invoice reopened, then checked again",
         "update tbEntrada set cdEntradaStatus = 1; update tbEntrada set cdEntradaStatus = 2 where cdEntrada in (1, 6)", true},
        {"the lines truncated", "truncate tbEntradaLote", true},
    };
    QString antes = SomaDasLinhas();
    for (const auto& c : casos) {
        ExecutarNoServidor(NomeBanco, QString::fromUtf8(c.sql));
        const QString soma = SomaDasLinhas();
        EXPECT_EQ(soma != antes, c.muda) << c.caso;
        EXPECT_EQ(Resumo(), soma) << c.caso;
        antes = soma;
    }
    EXPECT_TRUE(antes.isEmpty()); // the truncation left nothing
}

// Two sessions at once on the open invoice 6 (a confirmed line of batch 11, 50 units), on
// checked invoice 3's line of batch 41 and on the batches themselves, in both orders: the second
// waits for the first and counts under what the first committed.
TEST_F(TEntradaResumoTest, TwoSessionsOnAnInvoiceItsLinesAndTheirBatchesAtOnce)
{
    const char* const confirmacao = "update tbEntrada set cdEntradaStatus = 2, dtConferencia = '2024-03-12 10:00' where cdEntrada = 6";
    const char* const linha = "insert into tbEntradaLote (cdEntrada, cdLote, cdUsuario, qtEntrada) values (6, 41, 2, 9)";
    const struct {
        const char* caso;
        const char* primeira;
        const char* segunda;
    } casos[] = {
        {"a line entered, then the invoice confirmed", linha, confirmacao},
        {"the invoice confirmed, then a line entered", confirmacao, linha},
        {"the invoice confirmed, then the batch of its line given to another product", confirmacao,
         "update tbLote set cdProduto = 2, nmLote = 'L1-2' where cdLote = 11"},
        {"a batch given to another product, then the invoice of a line of it confirmed",
         "update tbLote set cdProduto = 3, nmLote = 'L1-3' where cdLote = 11", confirmacao},
        {"a batch given to another product, then a line of it changed",
         "update tbLote set cdProduto = 2, nmLote = 'L4-2' where cdLote = 41",
         "update tbEntradaLote set qtEntrada = qtEntrada + 1 where cdEntrada = 3 and cdLote = 41"},
        {"a line changed, then its batch given to another product",
         "update tbEntradaLote set qtEntrada = qtEntrada + 1 where cdEntrada = 3 and cdLote = 41",
         "update tbLote set cdProduto = 4, nmLote = 'L4' where cdLote = 41"},
    };
    for (const auto& c : casos) {
        ExecutarNoServidor(NomeBanco, "update tbEntrada set cdEntradaStatus = 1, dtConferencia = null where cdEntrada = 6; "
                                      "delete from tbEntradaLote where cdEntrada = 6 and cdLote = 41");
        const auto r = TSessaoTeste::Intercalar(NomeBanco, QString::fromUtf8(c.primeira), QString::fromUtf8(c.segunda));
        EXPECT_TRUE(r.Esperou) << c.caso << ": the second session did not wait for the first";
        EXPECT_EQ(r.Erro, QString()) << c.caso;
        ASSERT_EQ(Resumo(), SomaDasLinhas()) << c.caso;
    }
}

// Confirmations and lines of invoices of one month and product at once: while one session holds
// its change open, another one's of the same month and product goes through without waiting
// (with a lock timeout it would otherwise hit), and both count.
TEST_F(TEntradaResumoTest, ChangesOfOneMonthAndProductDoNotWaitForEachOther)
{
    // invoice 7, open like 6, with a confirmed line of 6's batch (product 1)
    ExecutarNoServidor(NomeBanco, "insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, cdEntradaTipo, cdFornecedor) "
                                  "values (7, '2024-03-11 09:00', '7007', 1, 1); "
                                  "insert into tbEntradaLote (cdEntrada, cdLote, cdUsuario, qtEntrada) values (7, 11, 1, 30)");
    // each of these counts under March 2024 and product 1
    const char* const abertas[] = {
        "update tbEntrada set cdEntradaStatus = 2, dtConferencia = '2024-03-12 10:00' where cdEntrada = 6",
        "update tbEntradaLote set qtEntrada = qtEntrada + 1 where cdEntrada = 4 and cdLote = 11",
    };
    const char* const outras[] = {
        "set local lock_timeout = '3s'; "
        "update tbEntrada set cdEntradaStatus = 2, dtConferencia = '2024-03-20 10:00' where cdEntrada = 7",
        "set local lock_timeout = '3s'; "
        "insert into tbEntradaLote (cdEntrada, cdLote, cdUsuario, qtEntrada) values (3, 11, 2, 4)",
    };
    for (const char* aberta : abertas) {
        for (const char* outra : outras) {
            const QString antes = SomaDasLinhas();
            const auto r = TSessaoTeste::Intercalar(NomeBanco, QString::fromUtf8(aberta), QString::fromUtf8(outra));
            EXPECT_FALSE(r.Esperou) << aberta << " / " << outra;
            EXPECT_EQ(r.Erro, QString()) << aberta << " / " << outra;
            EXPECT_NE(SomaDasLinhas(), antes) << aberta << " / " << outra;
            ASSERT_EQ(Resumo(), SomaDasLinhas()) << aberta << " / " << outra;
            ExecutarNoServidor(NomeBanco, "update tbEntrada set cdEntradaStatus = 1, dtConferencia = null where cdEntrada in (6, 7); "
                                          "delete from tbEntradaLote where cdEntrada = 3 and cdUsuario = 2 and cdLote = 11; "
                                          "update tbEntradaLote set qtEntrada = 8 where cdEntrada = 4 and cdLote = 11");
        }
    }
}
