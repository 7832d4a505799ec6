// The receiving totals per pair of entry and checking days (tbEntradaResumoDia) against the
// plain sums of the invoices' totals, after each of a table of changes made the ways the
// receiving work and maintenance make them, and after two sessions changing one invoice at
// once (a confirmation against a package saved or a line changed, in both orders); two
// confirmations of invoices of the same day that do not wait for each other; and the efficiency per day they feed against the
// efficiency summed from every invoice, over periods whose first and last days cut pairs.
#include "foundation/data/TdmPrincipal.h"
#include "support/TAmbienteTeste.h"
#include "support/TFixturePainelEntrada.h"
#include "support/TSessaoTeste.h"

[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The efficiency per day as it was summed from every invoice of the period.
const char* const EficienciaReferencia = R"(
create function EficienciaSomada(pInicio timestamp, pFim timestamp)
returns table (Dia date, qtUnidades bigint, qtUnidadesConferidas bigint, QtNotas bigint,
               QtNotasConferidas bigint, QtCaixa bigint, QtCaixaConferidas bigint)
language sql stable
as $$
  with Dias as (
    select generate_series(pInicio::date, pFim::date, interval '1 day')::date as Dia
  ), Notas as (
    select E.dtEntrada::date as dtEntrada, E.dtConferencia::date as dtConferencia, count(*) as QtNotas,
           sum(R.qtNotaFiscal) as qtUnidades, sum(R.QtCaixa) as QtCaixa
    from tbEntrada E
    join tbEntradaResumo R on R.cdEntrada = E.cdEntrada
    where E.dtEntrada between pInicio and pFim or E.dtConferencia between pInicio and pFim
    group by E.dtEntrada::date, E.dtConferencia::date
  ), Pares as (
    select D.Dia, N.* from Dias D join Notas N on N.dtEntrada = D.Dia
    union all
    select D.Dia, N.* from Dias D join Notas N on N.dtConferencia = D.Dia and N.dtConferencia <> N.dtEntrada
  )
  select D.Dia, coalesce(sum(P.qtUnidades), 0)::bigint,
         coalesce(sum(case when P.dtConferencia = D.Dia then P.qtUnidades else 0 end), 0)::bigint,
         coalesce(sum(P.QtNotas), 0)::bigint,
         coalesce(sum(case when P.dtConferencia <= D.Dia then P.QtNotas else 0 end), 0)::bigint,
         coalesce(sum(P.QtCaixa), 0)::bigint,
         coalesce(sum(case when P.dtConferencia <= D.Dia then P.QtCaixa else 0 end), 0)::bigint
  from Dias D left join Pares P on P.Dia = D.Dia
  group by D.Dia
$$;
)";

class TEntradaResumoDiaTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        CriarBanco();
        ExecutarNoServidor(NomeBanco, FixturePainelEntrada);
        CriarDmPrincipal();
    }

    static QString Texto(const QString& sql) { return dmPrincipal->ExecuteScalar(sql, QString()).toString(); }
    void Sql(const QString& sql) const { ExecutarNoServidor(NomeBanco, sql); }

    static QString Mantido()
    {
        return Texto(QStringLiteral(
            "select coalesce(string_agg(concat_ws('|', dtEntrada, coalesce(dtConferencia::text, '-'), QtNotas, qtUnidades, "
            "QtCaixa), ' ' order by dtEntrada, dtConferencia nulls first), '') "
            "from (select dtEntrada, dtConferencia, sum(QtNotas) as QtNotas, sum(qtUnidades) as qtUnidades, "
            "             sum(QtCaixa) as QtCaixa "
            "      from tbEntradaResumoDia group by dtEntrada, dtConferencia having sum(QtNotas) <> 0) D"));
    }
    static QString Somado()
    {
        return Texto(QStringLiteral(
            "select coalesce(string_agg(concat_ws('|', e, coalesce(c::text, '-'), n, q, x), ' ' "
            "order by e, c nulls first), '') "
            "from (select e, c, count(*) as n, sum(q) as q, sum(x) as x "
            "      from (select E.dtEntrada::date as e, E.dtConferencia::date as c, sum(P.qtNotaFiscal) as q, "
            "                   sum(EntradaResumoCaixas(P.qtNotaFiscal, Prd.Embalagem)) as x "
            "            from tbEntrada E join tbEntradaProduto P using (cdEntrada) "
            "            join tbProduto Prd on Prd.cdProduto = P.cdProduto "
            "            group by E.cdEntrada) I "
            "      group by e, c) K"));
    }
    // The kept per-invoice totals (tbEntradaResumo) against their lines.
    static QString NotasMantidas()
    {
        return Texto(QStringLiteral(
            "select coalesce(string_agg(concat_ws('|', cdEntrada, qtLinhas, qtNotaFiscal, QtCaixa, dtEntrada, "
            "coalesce(dtConferencia::text, '-')), ' ' order by cdEntrada), '') from tbEntradaResumo"));
    }
    static QString NotasSomadas()
    {
        return Texto(QStringLiteral(
            "select coalesce(string_agg(concat_ws('|', cdEntrada, n, q, x, e, coalesce(c::text, '-')), ' ' order by cdEntrada), '') "
            "from (select E.cdEntrada, count(*) as n, sum(P.qtNotaFiscal) as q, "
            "             sum(EntradaResumoCaixas(P.qtNotaFiscal, Prd.Embalagem)) as x, E.dtEntrada::date as e, "
            "             E.dtConferencia::date as c "
            "      from tbEntrada E join tbEntradaProduto P using (cdEntrada) "
            "      join tbProduto Prd on Prd.cdProduto = P.cdProduto group by E.cdEntrada) I"));
    }
};

