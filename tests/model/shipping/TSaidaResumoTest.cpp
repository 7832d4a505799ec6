// The outbound totals kept by triggers (tbSaidaResumo, tbSaidaResumoItem, tbSaidaVolumeResumo,
// tbSaidaResumoConferencia, and per sector tbSaidaResumoSetor) against the plain sums of the
// rows under them, after each of a table of changes made the ways the outbound work and
// maintenance make them, after the rebuild, and after two sessions working at once.
#include "foundation/data/TdmPrincipal.h"
#include "support/TAmbienteTeste.h"
#include "support/TSessaoTeste.h"
#include "support/uRecontagemTotais.h"

#include <QCoreApplication>
#include <QProcess>

#include <map>
#include <memory>
#include <string>
#include <vector>


// Lets googletest print a QString in a failed assertion as quoted text instead of raw bytes, so
// the two compared totals can be read side by side.
[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// Prints a QStringList with one entry per indented line, so a long list of rows in a failure
// message stays readable.
[[maybe_unused]] static void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "\n    " << l.join(QStringLiteral("\n    ")).toStdString();
}

namespace {

// Sectors, products 10, 20, 30 (30 without an address) with batches 110, 111 (product 10),
// 120, 130; users 1 to 3; one client on a route; orders 1 (the 3rd), 2 (the 3rd) and 3 (the
// 4th) with items, volumes of every stage, product and batch lines, history rows of the
// checking (some of a volume never processed) and checking errors.
const char* const Fixture = R"(
insert into tbEnderecoSetor (cdEnderecoSetor, nmEnderecoSetor, cdProdutoControle) values (1, 'Genéricos', 1);
insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoSetor, cdEnderecoTipo) values
  (1, '010101001', 1, 1), (2, '010101002', 1, 1);
insert into tbProduto (cdProduto, nmProduto, cdEndereco, Volume, Peso) values
  (10, 'DIPIRONA', 1, 300, 120), (20, 'SHAMPOO', 2, 900, 450), (30, 'AVULSO', null, null, 75);
insert into tbLote (cdLote, cdProduto, nmLote) values (110, 10, 'L10'), (111, 10, 'L11'), (120, 20, 'L20'), (130, 30, 'L30');
insert into tbUsuarioPerfil (cdPerfil, nmPerfil) values (1, 'Conferentes');
insert into tbUsuario (cdUsuario, nmUsuario, Senha, cdPerfil, cdUsuarioStatus) values
  (1, 'Ana', 'x', 1, 1), (2, 'Bruno', 'x', 1, 1), (3, 'Carla', 'x', 1, 1);
insert into tbCaixaTipo (cdCaixaTipo, nmCaixaTipo) values (1, 'Caixa Plástica');
insert into tbRota (cdRota, nmRota, cdRotaStatus) values (1, 'NORTE', 1);
insert into tbCliente (cdCliente, nmCliente, cdRota) values (1, 'FARMÁCIA UM', 1);
insert into tbSaidaVolumeErroTipo (cdErroTipo, nmErroTipo) values (1, 'Produto trocado');
insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) values
  (1, '2025-03-03', 1, 3, 1), (2, '2025-03-03', 1, 4, 1), (3, '2025-03-04', 1, 1, 1);
insert into tbSaidaProduto (cdSaida, cdProduto, qtSolicitada) values
  (1, 10, 12), (1, 20, 5), (1, 30, 2), (2, 10, 8), (2, 20, 3), (3, 20, 1);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (11, 1, 1, 1, 4), (12, 1, 2, 0, 6), (13, 1, 3, 1, 11), (21, 2, 1, 1, 7), (22, 2, 2, 1, 102), (31, 3, 1, 1, 1);
insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida, qtEmbalagem) values
  (11, 10, 6, 6, 1), (11, 30, 2, 0, 1), (12, 10, 6, 5, 3), (12, 20, 5, 5, 1), (13, 20, 1, 1, 1), (21, 10, 8, 8, 6),
  (22, 20, 3, 2, 0), (31, 20, 1, 1, 1);
insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida) values
  (11, 110, 4, 1, 4, 4), (11, 111, 4, 1, 2, 2), (12, 110, 4, 1, 6, 5), (12, 120, 4, 2, 5, 5), (13, 120, 4, 2, 1, 0),
  (21, 110, 4, 1, 8, 8), (22, 120, 4, 2, 3, 2), (22, 120, 4, 2, 1, 0);
insert into tbSaidaVolumeHistorico (cdVolume, cdVolumeStatus, cdUsuario, DataHora) values
  (11, 1, 1, '2025-03-03 05:00'), (11, 2, 1, '2025-03-03 05:02'), (12, 1, 1, '2025-03-03 05:00'),
  (12, 5, 2, '2025-03-03 09:00'), (12, 6, 2, '2025-03-03 09:07'), (21, 5, 3, '2025-03-03 10:00'),
  (21, 6, 3, '2025-03-03 10:04'), (22, 5, 2, '2025-03-03 23:58'), (22, 6, 2, '2025-03-04 00:03'),
  (22, 102, 1, '2025-03-04 08:00'), (31, 1, 1, '2025-03-04 05:00');
insert into tbSaidaVolumeErroConferencia (cdErroConferencia, dtErroConferencia, cdVolume, cdProduto, cdErroTipo, cdUsuario)
values (1, '2025-03-03', 12, 10, 1, 2), (2, '2025-03-03', 12, 20, 1, 2), (3, '2025-03-04', 22, 20, 1, 3);
)";

// The totals per order and sector, rows that count nothing left out (-1: no sector).
const char* const MantidoSetor = R"(
select string_agg(concat_ws('|', cdSaida, coalesce(cdEnderecoSetor, -1), qtSolicitada, qtAtendidaLoteConferida),
                  E'\n' order by cdSaida, cdEnderecoSetor nulls first)
