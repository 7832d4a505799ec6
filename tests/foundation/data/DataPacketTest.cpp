/*
 * Tests DataPacket, the column-wise result that GetDataSet and TQuery fill and that
 * DataPacket::Construtor builds directly. Rows and columns are read by index through accessors
 * such as Nulo, Texto, Inteiro and DataHora, or by name through the query's FieldByName. The tests
 * cover server type mapping, NULL reads, calendar edges, large results, declared fields and named
 * parameters. They also cover conversion on Adicionar, refusal of bad column indexes, sharing of
 * repeated texts, and ComCamposDeclarados taking over columns. A Construtor is filled with
 * Adicionar or AdicionarLinha and then closed with Concluir.
 */
#include "foundation/core/EVexaErro.h"
#include "foundation/data/TdmPrincipal.h"
#include "foundation/text/uDataHora.h"
#include "support/TAmbienteTeste.h"

#include <functional>
#include <iterator>
#include <limits>

// Only tests that query the server use this fixture; the plain TEST cases build packets with
// Construtor and need no database.
class DataPacketTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        CriarBanco();
        CriarDmPrincipal();
    }
};

TEST_F(DataPacketTest, ServerTypesArriveTypedAndNullReadsAsEmptyAndZero)
{
    // Row 1 fills every column except ni, ns and nt, which are NULL. Row 2 is NULL everywhere
    // except ni = 1 and ns = 'a', so both NULL reading and typed reading are checked.
    auto q = dmPrincipal->GetDataSet(
        "select 7::int as i, 9000000000::bigint as g, 2468.5::numeric(10,2) as n, 'Ação <b>'::varchar(20) as s,"
        " date '2024-01-31' as d, timestamp '2024-01-31 14:05:09.25' as ts, true as b, time '23:59:59' as h,"
        " null::int as ni, null::varchar as ns, null::timestamp as nt, 'x'::text as m"
        " union all select null, null, null, null, null, null, null, null, 1, 'a', null, null");
    const DataPacket& p = q->Data();
    ASSERT_EQ(p.RecordCount(), 2);
    // IndiceCampo ignores case: "I" finds the column named i.
    EXPECT_EQ(p.Campo(p.IndiceCampo("I")).Tipo, TTipoCampo::ftInteger);
    EXPECT_EQ(p.Campo(p.IndiceCampo("g")).Tipo, TTipoCampo::ftLargeint);
    EXPECT_EQ(p.Campo(p.IndiceCampo("n")).Tipo, TTipoCampo::ftBCD);
    EXPECT_EQ(p.Campo(p.IndiceCampo("s")).Tipo, TTipoCampo::ftString);
    // The field's Tamanho is the declared varchar length, 20.
    EXPECT_EQ(dmPrincipal->GetDataSet("select 'x'::varchar(20) as s")->Data().Campo(0).Tamanho, 20);
    EXPECT_EQ(p.Campo(p.IndiceCampo("ts")).Tipo, TTipoCampo::ftDateTime);
    EXPECT_EQ(q->FieldByName("i").AsInteger(), 7);
    EXPECT_EQ(q->FieldByName("g").AsLargeInt(), 9000000000LL);
    EXPECT_DOUBLE_EQ(q->FieldByName("n").AsFloat(), 2468.5);
    EXPECT_EQ(q->FieldByName("S").AsString(), QStringLiteral("Ação <b>"));
    EXPECT_EQ(q->FieldByName("d").Value().toDate(), QDate(2024, 1, 31));
    // The .25 second fraction arrives as 250 ms, compared through DataHoraParede.
    EXPECT_EQ(q->FieldByName("ts").AsDateTime(), DataHoraParede(QDate(2024, 1, 31), QTime(14, 5, 9, 250)));
    EXPECT_TRUE(q->FieldByName("b").AsBoolean());
    EXPECT_EQ(q->FieldByName("h").Value().toTime(), QTime(23, 59, 59));
    // A NULL reads as 0, an empty text or an invalid date-time; only IsNull tells it from a real
    // zero or empty value.
    EXPECT_TRUE(q->FieldByName("ni").IsNull());
    EXPECT_EQ(q->FieldByName("ni").AsInteger(), 0);
    EXPECT_EQ(q->FieldByName("ns").AsString(), "");
    EXPECT_FALSE(q->FieldByName("nt").AsDateTime().isValid());
    // Next moves to row 2, where the NULL i reads as "" and the NULL numeric reads as 0.0.
    q->Next();
    EXPECT_EQ(q->FieldByName("i").AsString(), "");
    EXPECT_EQ(q->FieldByName("n").AsFloat(), 0.0);
    EXPECT_EQ(q->FieldByName("ni").AsInteger(), 1);
    q->Next();
    EXPECT_TRUE(q->Eof());
    // An unknown name raises instead of handing back an empty field.
    EXPECT_THROW(q->FieldByName("naoexiste"), EVexaErro);
}