// A confirmation as it reaches the totals: the invoice's status and checking moment.
const char* const Confirmacao = "update tbEntrada set cdEntradaStatus = 2, dtConferencia = '2024-03-12 10:00' where cdEntrada = 6";

} // namespace

TEST_F(TEntradaResumoDiaTest, ThePairTotalsEqualThePlainSumsAfterEveryChange)
{
    ASSERT_EQ(Mantido(), Somado()) << "after the fixture";
    ASSERT_TRUE(Somado().startsWith("2023-03-10|2023-03-15|1|5|")) << qPrintable(Somado());

    const struct {
        const char* caso;
        const char* sql;
    } casos[] = {
        {"a product line of an invoice", "insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal) values (1, 2, 12)"},
        {"lines of a new invoice", "insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, cdEntradaTipo, cdFornecedor) "
                                   "values (7, '2024-03-31 23:59:59.500', '7007', 1, 1); "
                                   "insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal) values (7, 1, 3), (7, 4, 1)"},
        {"quantities changed", "update tbEntradaProduto set qtNotaFiscal = qtNotaFiscal * 2 where cdEntrada in (2, 3)"},
        {"a product's package changed", "update tbProduto set Embalagem = 4 where cdProduto = 1"},
        {"an invoice checked", "update tbEntrada set dtConferencia = '2024-04-01 00:00', cdEntradaStatus = 2 where cdEntrada = 7"},
        {"a checking moved within its day", "update tbEntrada set dtConferencia = '2024-04-01 23:00' where cdEntrada = 7"},
        {"an invoice entered on another day", "update tbEntrada set dtEntrada = '2024-02-28 10:00' where cdEntrada = 3"},
        {"a checking undone", "update tbEntrada set dtConferencia = null where cdEntrada = 5"},
        {"the last line of an invoice deleted", "delete from tbEntradaProduto where cdEntrada = 1"},
        {"a line moved to another invoice", "update tbEntradaProduto set cdEntrada = 5 where cdEntrada = 6 and cdProduto = 2"},
        {"a deleted invoice and its lines", "delete from tbEntrada where cdEntrada = 2"},
        {"the lines truncated", "truncate tbEntradaProduto cascade"},
        {"a line after the truncation", "insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal) values (5, 1, 9)"},
    };
    for (const auto& c : casos) {
        Sql(QString::fromUtf8(c.sql));
        ASSERT_EQ(Mantido(), Somado()) << c.caso;
    }
}