from tbSaidaResumoSetor
where (qtSolicitada, qtAtendidaLoteConferida) <> (0, 0)
)";

// The same from the rows: the items' requested units and the served units of the batch lines
// of volumes checked, in dispatch or re-checked (stages 2 to 4), under the sector of the
// picking address of the item's product or of the batch's product.
const char* const SomadoSetor = R"(
with Linhas as (
  select I.cdSaida, I.cdProduto, I.qtSolicitada::bigint as sol, 0::bigint as ate from tbSaidaProduto I
  union all
  select V.cdSaida, Lt.cdProduto, 0, L.qtAtendida
  from tbSaidaVolumeLote L
  join tbSaidaVolume V on V.cdVolume = L.cdVolume
  join tbLote Lt on Lt.cdLote = L.cdLote
  where V.cdVolumeStatus >= 6 and V.cdVolumeStatus <> 11
), Somas as (
  select L.cdSaida, E.cdEnderecoSetor, sum(L.sol) as sol, sum(L.ate) as ate
  from Linhas L
  join tbProduto P on P.cdProduto = L.cdProduto
  left join tbEndereco E on E.cdEndereco = P.cdEndereco
  group by L.cdSaida, E.cdEnderecoSetor
  having sum(L.sol) <> 0 or sum(L.ate) <> 0
)
select string_agg(concat_ws('|', cdSaida, coalesce(cdEnderecoSetor, -1), sol, ate),
                  E'\n' order by cdSaida, cdEnderecoSetor nulls first)
from Somas
)";

// Fixture shared by every test below. Texto reads one value through the data module, and Sql runs
// statements on the server for the same database.
class TSaidaResumoTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        // The base setup runs first; CriarBanco and the loading of Fixture rely on what it
        // prepares.
        TAmbienteTeste::SetUp();
        CriarBanco();
        // Fixture is sent as one multi-statement script. Its rows are inserted the ordinary way,
        // so whatever keeps the totals sees them like any other change.
        ExecutarNoServidor(NomeBanco, Fixture);
        // The data module is made only after the fixture rows exist, so its first query already
        // reads the loaded data.
        CriarDmPrincipal();
    }

    // Returns the single value of a query as text. MantidoSetor and SomadoSetor each fold all
    // their rows into one string with string_agg, so a whole table is compared as one string.
    static QString Texto(const char* sql) { return dmPrincipal->ExecuteScalar(QString::fromUtf8(sql), QString()).toString(); }
    // Several statements separated by semicolons can go in one call; many cases below rely on that
    // to make a change and its follow-up at once.
    void Sql(const QString& sql) const { ExecutarNoServidor(NomeBanco, sql); }
};

} // namespace