// Dates and date-times are read as QDate reads the same calendar day, at the ends of the range
// and around the leap-year rules too.
TEST_F(DataPacketTest, DatesAcrossTheCalendarArriveAsTheSameDays)
{
    // The days span year 1 to year 294276, across the 1582 dates and the leap-year rules: 1600 and
    // 2000 have a 29 February, 1700 and 1900 do not.
    const char* dias[] = {"0001-01-01", "0099-03-01", "1582-10-04", "1582-10-15", "1600-02-29", "1700-02-28", "1899-12-30",
                          "1900-02-28", "1900-03-01", "2000-02-29", "2018-11-04", "2024-12-31", "9999-12-31",
                          "10000-01-01", "294276-12-31"};
    QStringList lista;
    for (const char* d : dias)
        lista << QString::fromLatin1(d);
    // The days go in as one array parameter such as "{0001-01-01,...}". "with ordinality ... order
    // by n" keeps their order, so row l answers dias[l], and the added interval checks the time
    // part too.
    auto q = dmPrincipal->GetDataSet(
        QStringLiteral("select x::date as d, x::timestamp + interval '13:14:15.678' as ts from unnest(:p::text[]) "
                       "with ordinality as t(x, n) order by n"),
        {QStringLiteral("{%1}").arg(lista.join(QLatin1Char(',')))});
    const DataPacket& p = q->Data();
    ASSERT_EQ(p.RecordCount(), static_cast<int>(std::size(dias)));
    for (int l = 0; l < p.RecordCount(); ++l) {
        SCOPED_TRACE(dias[l]);
        const QStringList partes = lista[l].split(QLatin1Char('-'));
        // The expected day comes from QDate built from the text's own year, month and day, so
        // "10000-01-01" expects QDate(10000, 1, 1).
        const QDate esperado(partes[0].toInt(), partes[1].toInt(), partes[2].toInt());
        ASSERT_TRUE(esperado.isValid());
        EXPECT_EQ(p.Valor(l, 0).toDate(), esperado);
        EXPECT_EQ(p.DataHora(l, 1), DataHoraParede(esperado, QTime(13, 14, 15, 678)));
    }
    // no day the packet can hold: infinity, and days before Christ (whose digits would read as
    // a day after Christ)
    auto inf = dmPrincipal->GetDataSet(QStringLiteral(
        "select 'infinity'::date as d, '-infinity'::timestamp as ts, date '0044-03-15 BC' as bc,"
        " timestamp '0044-03-15 12:00:00 BC' as tsbc, timestamptz '0044-03-15 12:00:00+00 BC' as tzbc"));
    // All five columns of the single row read as NULL, because none of those values is a day the
    // packet holds.
    for (int c = 0; c < 5; ++c)
        EXPECT_TRUE(inf->Data().Nulo(0, c)) << c;
}