// The receiving totals at their three levels (checked units per month, per invoice, per pair of
// days) follow the statements on their rows through one statement trigger and one truncation
// trigger shared by all of them: after each of a table of statements on the confirmed lines,
// the product lines and the invoices (rows an update leaves as the totals read them, lines
// swapped within a statement, the truncations of each table), every level equals its recount.
TEST_F(TEntradaResumoDiaTest, EveryReceivingTotalFollowsItsRowsThroughTheSharedTriggers)
{
    // the triggers on the rows under these totals, other than the shared ones
    const QString outros = Texto(QStringLiteral(
        "select coalesce(string_agg(T.tgrelid::regclass || '.' || T.tgname || ' ' || T.tgfoid::regproc, ', ' "
        "order by T.tgrelid::regclass::text, T.tgname), '') "
        "from pg_trigger T "
        "where not T.tgisinternal "
        "  and T.tgrelid in ('tbEntradaLote'::regclass, 'tbEntradaProduto'::regclass, 'tbEntradaResumo'::regclass) "
        "  and T.tgname ilike 'trEntrada%' "
        "  and T.tgfoid not in ('trResumoLinhas'::regproc, 'trResumoRecontar'::regproc)"));
    EXPECT_EQ(outros, "");

    const auto mesesMantidos = [] {
        return Texto(QStringLiteral(
            "select coalesce(string_agg(concat_ws('|', coalesce(dtMes::text, '-'), cdProduto, qtEntrada, qtLinhas), ' ' "
            "order by dtMes nulls first, cdProduto), '') "
            "from (select dtMes, cdProduto, sum(qtEntrada) as qtEntrada, sum(qtLinhas) as qtLinhas "
            "      from tbEntradaResumoMes group by dtMes, cdProduto having sum(qtLinhas) <> 0) M"));
    };
    const auto mesesSomados = [] {
        return Texto(QStringLiteral(
            "select coalesce(string_agg(concat_ws('|', coalesce(m::text, '-'), p, q, n), ' ' order by m nulls first, p), '') "
            "from (select date_trunc('month', E.dtConferencia)::date as m, Lt.cdProduto as p, sum(L.qtEntrada) as q, "
            "             count(*) as n "
            "      from tbEntradaLote L join tbEntrada E using (cdEntrada) join tbLote Lt using (cdLote) "
            "      where E.cdEntradaStatus = 2 group by 1, 2) M"));
    };
    Sql("update tbProduto set Embalagem = 3 where cdProduto in (1, 2)");
    ASSERT_FALSE(mesesSomados().isEmpty());
    ASSERT_FALSE(NotasSomadas().isEmpty());
    const struct {
        const char* caso;
        const char* sql;
    } casos[] = {
        {"product lines updated to what they were", "update tbEntradaProduto set qtNotaFiscal = qtNotaFiscal where cdEntrada = 3"},
        {"two product lines' quantities swapped in one statement",
         "update tbEntradaProduto set qtNotaFiscal = 100 - qtNotaFiscal where cdEntrada = 6"},
        {"product lines of two invoices in one statement",
         "insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal) values (1, 2, 8), (4, 5, 9)"},
        {"product lines changed in a column the totals do not read",
         "update tbEntradaProduto set qtSegregada = qtSegregada + 1 where cdEntrada = 3"},
        {"confirmed lines updated to what they were", "update tbEntradaLote set qtEntrada = qtEntrada where cdEntrada = 3"},
        {"confirmed lines added, one for each of two invoices",
         "insert into tbEntradaLote (cdEntrada, cdLote, cdUsuario, qtEntrada) values (3, 11, 3, 4), (5, 21, 2, 6)"},
        {"confirmed lines given to another batch", "update tbEntradaLote set cdLote = 41 where cdEntrada = 5"},
        {"confirmed lines deleted", "delete from tbEntradaLote where cdEntrada = 3 and cdUsuario = 2"},
        {"product lines deleted", "delete from tbEntradaProduto where cdEntrada = 2"},
        {"the confirmed lines truncated", "truncate tbEntradaLote"},
        {"a confirmed line after the truncation",
         "insert into tbEntradaLote (cdEntrada, cdLote, cdUsuario, qtEntrada) values (4, 51, 1, 2)"},
        {"the product lines truncated", "truncate tbEntradaProduto cascade"},
        {"a product line after the truncation",
         "insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal) values (4, 1, 7), (5, 2, 11)"},
        {"the invoices truncated", "truncate tbEntrada cascade"},
    };
    for (const auto& c : casos) {
        Sql(QString::fromUtf8(c.sql));
        ASSERT_EQ(mesesMantidos(), mesesSomados()) << c.caso;
        ASSERT_EQ(NotasMantidas(), NotasSomadas()) << c.caso;
        ASSERT_EQ(Mantido(), Somado()) << c.caso;
    }
}