// Every case changes the same database one after the other, and the kept totals must equal the
// recount after each one.
TEST_F(TSaidaResumoTest, TheKeptTotalsEqualThePlainSumsAfterEveryChange)
{
    // Checks the starting state before any case runs. A later mismatch then belongs to the case
    // that caused it and not to the fixture.
    ASSERT_EQ(Texto(TotaisSaidaMantidos), Texto(TotaisSaidaSomados)) << "after the fixture's inserts";
    // Equality alone would also pass if both sides came out empty or equally wrong. This pins a
    // known row in the recount, and the full text is printed if it is missing.
    ASSERT_TRUE(Texto(TotaisSaidaSomados).contains("i|1|10|1|12|2|12|5|3|12|6|0|6|5")) << qPrintable(Texto(TotaisSaidaSomados));

    // Each case has a label and one or more SQL statements. The cases build on each other's
    // results: "a line moved to another volume" moves the (11, 130) line inserted by the first
    // case. Likewise, "the same statement again, now an update" only updates because the case
    // before it inserted the (12, 30) row.
    const struct {
        // Label streamed into the failure message, naming the change after which the totals
        // diverged.
        const char* caso;
        // Statements run as written, including functions such as CancelarItensVolume or
        // CriarSaidaVolume. The totals are then checked whatever path the change took.
        const char* sql;
    } casos[] = {
        // lines
        {"a batch line", "insert into tbSaidaVolumeLote values (11, 130, 4, null, 2, 1)"},
        {"batch lines of two volumes of two orders in one statement",
         "insert into tbSaidaVolumeLote values (12, 110, 4, 1, 3, 3), (21, 111, 1, null, 1, 1), (21, 111, 2, null, 4, 4)"},
        {"served units checked", "update tbSaidaVolumeLote set qtAtendida = qtSolicitada where cdVolume = 11"},
        {"a line given another batch of the same product", "update tbSaidaVolumeLote set cdLote = 111 where cdVolume = 12 and cdLote = 110"},
        {"a line given a batch of another product", "update tbSaidaVolumeLote set cdLote = 120 where cdVolume = 21 and cdLote = 110"},
        {"a line moved to another volume", "update tbSaidaVolumeLote set cdVolume = 22 where cdVolume = 11 and cdLote = 130"},
        {"a served line moved to a volume of the same order in another stage",
         "update tbSaidaVolumeLote set cdVolume = 12 where cdVolume = 11 and cdLote = 111"},
        {"a change the totals do not read", "update tbSaidaVolumeLote set cdEndereco = null where cdVolume = 12"},
        {"the units of one order and product past what an integer holds",
         "update tbSaidaVolumeProduto set qtSolicitada = 2000000000, qtAtendida = 2000000000 where cdProduto = 20 and cdVolume in (12, 13);"
         "update tbSaidaVolumeLote set qtSolicitada = 2000000000, qtAtendida = 2000000000 where cdLote = 120 and cdVolume in (12, 13)"},
        {"and back", "update tbSaidaVolumeProduto set qtSolicitada = 1, qtAtendida = 1 where cdProduto = 20 and cdVolume in (12, 13);"
                     "update tbSaidaVolumeLote set qtSolicitada = 1, qtAtendida = 1 where cdLote = 120 and cdVolume in (12, 13)"},
        {"a product line served short", "update tbSaidaVolumeProduto set qtAtendida = 4, QtCorte = 2 where cdVolume = 11 and cdProduto = 10"},
        {"the largest package of a volume smaller", "update tbSaidaVolumeProduto set qtEmbalagem = 1 where cdVolume = 21"},
        {"the largest package of a volume larger", "update tbSaidaVolumeProduto set qtEmbalagem = 4 where cdVolume = 12 and cdProduto = 20"},
        {"a product given another volume and weight", "update tbProduto set Volume = 50, Peso = 10 where cdProduto = 20"},
        {"a product renamed: no measure changes", "update tbProduto set nmProduto = 'SHAMPOO 2' where cdProduto = 20"},
        {"a product line added to what a volume asks",
         "with Alterado as (update tbSaidaVolumeProduto set qtSolicitada = qtSolicitada + 2, qtAtendida = qtAtendida + 2 "
         "where cdVolume = 12 and cdProduto = 30 returning cdVolume) "
         "insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida) select 12, 30, 2, 2 "
         "where not exists (select 1 from Alterado)"},
        {"the same statement again, now an update",
         "with Alterado as (update tbSaidaVolumeProduto set qtSolicitada = qtSolicitada + 2, qtAtendida = qtAtendida + 2 "
         "where cdVolume = 12 and cdProduto = 30 returning cdVolume) "
         "insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida) select 12, 30, 2, 2 "
         "where not exists (select 1 from Alterado)"},
        {"product lines moved to another volume", "update tbSaidaVolumeProduto set cdVolume = 31 where cdVolume = 11 and cdProduto = 30"},
        {"a deleted product line", "delete from tbSaidaVolumeProduto where cdVolume = 13"},
        {"deleted batch lines", "delete from tbSaidaVolumeLote where cdVolume = 22 and qtAtendida = 0"},
        // statuses
        {"a volume checked", "update tbSaidaVolume set cdVolumeStatus = 6 where cdVolume = 11"},
        {"a volume dispatched", "update tbSaidaVolume set cdVolumeStatus = 7 where cdVolume = 12"},
        {"a volume re-checked", "update tbSaidaVolume set cdVolumeStatus = 101 where cdVolume = 21"},
        {"every volume of an order cancelled", "update tbSaidaVolume set cdVolumeStatus = 11 where cdSaida = 2"},
        {"a cancelled volume's lines served nothing", "select CancelarItensVolume(21, 1)"},
        {"a cancelled volume back to picking", "update tbSaidaVolume set cdVolumeStatus = 3 where cdVolume = 13"},
        {"a box type changed", "update tbSaidaVolume set cdCaixaTipo = 0 where cdVolume = 31"},
        {"a volume given to another order", "update tbSaidaVolume set cdSaida = 3 where cdVolume = 22"},
        {"an order's status rolled up", "select AtualizarStatusSaida(1)"},
        // the volume's own statements, as the program runs them
        {"a new volume of an order", "select CriarSaidaVolume(3, 1, 3)"},
        {"a volume's status through its statement",
         "with Volume as (select cdVolume, cdCaixa from tbSaidaVolume where cdVolume = 31), "
         "Alterado as (update tbSaidaVolume set cdVolumeStatus = 5 where cdVolume = 31 and cdVolumeStatus <> 5 returning cdVolume), "
         "Historico as (insert into tbSaidaVolumeHistorico as H (cdVolume, cdVolumeStatus, cdUsuario, DataHora) "
         "select cdVolume, 5, 2, '2025-03-04 13:00' from Volume on conflict (cdVolume, cdVolumeStatus, cdUsuario) "
         "do update set DataHora = excluded.DataHora returning H.cdVolume) select 1"},
        {"a checking finished: the checking rows become batch lines",
         "insert into tbSaidaVolumeConferencia values (31, 120, 4, 2, 1, 1); "
         "insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida) "
         "select cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtConferida from tbSaidaVolumeConferencia "
         "where cdVolume = 31"},
        {"the rest of a checked volume into an extra volume",
         "update tbSaidaVolumeConferencia set qtSolicitada = 3 where cdVolume = 31; select CriarVolumeExtra(31, 6)"},
        {"a picking cancelled", "select CancelarSeparacaoVolume(11)"},
        // history and errors
        {"a checking started again later: the moment moves to another day",
         "update tbSaidaVolumeHistorico set DataHora = '2025-03-05 07:00' where cdVolume = 12 and cdVolumeStatus = 5"},
        {"a checking row given to another user", "update tbSaidaVolumeHistorico set cdUsuario = 1 where cdVolume = 21 and cdVolumeStatus = 6"},
        {"a checking row turned into a re-check row",
         "update tbSaidaVolumeHistorico set cdVolumeStatus = 102 where cdVolume = 12 and cdVolumeStatus = 6"},
        {"a checking cancelled",
         "with Historico as (delete from tbSaidaVolumeHistorico where cdVolume = 31 and cdVolumeStatus = 5 returning cdVolume) "
         "update tbSaidaVolume set cdVolumeStatus = 4 where cdVolume = 31"},
        {"a processed volume processed no more", "delete from tbSaidaVolumeHistorico where cdVolume = 12 and cdVolumeStatus = 1"},
        {"an extra volume printed after all",
         "insert into tbSaidaVolumeHistorico values (12, 2, 3, '2025-03-05 08:00'), (12, 1, 3, '2025-03-05 07:59')"},
        {"a checking error recorded", "insert into tbSaidaVolumeErroConferencia values (4, '2025-03-05', 21, 10, 1, 1)"},
        {"errors given to another volume and user", "update tbSaidaVolumeErroConferencia set cdVolume = 11, cdUsuario = 3 where cdErroConferencia < 3"},
        {"errors deleted", "delete from tbSaidaVolumeErroConferencia where cdUsuario = 3"},
        // items and orders
        {"an item asking for more", "update tbSaidaProduto set qtSolicitada = 15 where cdSaida = 1 and cdProduto = 10"},
        {"an item of a product no volume has", "insert into tbSaidaProduto (cdSaida, cdProduto, qtSolicitada) values (3, 30, 4)"},
        {"an item given to another order", "update tbSaidaProduto set cdSaida = 2 where cdSaida = 1 and cdProduto = 30"},
        {"a deleted item", "delete from tbSaidaProduto where cdSaida = 2 and cdProduto = 20"},
        {"an order moved to another day", "update tbSaida set dtSaida = '2025-03-10' where cdSaida = 2"},
        {"an order cancelled", "update tbSaida set cdSaidaStatus = 6 where cdSaida = 3"},
        {"orders given a load, one taken off it", "update tbSaida set cdCarga = case cdSaida when 3 then null else 7 end"},
        {"a batch given to another product", "update tbLote set cdProduto = 20 where cdLote = 111"},
        {"a new order with an item and a volume",
         "insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) values (4, '2025-03-05', 1, 1, 1); "
         "insert into tbSaidaProduto values (4, 10, 3, 1); insert into tbSaidaVolume values (41, 4, 1, 1, 6, null); "
         "insert into tbSaidaVolumeLote values (41, 110, 4, 1, 3, 3); "
         "insert into tbSaidaVolumeHistorico values (41, 6, 2, '2025-03-05 09:00')"},
        {"a deleted volume and its lines", "delete from tbSaidaVolume where cdVolume = 12"},
        {"a deleted order with its items, volumes and lines", "delete from tbSaida where cdSaida = 1"},
        {"the batch lines truncated", "truncate tbSaidaVolumeLote"},
        {"a line after the truncation", "insert into tbSaidaVolumeLote values (41, 110, 4, 1, 2, 2)"},
    };
    // ASSERT_EQ stops at the first mismatch. Later cases assume the state left by the earlier
    // ones, so going on after a mismatch would only pile up follow-on failures.
    for (const auto& c : casos) {
        Sql(QString::fromUtf8(c.sql));
        // The recount is read into a local first, then compared with the kept totals read right
        // after.
        const QString soma = Texto(TotaisSaidaSomados);
        // Run outside any explicit transaction, each case's statements commit before the
        // comparison, so the triggers' work is visible to the reading connection.
        ASSERT_EQ(Texto(TotaisSaidaMantidos), soma) << c.caso;
    }
    // the rebuild gives the same rows
    Sql("select SaidaResumoRecalcular()");
    // After all the cases, the rebuild must give exactly the rows the triggers kept. A drift that
    // only the rebuild would correct shows up here.
    EXPECT_EQ(Texto(TotaisSaidaMantidos), Texto(TotaisSaidaSomados)) << "rebuilt";
}