// A large result (its columns read side by side) holds every value where a small one would:
// numbers, texts, dates, NULLs and empty texts told apart.
TEST_F(DataPacketTest, ALargeResultArrivesWhole)
{
    // With g from 1 to 60000: nome is NULL when g is a multiple of 7 and '' when it is a multiple
    // of 11 but not of 7 (22 gives '', 77 gives NULL), and quando is NULL on every multiple of 5.
    constexpr int linhas = 60000;
    auto q = dmPrincipal->GetDataSet(
        QStringLiteral("select g as cd, g * 1.5::float8 as valor, case when g % 7 = 0 then null when g % 11 = 0 then '' "
                       "else 'Produto ' || g end as nome, date '2000-01-01' + g as dia, "
                       "case when g % 5 = 0 then null else timestamp '2024-01-01' + g * interval '1 second' end as quando "
                       "from generate_series(1, :n::integer) g order by g"),
        {linhas});
    const DataPacket& p = q->Data();
    ASSERT_EQ(p.RecordCount(), linhas);
    ASSERT_EQ(p.FieldCount(), 5);
    int erros = 0;
    // Stops after 10 bad rows so a broken packet does not flood the output.
    for (int l = 0; l < linhas && erros < 10; ++l) {
        const int g = l + 1;
        // Texto compares equal for NULL and '' alike, so Nulo is what tells the two apart. The
        // DataHora check is skipped by short-circuit on NULL rows.
        const bool ok = p.Inteiro(l, 0) == g && p.Numero(l, 1) == g * 1.5
                        && p.Nulo(l, 2) == (g % 7 == 0)
                        && p.Texto(l, 2) == (g % 7 == 0 || g % 11 == 0 ? QString() : QStringLiteral("Produto %1").arg(g))
                        && p.Valor(l, 3).toDate() == QDate(2000, 1, 1).addDays(g) && p.Nulo(l, 4) == (g % 5 == 0)
                        && (g % 5 == 0 || p.DataHora(l, 4) == DataHoraParede(QDate(2024, 1, 1), QTime(0, 0)).addSecs(g));
        if (!ok) {
            ++erros;
            ADD_FAILURE() << "linha " << l;
        }
    }
}

TEST_F(DataPacketTest, DeclaredFieldsComeInTheirOrderAndTypesAndAMissingOneIsNamed)
{
    // Each declared field gives name, type, size, label, format and whether it is visible. The
    // declared order and spelling win over the select's order and case: nmx, selected last, comes
    // first as NmX.
    TQuery q("qryTeste", "cntPrincipal");
    q.SQL = QStringList{"select 3 as cdx, '12' as qtd, 'nome' as nmx"};
    q.CamposDeclarados = {{"NmX", TTipoCampo::ftString, 30, "Nome", "", true},
                          {"Qtd", TTipoCampo::ftInteger, 0, "", "#,##0", true},
                          {"CdX", TTipoCampo::ftLargeint, 0, "", "", false}};
    q.Open();
    // The packet is copied out before Close and stays readable afterwards.
    const DataPacket p = q.Data();
    q.Close(); // the packet outlives the query's rows
    ASSERT_EQ(p.FieldCount(), 3);
    EXPECT_EQ(p.Campo(0).Nome, "NmX");
    EXPECT_EQ(p.Campo(0).Rotulo, "Nome");
    EXPECT_EQ(p.Campo(1).Tipo, TTipoCampo::ftInteger);
    // The text '12' is converted to the integer 12 because Qtd is declared ftInteger.
    EXPECT_EQ(p.Valor(0, 1), QVariant(12));
    EXPECT_EQ(p.Campo(1).Formato, "#,##0");
    EXPECT_FALSE(p.Campo(2).Visivel);
    EXPECT_EQ(p.Inteiro(0, 2), 3);

    // A declared field the result does not have makes Open raise with that field's name.
    q.CamposDeclarados.append({"Ausente", TTipoCampo::ftString, 0, "", "", true});
    try {
        q.Open();
        FAIL();
    } catch (const EVexaErro& e) {
        EXPECT_TRUE(e.Mensagem().contains("Ausente"));
    }
}

TEST_F(DataPacketTest, NamedParametersBindEveryValueAndKeepTheirValuesAcrossLineChanges)
{
    TQuery q("qryTeste", "cntPrincipal");
    // SQL is a list of lines. :pA appears twice but is one parameter, bound as data, so the quoted
    // text comes back twice, verbatim.
    q.SQL = QStringList{"select :pA::text || :pA::text as \"R\"", "where 1 = 1"};
    // Parameter names ignore case: "pa" finds :pA.
    q.ParamByName("pa").Value = "x'; drop table TbModulo; --";
    q.Open();
    EXPECT_EQ(q.FieldByName("R").AsString(), "x'; drop table TbModulo; --x'; drop table TbModulo; --");
    q.Close();
    // After a line is replaced, :pA keeps its value and the new :pB can be bound. The where clause
    // holds, so one row returns.
    q.SQL[1] = "where :pB::int = 2";
    q.ParamByName("pB").Value = 2;
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    // TbModulo is still there and empty, so the bound text never ran as SQL.
    EXPECT_EQ(dmPrincipal->ExecuteScalar("select count(*) from TbModulo", -1).toInt(), 0);
    EXPECT_THROW(q.ParamByName("pNaoExiste"), EVexaErro);
}