TEST_F(TEntradaResumoDiaTest, TheEfficiencyPerDayEqualsTheOneSummedFromEveryInvoice)
{
    Sql(EficienciaReferencia);
    // an invoice after the last full second of a day, one checked on the first day of a period
    Sql("insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, dtConferencia, cdEntradaTipo, cdEntradaStatus, "
        "cdFornecedor) values (7, '2024-03-31 23:59:59.500', '7007', '2024-04-02 08:00', 1, 2, 1), "
        "(8, '2024-02-20 10:00', '8008', '2024-03-01 07:00', 1, 2, 1); "
        "insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal) values (7, 1, 3), (8, 2, 11)");
    const char* const periodos[][2] = {
        {"2024-03-01 00:00:00", "2024-03-31 23:59:59"}, {"2024-01-01 00:00:00", "2024-12-31 23:59:59"},
        {"2024-03-04 08:30:00", "2024-04-01 12:00:00"}, {"2024-03-31 00:00:00", "2024-03-31 23:59:59"},
        {"2024-03-31 16:00:00", "2024-04-01 09:00:00"}, {"2024-03-31 00:00:00", "2024-04-01 23:59:59"},
        {"2023-01-01 00:00:00", "2024-12-31 23:59:59"}, {"2024-03-01 07:30:00", "2024-03-04 08:59:59"},
    };
    for (const auto& p : periodos) {
        const QString de = QString::fromLatin1(p[0]), ate = QString::fromLatin1(p[1]);
        const QString linhas = QStringLiteral("select coalesce(string_agg(concat_ws('|', E.*), ' ' order by E.Dia), '') from %1('%2', '%3') E");
        const QString somado = Texto(linhas.arg("EficienciaSomada", de, ate));
        EXPECT_FALSE(somado.isEmpty());
        EXPECT_EQ(Texto(linhas.arg("EficienciaEntradaPorDia", de, ate)), somado) << p[0] << " " << p[1];
    }
}

// Two sessions on one open invoice (6: product 1 x 80, product 2 x 20, entered 2024-03-10), in
// both orders: the second waits for the first and counts what the first committed.
TEST_F(TEntradaResumoDiaTest, TwoSessionsOnOneInvoiceAtOnce)
{
    const struct {
        const char* caso;
        const char* primeira;
        const char* segunda;
    } casos[] = {
        {"a package saved, then the confirmation", "update tbProduto set Embalagem = 7 where cdProduto = 1", Confirmacao},
        {"the confirmation, then a package saved", Confirmacao, "update tbProduto set Embalagem = 6 where cdProduto = 2"},
        {"a line's units changed, then the confirmation",
         "update tbEntradaProduto set qtNotaFiscal = 90 where cdEntrada = 6 and cdProduto = 1", Confirmacao},
        {"the confirmation, then a line's units changed", Confirmacao,
         "update tbEntradaProduto set qtNotaFiscal = 30 where cdEntrada = 6 and cdProduto = 2"},
        {"the lines of a new invoice, then their product's package saved",
         "insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, cdEntradaTipo, cdFornecedor) "
         "values (8, '2024-03-10 11:00', '8008', 1, 1); "
         "insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal) values (8, 4, 40)",
         "update tbProduto set Embalagem = 3 where cdProduto = 4"},
        {"a package saved, then the lines of a new invoice of that product",
         "update tbProduto set Embalagem = 9 where cdProduto = 5",
         "insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, cdEntradaTipo, cdFornecedor) "
         "values (9, '2024-03-10 12:00', '9009', 1, 1); "
         "insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal) values (9, 5, 50)"},
    };
    for (const auto& c : casos) {
        Sql("update tbEntrada set cdEntradaStatus = 1, dtConferencia = null where cdEntrada = 6");
        const auto r = TSessaoTeste::Intercalar(NomeBanco, QString::fromUtf8(c.primeira), QString::fromUtf8(c.segunda));
        EXPECT_TRUE(r.Esperou) << c.caso << ": the second session did not wait for the first";
        EXPECT_EQ(r.Erro, QString()) << c.caso;
        ASSERT_EQ(NotasMantidas(), NotasSomadas()) << c.caso;
        ASSERT_EQ(Mantido(), Somado()) << c.caso;
    }
}