// Covers switching the triggers off, changing data, rebuilding, and switching them back on.
TEST_F(TSaidaResumoTest, TheRebuildAndTheTriggersOffForABulkLoad)
{
    // With the triggers off, three changes touch a batch line, a volume's status and the history.
    // Between them they leave the kept totals behind the rows.
    Sql("select SaidaResumoGatilhos(false); insert into tbSaidaVolumeLote values (11, 130, 4, null, 5, 5); "
        "update tbSaidaVolume set cdVolumeStatus = 11 where cdVolume = 21; "
        "insert into tbSaidaVolumeHistorico values (31, 5, 3, '2025-03-04 09:00')");
    // The mismatch proves SaidaResumoGatilhos(false) really switched the triggers off. Otherwise
    // the later equality would prove nothing about the rebuild.
    EXPECT_NE(Texto(TotaisSaidaMantidos), Texto(TotaisSaidaSomados)) << "the triggers were off";
    // The rebuild runs before the triggers are switched back on. It alone must bring the kept
    // totals level with the changes made while they were off.
    Sql("select SaidaResumoRecalcular(); select SaidaResumoGatilhos(true)");
    EXPECT_EQ(Texto(TotaisSaidaMantidos), Texto(TotaisSaidaSomados));
    // One more status change after re-enabling. If the triggers stayed off, the totals would fall
    // behind again.
    Sql("update tbSaidaVolume set cdVolumeStatus = 7 where cdVolume = 21");
    EXPECT_EQ(Texto(TotaisSaidaMantidos), Texto(TotaisSaidaSomados)) << "the triggers are on again";
}