TEST(DataPacketConversaoTest, ValuesAFieldCannotHoldAreRefusedAndRealsAreRoundedForIntegers)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const QVariant RECUSADO(QStringLiteral("<recusado>"));
    // Reals are rounded half away from zero for integer fields (2.9 to 3, -2.5 to -3), and any
    // value outside the field's range is refused. Examples are 3000000000 for ftInteger, 40000 for
    // ftSmallint, and 1e30, -9.3e18, NaN or -infinity for ftLargeint. Text is parsed only when it
    // is a valid integer, date or time. A blank date text becomes NULL, and date-time text is read
    // as UTC.
    struct {
        TTipoCampo Tipo;
        QVariant Valor;
        QVariant Esperado; // RECUSADO: raises; a null QVariant: NULL
    } casos[] = {
        {TTipoCampo::ftInteger, 2.9, qint64(3)},
        {TTipoCampo::ftInteger, 2.4999, qint64(2)},
        {TTipoCampo::ftInteger, -2.5, qint64(-3)},
        {TTipoCampo::ftLargeint, 9.2e18, qint64(9200000000000000000LL)},
        {TTipoCampo::ftLargeint, 1e30, RECUSADO},
        {TTipoCampo::ftLargeint, -9.3e18, RECUSADO},
        {TTipoCampo::ftLargeint, nan, RECUSADO},
        {TTipoCampo::ftLargeint, -inf, RECUSADO},
        {TTipoCampo::ftInteger, qint64(3000000000LL), RECUSADO},
        {TTipoCampo::ftInteger, 2147483647.0, qint64(2147483647)},
        {TTipoCampo::ftSmallint, 40000, RECUSADO},
        {TTipoCampo::ftSmallint, -32768, qint64(-32768)},
        {TTipoCampo::ftInteger, "12", qint64(12)},
        {TTipoCampo::ftInteger, "2.9", RECUSADO},
        {TTipoCampo::ftDate, QDate(), RECUSADO},
        {TTipoCampo::ftDateTime, QDateTime(), RECUSADO},
        {TTipoCampo::ftDateTime, QDate::fromJulianDay(500000000000LL), RECUSADO}, // past the encoding's range
        {TTipoCampo::ftDate, "ontem", RECUSADO},
        {TTipoCampo::ftDate, 5, RECUSADO},
        {TTipoCampo::ftDate, " ", QVariant()},
        {TTipoCampo::ftDate, "2024-02-29", QDate(2024, 2, 29)},
        {TTipoCampo::ftDate, QDate(1, 1, 1), QDate(1, 1, 1)},
        {TTipoCampo::ftTime, QTime(), RECUSADO},
        {TTipoCampo::ftTime, "25:00", RECUSADO},
        {TTipoCampo::ftTime, "08:30", QTime(8, 30)},
        {TTipoCampo::ftDateTime, "2024-02-29 08:30:00", QDateTime(QDate(2024, 2, 29), QTime(8, 30), Qt::UTC)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(NomeTipoCampo(c.Tipo), c.Valor.toString()).toStdString());
        DataPacket::Construtor b({{"x", c.Tipo}});
        // Checking the type first keeps the sentinel comparison to string expectations only.
        if (c.Esperado.typeId() == QMetaType::QString && c.Esperado == RECUSADO) {
            EXPECT_THROW(b.Adicionar(0, c.Valor), EVexaErro);
            continue;
        }
        b.Adicionar(0, c.Valor);
        const DataPacket p = b.Concluir();
        EXPECT_EQ(p.Nulo(0, 0), c.Esperado.isNull());
        if (c.Esperado.isNull())
            continue;
        // Integer expectations are read through Inteiro, so the width the packet stores does not
        // matter. Any other expectation must match Valor's QVariant exactly.
        if (c.Esperado.typeId() == QMetaType::LongLong) {
            EXPECT_EQ(p.Inteiro(0, 0), c.Esperado.toLongLong());
        } else {
            EXPECT_EQ(p.Valor(0, 0), c.Esperado);
        }
    }
}