// While one session holds a change to an open invoice of a day, the confirmation of another
// invoice of that day, a new invoice of that day and a change of another invoice's lines go
// through without waiting for it.
TEST_F(TEntradaResumoDiaTest, InvoicesOfOneDayDoNotWaitForEachOther)
{
    Sql("insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, cdEntradaTipo, cdFornecedor) values "
        "(7, '2024-03-10 14:00', '7007', 1, 1); "
        "insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal) values (7, 3, 12), (7, 4, 8)");
    const char* const abertas[] = {
        "update tbEntradaProduto set qtNotaFiscal = qtNotaFiscal + 1 where cdEntrada = 6 and cdProduto = 1",
        "update tbEntrada set cdEntradaStatus = 2, dtConferencia = '2024-03-11 08:00' where cdEntrada = 6",
    };
    const char* const outras[] = {
        "set local lock_timeout = '3s'; "
        "update tbEntrada set cdEntradaStatus = 2, dtConferencia = '2024-03-11 09:00' where cdEntrada = 7",
        "set local lock_timeout = '3s'; "
        "insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, cdEntradaTipo, cdFornecedor) "
        "values (10, '2024-03-10 16:00', '1010', 1, 1); "
        "insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal) values (10, 3, 5)",
        "set local lock_timeout = '3s'; update tbEntradaProduto set qtNotaFiscal = 13 where cdEntrada = 7 and cdProduto = 3",
    };
    for (const char* aberta : abertas) {
        for (const char* outra : outras) {
            const auto r = TSessaoTeste::Intercalar(NomeBanco, QString::fromUtf8(aberta), QString::fromUtf8(outra));
            EXPECT_FALSE(r.Esperou) << aberta << " / " << outra;
            EXPECT_EQ(r.Erro, QString()) << aberta << " / " << outra;
            ASSERT_EQ(Mantido(), Somado()) << aberta << " / " << outra;
            Sql("update tbEntrada set cdEntradaStatus = 1, dtConferencia = null where cdEntrada in (6, 7); "
                "delete from tbEntrada where cdEntrada = 10");
        }
    }
}

// A recount while a writer holds open a fold of the key it recounts (its delta and the committed
// rows of the key in one new row, the old rows locked): the recount waits for the writer and
// counts each invoice and line once. It used to delete what it saw, wait for the fold's locked
// rows, find them gone and keep the fold's new row beside its own count: the key twice over.
// For the pairs of days (a line of an open invoice changed) and the months (a confirmation).
TEST_F(TEntradaResumoDiaTest, ARecountWhileAWriterHoldsAFoldOpenCountsEachKeyOnce)
{
    const QString meses = QStringLiteral(
        "select coalesce(string_agg(concat_ws('|', coalesce(m::text, '-'), p, q, n), ' ' order by m, p), '') from (%1) K");
    const QString mesesMantidos = meses.arg(
        "select dtMes as m, cdProduto as p, sum(qtEntrada) as q, sum(qtLinhas) as n from tbEntradaResumoMes "
        "group by dtMes, cdProduto having sum(qtLinhas) <> 0");
    const QString mesesSomados = meses.arg(
        "select date_trunc('month', E.dtConferencia)::date as m, Lt.cdProduto as p, sum(L.qtEntrada) as q, count(*) as n "
        "from tbEntradaLote L join tbEntrada E using (cdEntrada) join tbLote Lt using (cdLote) "
        "where E.cdEntradaStatus = 2 group by 1, 2");
    const struct {
        const char* Caso;
        const char* Escritor;
        const char* Recontagem;
    } casos[] = {
        {"a pair of days",
         "update tbEntradaProduto set qtNotaFiscal = 90 where cdEntrada = 6 and cdProduto = 1; "
         "select EntradaResumoDiaDobrar(array['2024-03-10']::date[], array[null]::date[])",
         "select EntradaResumoDiaRecalcular()"},
        {"a month and product",
         "update tbEntrada set cdEntradaStatus = 2, dtConferencia = '2024-03-12 10:00' where cdEntrada = 6; "
         "select EntradaResumoMesDobrar(array['2024-03-01']::date[], array[1]::bigint[])",
         "select EntradaResumoRecalcular()"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Caso);
        const auto r = TSessaoTeste::Intercalar(NomeBanco, QString::fromUtf8(c.Escritor), QString::fromUtf8(c.Recontagem));
        EXPECT_TRUE(r.Esperou) << "the recount did not wait for the writer";
        EXPECT_EQ(r.Erro, QString());
        EXPECT_EQ(Mantido().toStdString(), Somado().toStdString());
        EXPECT_EQ(Texto(mesesMantidos).toStdString(), Texto(mesesSomados).toStdString());
    }
    EXPECT_EQ(Texto("select sum(qtUnidades)::text from tbEntradaResumoDia where dtEntrada = '2024-03-10'"), "110");
    EXPECT_EQ(Texto("select sum(qtEntrada)::text from tbEntradaResumoMes where dtMes = '2024-03-01' and cdProduto = 1"),
              "78");
}