// How a line counts in each outbound total is written once: no trigger function, move or
// rebuild splits a figure by stage, counts the cancelled volumes, the lines serving something
// or the packages' weight itself; they all sum what the rules give. And the rules cost nothing
// of their own: the planner puts their expressions in place of the call (a rule that stopped
// being inlined would run as a function call for every row of every trigger statement).
TEST_F(TSaidaResumoTest, EachWayALineCountsIsWrittenOnceAndPlannedInPlace)
{
    // Lists, by name, the functions in the current schema named saidaresumo% or trsaidaresumo%
    // whose source repeats a counting rule inline. The patterns match a case when over etapavolume
    // or saidaresumoetapaitem, a test of status 11, qtatendida > 0, or nullif. The four rule
    // functions themselves are excluded, since they are where those expressions belong. coalesce
    // turns "no such function" into an empty string rather than null.
    const QString repetidas = Texto(R"(
select coalesce(string_agg(P.proname, ', ' order by P.proname), '')
from pg_proc P
join pg_namespace N on N.oid = P.pronamespace
where N.nspname = current_schema()
  and (P.proname ilike 'saidaresumo%' or P.proname ilike 'trsaidaresumo%')
  and P.proname not in ('saidaresumolinhanoitem', 'saidaresumovolumenopedido', 'saidaresumoprodutonovolume',
                        'saidaresumoetapaitem')
  and (P.prosrc ~* 'case\s+when\s+[^()]*(etapavolume|saidaresumoetapaitem)\s*\('
       or P.prosrc ~* 'cdvolumestatus\s*=\s*11' or P.prosrc ~* 'qtatendida\s*>\s*0' or P.prosrc ~* 'nullif\s*\(')
)");
    // Compared as std::string, so a failure prints the offending function names plainly.
    EXPECT_EQ(repetidas.toStdString(), std::string()) << "functions that count lines by a rule of their own";

    // Helper that runs explain (verbose, costs off) on the given statement and joins its lines
    // with newlines. The C++ "\\n" reaches SQL as E'\n' inside the dollar-quoted body.
    Sql("create function PlanoTexto(pSql text) returns text language plpgsql as $$ "
        "declare vLinha text; vPlano text := ''; "
        "begin for vLinha in execute 'explain (verbose, costs off) ' || pSql loop vPlano := vPlano || vLinha || E'\\n'; end loop; "
        "return vPlano; end $$");
    // Each statement calls one rule function over real rows. Its plan shows whether the planner
    // expanded the function's body or kept the call.
    const struct {
        // Name of the rule, printed with the plan on failure.
        const char* regra;
        // The fourth statement compares the stage of a status with the stage of the next status,
        // so the function sits in a filter rather than in the output.
        const char* sql;
    } casos[] = {
        {"lines in their item",
         "select D.cdSaida, Lt.cdProduto, C.* from tbSaidaVolumeLote L join tbSaidaVolume D using (cdVolume) "
         "join tbLote Lt using (cdLote) cross join lateral (select (SaidaResumoLinhaNoItem(L.cdEndereco is not null, "
         "D.cdVolumeStatus, 1, L.qtSolicitada, L.qtAtendida)).*) C"},
        {"volumes in their order",
         "select R.cdSaida, C.* from tbSaidaVolumeResumo R cross join lateral (select (SaidaResumoVolumeNoPedido("
         "R.cdVolumeStatus, -1, R.qtLinhasLote, R.qtAtendidaLote)).*) C"},
        {"product lines in their volume",
         "select Vp.cdVolume, C.* from tbSaidaVolumeProduto Vp left join tbProduto P using (cdProduto) cross join lateral "
         "(select (SaidaResumoProdutoNoVolume(1, Vp.qtAtendida, Vp.qtEmbalagem, P.Peso, P.Volume)).*) C"},
        {"the stages an item tells apart",
         "select cdVolume from tbSaidaVolume where SaidaResumoEtapaItem(cdVolumeStatus) <> SaidaResumoEtapaItem(cdVolumeStatus + 1)"},
    };
    for (const auto& c : casos) {
        // The statement goes in as a bound parameter cast to text, so its quotes need no escaping.
        // The plan is lowercased so the searches below ignore case.
        const QString plano = dmPrincipal->ExecuteScalar(QStringLiteral("select PlanoTexto(cast(:sql as text))"), QString(),
                                                         {QString::fromUtf8(c.sql)})
                                  .toString()
                                  .toLower();
        // Verbose plans list "output:" columns. A case there shows the rule's body was expanded
        // into the plan; without it the next check could pass on a plan that shows nothing.
        ASSERT_TRUE(plano.contains("output:") && plano.contains("case")) << c.regra << ":\n" << plano.toStdString();
        // If any rule function or etapavolume is still named in the plan, it was not inlined and
        // would run as a call for each row.
        EXPECT_FALSE(plano.contains("saidaresumo") || plano.contains("etapavolume")) << c.regra << ":\n" << plano.toStdString();
    }
}