// A column missing from an undeclared query's result: the lookup the business classes make
// before they walk the rows raises the missing name (it used to hand -1 on to the row reads).
TEST_F(DataPacketTest, AColumnMissingFromAnUndeclaredResultIsReportedByName)
{
    const DataPacket p = dmPrincipal->GetDataSet("select 1 as \"cdLote\"")->Data();
    // IndiceCampoObrigatorio ignores case, and any missing name, the empty one included, raises
    // the message naming it.
    EXPECT_EQ(p.IndiceCampoObrigatorio("CDLOTE"), 0);
    for (const char* ausente : {"qtAtendida", "cdSaida", ""}) {
        try {
            p.IndiceCampoObrigatorio(ausente);
            ADD_FAILURE() << "no error for " << ausente;
        } catch (const EVexaErro& e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("Campo '%1' não encontrado.").arg(ausente));
        }
    }
}

// Texts that repeat from row to row share one string (a large list names the same client,
// status or box type on row after row) and every row still reads its own text: thousands of
// different texts among them, texts that differ only at their end, accents, NULL and empty
// texts interleaved, and long texts repeated.
TEST_F(DataPacketTest, RepeatedTextsShareTheirStringAndEveryRowKeepsItsOwn)
{
    constexpr int linhas = 20000;
    // The text column cycles through NULL, '', three accented texts, two long 201-character texts
    // and 997 "Nome" texts. Cliente changes every four rows, at each multiple of 4 of g.
    auto q = dmPrincipal->GetDataSet(
        QStringLiteral("select case when g % 10 = 0 then null when g % 10 = 1 then '' "
                       "when g % 10 = 2 then 'Ação ' || (g % 3) when g % 10 = 3 then repeat('z', 200) || (g % 2) "
                       "else 'Nome ' || (g % 997) end as texto, 'Cliente ' || (g / 4) as cliente "
                       "from generate_series(1, :n::integer) g order by g"),
        {linhas});
    const DataPacket& p = q->Data();
    ASSERT_EQ(p.RecordCount(), linhas);
    const auto esperado = [](int g) {
        switch (g % 10) {
        case 0:
            return QString();
        case 1:
            return QStringLiteral("");
        case 2:
            return QStringLiteral("Ação %1").arg(g % 3);
        case 3:
            return QString(200, QLatin1Char('z')) + QString::number(g % 2);
        default:
            return QStringLiteral("Nome %1").arg(g % 997);
        }
    };
    // Coluna(1).Textos is the column's per-row string vector, read directly so sharing can be
    // checked.
    const std::vector<QString>& clientes = p.Coluna(1).Textos;
    int erros = 0;
    for (int l = 0; l < linhas && erros < 10; ++l) {
        const int g = l + 1;
        const bool ok = p.Nulo(l, 0) == (g % 10 == 0) && p.Texto(l, 0) == esperado(g) && !p.Nulo(l, 1)
                        && p.Texto(l, 1) == QStringLiteral("Cliente %1").arg(g / 4)
                        && (g % 4 == 0 || l == 0 || clientes[static_cast<size_t>(l)].isSharedWith(clientes[static_cast<size_t>(l - 1)]));
        if (!ok) {
            ++erros;
            ADD_FAILURE() << "linha " << l << ": " << p.Texto(l, 0).left(20).toStdString() << " | "
                          << p.Texto(l, 1).toStdString();
        }
    }
    // Rows 0 and 9 pin the difference between '' and NULL that Texto alone would not show.
    EXPECT_FALSE(p.Nulo(0, 0)); // g = 1: an empty text, not NULL
    EXPECT_TRUE(p.Nulo(9, 0));  // g = 10
}

// A column index that is no column of the packet (-1 is what the lookup by name gives for a
// missing field) raises the field's message at every accessor, never reads past the columns.
TEST(DataPacketIndiceTest, EveryAccessorRefusesAnIndexThatIsNoColumn)
{
    // A two-column packet with one row, built without a database.
    DataPacket::Construtor b({{"cd", TTipoCampo::ftInteger}, {"nome", TTipoCampo::ftString}});
    b.AdicionarLinha({7, "sete"});
    const DataPacket p = b.Concluir();
    // Each accessor, ComColunaCalculada included, is called with a column index so that its
    // refusal can be checked.
    const std::function<void(int col)> acessos[] = {
        [&](int col) { p.Campo(col); },          [&](int col) { p.Coluna(col); },
        [&](int col) { p.Nulo(0, col); },        [&](int col) { p.Valor(0, col); },
        [&](int col) { p.Texto(0, col); },       [&](int col) { p.Inteiro(0, col); },
        [&](int col) { p.Numero(0, col); },      [&](int col) { p.Logico(0, col); },
        [&](int col) { p.DataHora(0, col); },    [&](int col) { p.ComColunaCalculada({"x"}, [&](int l) { return p.Valor(l, col); }); },
    };
    for (size_t a = 0; a < std::size(acessos); ++a) {
        // The indexes are -1, one past the last of two columns, and the int minimum. Each must
        // raise a message with the number, e.g. "Campo '-1' não encontrado.".
        for (const int col : {-1, 2, std::numeric_limits<int>::min()}) {
            SCOPED_TRACE(QStringLiteral("acesso %1, coluna %2").arg(a).arg(col).toStdString());
            try {
                acessos[a](col);
                ADD_FAILURE() << "sem erro";
            } catch (const EVexaErro& e) {
                EXPECT_EQ(e.Mensagem(), QStringLiteral("Campo '%1' não encontrado.").arg(col));
            }
        }
        // A valid index must not raise from any accessor.
        EXPECT_NO_THROW(acessos[a](1));
    }
    EXPECT_EQ(p.Texto(0, 1), QStringLiteral("sete"));
}