// Two sessions on one order at once, in both orders: one changes a volume's lines while the
// other changes its status (the second waits for the first's totals and counts the lines the
// first committed under the status it sets), both add lines to two volumes of the order, and
// one saves a product's weight or volume while the other changes lines of its volumes, and one
// gives a batch to another product while the other changes lines of it.
TEST_F(TSaidaResumoTest, TwoSessionsOnOneOrderAtOnce)
{
    // Each case pairs a statement for the first session with one for the second. The second
    // touches the same rows or totals, so it has to wait for the first to commit.
    const struct {
        // Label printed with any of the three failures below.
        const char* caso;
        const char* primeira;
        const char* segunda;
    } casos[] = {
        {"lines, then the status", "update tbSaidaVolumeLote set qtAtendida = qtAtendida + 1 where cdVolume = 11",
         "update tbSaidaVolume set cdVolumeStatus = 11 where cdVolume = 11"},
        {"the status, then lines", "update tbSaidaVolume set cdVolumeStatus = 6 where cdVolume = 11",
         "insert into tbSaidaVolumeLote values (11, 120, 4, 2, 7, 7)"},
        {"lines of two volumes of one order", "insert into tbSaidaVolumeLote values (12, 111, 4, 1, 2, 2)",
         "insert into tbSaidaVolumeLote values (13, 111, 4, 1, 3, 1)"},
        {"a product line and the volume's order", "update tbSaidaVolumeProduto set qtAtendida = 1 where cdVolume = 11",
         "update tbSaidaVolume set cdSaida = 2 where cdVolume = 11"},
        // a product's measures saved while lines of its volumes change
        {"a line served, then the weight of another product of its volume",
         "update tbSaidaVolumeProduto set qtAtendida = 4 where cdVolume = 12 and cdProduto = 10",
         "update tbProduto set Peso = 999 where cdProduto = 20"},
        {"a product's weight and volume, then a line of it served", "update tbProduto set Peso = 333, Volume = 77 where cdProduto = 10",
         "update tbSaidaVolumeProduto set qtAtendida = 3, qtEmbalagem = 2 where cdVolume = 12 and cdProduto = 10"},
        {"a new volume's lines, then their product's weight",
         "insert into tbSaidaVolume values (14, 1, 4, 1, 1, null); "
         "insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida, qtEmbalagem) values (14, 10, 5, 5, 2)",
         "update tbProduto set Peso = 55 where cdProduto = 10"},
        // a batch given to another product while lines of it change
        {"a batch given to another product, then a line of it served",
         "update tbLote set cdProduto = 20, nmLote = 'L10-20' where cdLote = 110",
         "update tbSaidaVolumeLote set qtAtendida = qtAtendida + 1 where cdVolume = 12 and cdLote = 110"},
        {"a line served, then its batch given back to its product",
         "update tbSaidaVolumeLote set qtAtendida = qtAtendida + 1 where cdVolume = 21 and cdLote = 110",
         "update tbLote set cdProduto = 10, nmLote = 'L10' where cdLote = 110"},
        {"a line deleted, then its batch given to another product", "delete from tbSaidaVolumeLote where cdVolume = 11 and cdLote = 111",
         "update tbLote set cdProduto = 30, nmLote = 'L11-30' where cdLote = 111"},
        {"a batch given to another product, then a volume with lines of it cancelled",
         "update tbLote set cdProduto = 30, nmLote = 'L10-30' where cdLote = 110",
         "update tbSaidaVolume set cdVolumeStatus = 11 where cdVolume = 21"},
    };
    // Cases run one after the other on the same database, each starting from what the previous
    // pair committed.
    for (const auto& c : casos) {
        // Runs the two statements in two sessions, the second started while the first is still
        // open. The result reports whether the second waited and any error text.
        const auto r = TSessaoTeste::Intercalar(NomeBanco, QString::fromUtf8(c.primeira), QString::fromUtf8(c.segunda));
        // If the second session never blocked, the pair ran one after the other and the case did
        // not test the overlap it names.
        EXPECT_TRUE(r.Esperou) << c.caso << ": the second session did not wait for the first";
        // A deadlock or serialization failure would come back here as text; an empty string means
        // both sessions committed.
        EXPECT_EQ(r.Erro, QString()) << c.caso;
        // After both commits, the totals must count the first session's lines under whatever the
        // second one set.
        ASSERT_EQ(Texto(TotaisSaidaMantidos), Texto(TotaisSaidaSomados)) << c.caso;
    }
}

// The totals per order and sector, after the changes that move units between orders, stages
// and products, and after the changes that move a product to another sector: its picking
// address, the address's sector, no address or no sector at all.
TEST_F(TSaidaResumoTest, TheTotalsPerSectorEqualThePlainSumsAfterEveryChange)
{
    // Adds sector 2 with address 3, and address 4 with no sector, so products can be moved to
    // another sector or to an address without one.
    Sql("insert into tbEnderecoSetor (cdEnderecoSetor, nmEnderecoSetor, cdProdutoControle) values (2, 'Perfumaria', 1); "
        "insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoSetor, cdEnderecoTipo) values "
        "(3, '020101001', 2, 1), (4, '020101002', null, 1)");
    // The new sector and addresses hold no product yet, so the fixture's sector totals must
    // already match.
    ASSERT_EQ(Texto(MantidoSetor), Texto(SomadoSetor)) << "after the fixture's inserts";
    // Traced from the fixture: order 1 asks 12 + 5 units of products 10 and 20 in sector 1, giving
    // 17. Only volume 12 is in a counted stage, serving 5 + 5 = 10. Product 30 has no address, so
    // its 2 units fall under -1. Order 2 asks 8 + 3 = 11 and serves 8 from volume 21 and 2 from
    // volume 22. Order 3's only volume is at status 1, so it serves 0.
    ASSERT_EQ(Texto(SomadoSetor), QStringLiteral("1|-1|2|0\n1|1|17|10\n2|1|11|10\n3|1|1|0"));

    // Product, address and sector moves come first, then unit and stage changes, then deletions.
    // Each case acts on the state the earlier ones left.
    const struct {
        const char* caso;
        const char* sql;
    } casos[] = {
        {"a product moved to an address of another sector", "update tbProduto set cdEndereco = 3 where cdProduto = 20"},
        {"a product renamed: nothing moves", "update tbProduto set nmProduto = 'SHAMPOO 2' where cdProduto = 20"},
        {"a product given an address without a sector", "update tbProduto set cdEndereco = 4 where cdProduto = 10"},
        {"a product without an address given one", "update tbProduto set cdEndereco = 2 where cdProduto = 30"},
        {"an address given a sector", "update tbEndereco set cdEnderecoSetor = 2 where cdEndereco = 4"},
        {"an address moved to another sector", "update tbEndereco set cdEnderecoSetor = 1 where cdEndereco = 3"},
        {"two products swapping addresses in one statement",
         "update tbProduto set cdEndereco = case cdProduto when 10 then 2 else 4 end where cdProduto in (10, 30)"},
        {"a product left without an address", "update tbProduto set cdEndereco = null where cdProduto = 20"},
        {"served units of a checked volume", "update tbSaidaVolumeLote set qtAtendida = 6 where cdVolume = 12 and cdLote = 110"},
        {"a volume checked", "update tbSaidaVolume set cdVolumeStatus = 6 where cdVolume = 11"},
        {"a volume dispatched, another re-checked", "update tbSaidaVolume set cdVolumeStatus = case cdVolume when 12 then 7 else 101 end "
                                                   "where cdVolume in (12, 21)"},
        {"a volume cancelled", "update tbSaidaVolume set cdVolumeStatus = 11 where cdVolume = 21"},
        {"a line given a batch of another product", "update tbSaidaVolumeLote set cdLote = 130 where cdVolume = 11 and cdLote = 111"},
        {"a batch given to another product", "update tbLote set cdProduto = 20 where cdLote = 110"},
        {"the items of a product asking for more", "update tbSaidaProduto set qtSolicitada = qtSolicitada + 5 where cdProduto = 20"},
        {"an item given to another order", "update tbSaidaProduto set cdSaida = 3 where cdSaida = 1 and cdProduto = 30"},
        {"a volume given to another order", "update tbSaidaVolume set cdSaida = 3 where cdVolume = 22"},
        {"a new item and a checked volume of a new order",
         "insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) values (4, '2025-03-05', 1, 1, 1); "
         "insert into tbSaidaProduto values (4, 30, 3, 1); insert into tbSaidaVolume values (41, 4, 1, 1, 6, null); "
         "insert into tbSaidaVolumeLote values (41, 130, 4, null, 3, 3)"},
        {"a deleted item", "delete from tbSaidaProduto where cdSaida = 4"},
        {"a deleted volume and its lines", "delete from tbSaidaVolume where cdVolume = 12"},
        {"a deleted order", "delete from tbSaida where cdSaida = 2"},
        {"the batch lines truncated: the totals rebuilt with the triggers on", "truncate tbSaidaVolumeLote"},
        {"a line after the truncation", "insert into tbSaidaVolumeLote values (41, 110, 4, 1, 2, 2)"},
        {"the product moved back after all", "update tbProduto set cdEndereco = 1 where cdProduto = 20"},
    };
    // Each case must leave the per-sector totals equal to the recount; the first mismatch stops
    // the test with the case's label.
    for (const auto& c : casos) {
        Sql(QString::fromUtf8(c.sql));
        ASSERT_EQ(Texto(MantidoSetor), Texto(SomadoSetor)) << c.caso;
    }
    // The per-sector rebuild run on its own must reproduce what the triggers kept.
    Sql("select SaidaResumoSetorRecalcular()");
    EXPECT_EQ(Texto(MantidoSetor), Texto(SomadoSetor)) << "rebuilt";

    // a bulk load with the triggers off, then both rebuilds
    Sql("select SaidaResumoGatilhos(false); update tbProduto set cdEndereco = 3 where cdProduto = 20; "
        "update tbSaidaProduto set qtSolicitada = qtSolicitada + 7 where cdProduto = 10");
    // Moving product 20 to address 3 and raising the items of product 10 both change the sector
    // sums. A match here would mean the triggers were still on.
    EXPECT_NE(Texto(MantidoSetor), Texto(SomadoSetor)) << "the triggers were off";
    // The order-level rebuild runs before the per-sector one, and the triggers come back only
    // after both. This test only checks the per-sector rows afterwards.
    Sql("select SaidaResumoRecalcular(); select SaidaResumoSetorRecalcular(); select SaidaResumoGatilhos(true)");
    EXPECT_EQ(Texto(MantidoSetor), Texto(SomadoSetor)) << "after the bulk load";
}

// A product moved to another sector while another session changes its units, in both orders:
// the move waits for the units in progress (and moves them too), or the units wait for the
// move (and count under the new sector).
TEST_F(TSaidaResumoTest, ASectorChangeAndUnitsOfItsProductsAtOnce)
{
    // Sector 2 with address 3 gives the sessions a second sector to move products into and out of.
    Sql("insert into tbEnderecoSetor (cdEnderecoSetor, nmEnderecoSetor, cdProdutoControle) values (2, 'Perfumaria', 1); "
        "insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoSetor, cdEnderecoTipo) values (3, '020101001', 2, 1)");
    // The first statement opens each pair; the second runs while the first is still open, in the
    // other session.
    const struct {
        const char* caso;
        const char* primeira;
        const char* segunda;
    } casos[] = {
        {"units, then the product's address", "update tbSaidaVolumeLote set qtAtendida = qtAtendida + 1 where cdVolume = 12",
         "update tbProduto set cdEndereco = case cdProduto when 10 then 3 else 1 end where cdProduto in (10, 20)"},
        {"the address's sector, then units", "update tbEndereco set cdEnderecoSetor = 1 where cdEndereco = 3",
         "update tbSaidaProduto set qtSolicitada = qtSolicitada + 4 where cdProduto = 10"},
        {"units of a new order, then the address's sector",
         "insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) values (5, '2025-03-05', 1, 1, 1); "
         "insert into tbSaidaProduto values (5, 10, 7, 1)",
         "update tbEndereco set cdEnderecoSetor = 2 where cdEndereco = 3"},
        {"the product's address, then a checked volume", "update tbProduto set cdEndereco = 2 where cdProduto = 10",
         "update tbSaidaVolume set cdVolumeStatus = 6 where cdVolume = 11"},
    };
    // Each pair starts from what the previous pair committed, as in TwoSessionsOnOneOrderAtOnce.
    for (const auto& c : casos) {
        const auto r = TSessaoTeste::Intercalar(NomeBanco, QString::fromUtf8(c.primeira), QString::fromUtf8(c.segunda));
        // Without the wait, a sector move and the units of its products would not overlap, and the
        // case would test nothing concurrent.
        EXPECT_TRUE(r.Esperou) << c.caso << ": the second session did not wait for the first";
        EXPECT_EQ(r.Erro, QString()) << c.caso;
        // Whichever commits first, every unit must end up under the sector its product has after
        // both commits.
        ASSERT_EQ(Texto(MantidoSetor), Texto(SomadoSetor)) << c.caso;
    }
}