// A packet given up for its declared fields hands over the columns no one else holds; a column
// another packet still shares, one declared twice and one converted to another type are copied,
// and the packet that shares a column keeps its own definition and values.
TEST(DataPacketDeclaradosTest, AGivenUpPacketHandsOverItsColumnsAndLeavesSharedOnesAlone)
{
    // Builds a new packet each call: cd 1 to 3, nome n0 to n2, and qtd as the texts "0", "10" and
    // "20".
    const auto novo = [] {
        DataPacket::Construtor b({{"cd", TTipoCampo::ftInteger}, {"nome", TTipoCampo::ftString}, {"qtd", TTipoCampo::ftString}});
        for (int i = 0; i < 3; ++i)
            b.AdicionarLinha({i + 1, QStringLiteral("n%1").arg(i), QString::number(10 * i)});
        return b.Concluir();
    };
    // renamed with a label; converted from text; widened; and "cd" declared twice
    const QList<TCampoDef> declarados = {{"NOME", TTipoCampo::ftString, 30, "Nome"},
                                         {"Qtd", TTipoCampo::ftInteger},
                                         {"cd", TTipoCampo::ftLargeint},
                                         {"CD", TTipoCampo::ftInteger}};
    // In the first pass fonte copies outro, so its columns are shared; in the second pass fonte is
    // their only holder.
    const DataPacket outro = novo();
    for (const bool compartilhado : {true, false}) {
        SCOPED_TRACE(compartilhado ? "outro pacote compartilha as colunas" : "só ele");
        DataPacket fonte = compartilhado ? outro : novo();
        // Moving fonte lets ComCamposDeclarados take over columns no other packet holds. "NOME"
        // renames nome and adds a label, Qtd converts text to integer, and cd is widened while
        // "CD" reads the same column again.
        const DataPacket p = std::move(fonte).ComCamposDeclarados(declarados);
        ASSERT_EQ(p.FieldCount(), 4);
        EXPECT_EQ(p.Campo(0).Nome, "NOME");
        EXPECT_EQ(p.Campo(0).Rotulo, "Nome");
        EXPECT_EQ(p.Campo(1).Tipo, TTipoCampo::ftInteger);
        EXPECT_EQ(p.Campo(2).Tipo, TTipoCampo::ftLargeint);
        EXPECT_EQ(p.Campo(3).Nome, "CD");
        for (int l = 0; l < 3; ++l) {
            EXPECT_EQ(p.Texto(l, 0), QStringLiteral("n%1").arg(l));
            EXPECT_EQ(p.Valor(l, 1), QVariant(10 * l));
            EXPECT_EQ(p.Inteiro(l, 2), l + 1);
            EXPECT_EQ(p.Inteiro(l, 3), l + 1);
        }
    }
    // After the shared pass outro still has its own lowercase names, no label, cd as ftInteger and
    // its values.
    ASSERT_EQ(outro.FieldCount(), 3);
    EXPECT_EQ(outro.Campo(1).Nome, "nome");
    EXPECT_EQ(outro.Campo(1).Rotulo, "");
    EXPECT_EQ(outro.Campo(0).Tipo, TTipoCampo::ftInteger);
    EXPECT_EQ(outro.Texto(2, 1), "n2");
    // A declared field the packet lacks raises.
    EXPECT_THROW(novo().ComCamposDeclarados({{"Ausente", TTipoCampo::ftString}}), EVexaErro);
}