// Six workstations at once (bin/vexa_sessao_totais, seeded) on the same invoices, products,
// batches, orders and volumes: confirmations and reopenings, invoice lines, new invoices,
// products' package, weight and volume saved, batches renumbered or given to another product,
// volume steps, product and batch lines of volumes, new volumes. Three runs one after the other;
// every kept total, outbound and receiving, equals the plain recount after each, and every kind
// of step was done.
TEST_F(TSaidaResumoTest, SeveralSessionsAtRandomKeepEveryTotalEqualToTheRecount)
{
    // Loads 12 invoices from one supplier spread over four days, with lines of 5 + n units. A
    // product is skipped when (n + cdProduto / 10) % 3 is 0. For n = 1, product 20 gives (1 + 2) %
    // 3 = 0 and is skipped, while 10 and 30 stay. Exactly one of the three products drops out for
    // each n, so the load makes 24 lines.
    Sql("insert into tbFornecedor (cdFornecedor, nmFornecedor) values (1, 'Alfa');"
        "insert into tbEntradaTipo (cdEntradaTipo, nmEntradaTipo) values (1, 'Compra');"
        "insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, cdEntradaTipo, cdFornecedor) "
        "  select n, timestamp '2025-03-01 08:00' + (n % 4) * interval '1 day', 'NF' || n, 1, 1 from generate_series(1, 12) n;"
        "insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal) "
        "  select n, P.cdProduto, 5 + n from generate_series(1, 12) n cross join (values (10), (20), (30)) P (cdProduto) "
        "  where (n + P.cdProduto / 10) % 3 <> 0");
    // The receiving totals must match before any session runs, so a later mismatch comes from the
    // sessions.
    ASSERT_EQ(Texto(TotaisEntradaMantidos), Texto(TotaisEntradaSomados)) << "before the sessions";

    // The session program is looked up next to the test executable.
    const QString programa = QCoreApplication::applicationDirPath() + "/vexa_sessao_totais";
    const int sessoesPorRodada = 6;
    // Count of each kind of step, keyed by the name each session prints, summed over all sessions
    // of all runs.
    std::map<QString, long long> feitos;
    // Standard error of every session, kept so a failure count above zero can be shown with its
    // messages.
    QByteArray erros;
    // Runs one after the other. The totals are checked between runs, with no session active.
    for (int rodada = 0; rodada < 3; ++rodada) {
        // The sessions of one run, all started before any is awaited, so they overlap on the same
        // rows.
        std::vector<std::unique_ptr<QProcess>> sessoes;
        for (int i = 0; i < sessoesPorRodada; ++i) {
            // Each session is its own process, with its own connection to the database.
            auto p = std::make_unique<QProcess>();
            // (each session its own seed: the codes of its new rows come from it)
            p->start(programa, QStringList{NomeBanco, QString::number(1 + rodada * sessoesPorRodada + i), "150"});
            // The unique_ptr keeps each QProcess alive until it has been awaited below.
            sessoes.push_back(std::move(p));
        }
        // Sessions are awaited in start order; one that finishes early simply waits here until its
        // turn.
        for (auto& p : sessoes) {
            // 600000 ms is ten minutes per session; a session still running then fails the test.
            ASSERT_TRUE(p->waitForFinished(600000)) << "sessão não terminou";
            // Standard error is read before the exit checks, so a non-zero exit code can be
            // reported together with its messages.
            const QByteArray saidaErro = p->readAllStandardError();
            // A crash gives CrashExit. Its exit code would mean nothing, so that case is rejected
            // first.
            ASSERT_EQ(p->exitStatus(), QProcess::NormalExit);
            ASSERT_EQ(p->exitCode(), 0) << saidaErro.toStdString();
            erros += saidaErro;
            // Each output line of the form "name count" adds count to that name. A line that does
            // not split into exactly two parts at single spaces is ignored.
            for (const QByteArray& linha : p->readAllStandardOutput().split('\n')) {
                const QList<QByteArray> partes = linha.trimmed().split(' ');
                if (partes.size() == 2)
                    feitos[QString::fromLatin1(partes[0])] += partes[1].toLongLong();
            }
        }
        // Checked only after all six sessions of the run have ended. Totals read mid-run could
        // differ while transactions are still open.
        ASSERT_EQ(Texto(TotaisSaidaMantidos), Texto(TotaisSaidaSomados)) << "run " << rodada + 1;
        // Receiving totals are checked the same way, since the sessions also confirm, reopen and
        // add invoices.
        ASSERT_EQ(Texto(TotaisEntradaMantidos), Texto(TotaisEntradaSomados)) << "run " << rodada + 1;
    }
    // The sessions report their failed steps under "falhas". Any such step fails the test, and the
    // collected standard error is shown with it.
    EXPECT_EQ(feitos["falhas"], 0) << erros.toStdString();
    // Each kind of step must have run at least once over the three runs. Otherwise equal totals
    // could come from runs that never exercised that path.
    for (const char* passo : {"confirmacao", "reabertura", "linha_nota", "nota_nova", "produto", "renumeracao",
                              "lote_produto", "passo_volume", "linha_volume", "lote_volume", "volume_novo"})
        EXPECT_GT(feitos[passo], 0) << passo;
    // The sessions also move units between products and sectors, so the per-sector totals must
    // match the recount at the end too.
    EXPECT_EQ(Texto(MantidoSetor), Texto(SomadoSetor));
}
