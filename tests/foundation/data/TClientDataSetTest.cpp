/*
 * Checks TClientDataSet, an in-memory table that is loaded from a DataPacket and offers a cursor,
 * indexes, filter expressions, edit states and change signals. Most tests load the five-row packet
 * from Pacote and walk the current view with Ids, so each expected list is the row order left by
 * the index and the filter. Errors come as EVexaErro, and several tests check that after an error
 * the earlier index, filter or rows are still in place. Fixed-seed random packets check that
 * sorting on a few numeric keys gives the same order as sorting on more keys, and that NaN and
 * NULL take fixed places.
 */
#include "foundation/data/TClientDataSet.h"

#include "foundation/core/EVexaErro.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

// Id, Nome, Qtd (NULL in row 4), Preco, Dt, Ativo
DataPacket Pacote()
{
    // The names differ by accent and case, Qtd 5 and Preco 2.5 each occur twice so ties can be
    // tested, and row 4 holds NULL in both Qtd and Dt.
    DataPacket::Construtor b({{"Id", TTipoCampo::ftInteger},
                              {"Nome", TTipoCampo::ftString, 20, "Nome do cliente", "", true},
                              {"Qtd", TTipoCampo::ftInteger, 0, "", "#,##0", true},
                              {"Preco", TTipoCampo::ftFloat, 0, "Preço", "#,##0.00", true},
                              {"Dt", TTipoCampo::ftDate},
                              {"Ativo", TTipoCampo::ftBoolean, 0, "", "", false}});
    b.AdicionarLinha({1, "bruno", 5, 2.5, QDate(2024, 1, 5), true});
    b.AdicionarLinha({2, "Ágata", 2, 10.0, QDate(2024, 1, 4), false});
    b.AdicionarLinha({3, "ana", 5, 1.25, QDate(2024, 1, 6), true});
    b.AdicionarLinha({4, "Álvaro", QVariant(), 3.0, QVariant(), false});
    b.AdicionarLinha({5, "Ana", 1, 2.5, QDate(2024, 1, 5), true});
    return b.Concluir();
}

// Moves the cursor from First to Eof, so it always leaves the cursor at Eof; an empty view gives
// an empty list.
QList<int> Ids(TClientDataSet& t)
{
    QList<int> r;
    for (t.First(); !t.Eof(); t.Next())
        r.append(t.FieldByName("Id").AsInteger());
    return r;
}

// Every field type must read back the way the packet itself reads it. Row 2 is given no values,
// and row 3 carries edge values: the text "12" in an integer field, -0.5, year 1, and a 29
// February. Each typed getter on the table is compared with the matching DataPacket reader for the
// same cell.
TEST(TClientDataSetTest, ReadsEveryTypeExactlyAsThePacketAndGivesItBackUnchanged)
{
    DataPacket::Construtor b({{"i", TTipoCampo::ftInteger},
                              {"g", TTipoCampo::ftLargeint},
                              {"f", TTipoCampo::ftFloat, 0, "Fator", "0.00", true},
                              {"n", TTipoCampo::ftBCD},
                              {"s", TTipoCampo::ftString, 10, "Texto", "", false},
                              {"b", TTipoCampo::ftBoolean},
                              {"d", TTipoCampo::ftDate},
                              {"h", TTipoCampo::ftTime},
                              {"dh", TTipoCampo::ftDateTime},
                              {"m", TTipoCampo::ftMemo},
                              {"x", TTipoCampo::ftBlob}});
    b.AdicionarLinha({7, qint64(9000000000), 12.5, 2468.5, "Ação", true, QDate(2024, 1, 31), QTime(23, 59, 59),
                      QDateTime(QDate(1899, 12, 30), QTime(14, 5, 9, 250)), "memo", QByteArray("\x01\x02", 2)});
    b.AdicionarLinha({});
    b.AdicionarLinha({"12", 0, -0.5, 0, "", false, QDate(1, 1, 1), QTime(0, 0), QDateTime(QDate(2024, 2, 29), QTime(0, 0)),
                      "", QByteArray()});
    const DataPacket p = b.Concluir();

    TClientDataSet t;
    t.Data(p);
    ASSERT_TRUE(t.Active());
    ASSERT_EQ(t.FieldCount(), p.FieldCount());
    for (int c = 0; c < p.FieldCount(); ++c) {
        EXPECT_EQ(t.Campo(c).Nome, p.Campo(c).Nome);
        EXPECT_EQ(t.Campo(c).Tipo, p.Campo(c).Tipo);
        EXPECT_EQ(t.Campo(c).Tamanho, p.Campo(c).Tamanho);
        EXPECT_EQ(t.Campo(c).Rotulo, p.Campo(c).Rotulo);
        EXPECT_EQ(t.Campo(c).Formato, p.Campo(c).Formato);
        EXPECT_EQ(t.Campo(c).Visivel, p.Campo(c).Visivel);
    }
    int l = 0;
    // l follows the cursor, so Valor(l, c) compares the same row; all three rows must be visited.
    for (t.First(); !t.Eof(); t.Next(), ++l) {
        for (int c = 0; c < p.FieldCount(); ++c) {
            const TClientDataSet::TCampo f = t.Fields(c);
            SCOPED_TRACE(QStringLiteral("linha %1 campo %2").arg(l).arg(p.Campo(c).Nome).toStdString());
            EXPECT_EQ(f.IsNull(), p.Nulo(l, c));
            EXPECT_EQ(f.Value(), p.Valor(l, c));
            EXPECT_EQ(f.AsString(), p.Texto(l, c));
            EXPECT_EQ(f.AsLargeInt(), p.Inteiro(l, c));
            EXPECT_EQ(f.AsFloat(), p.Numero(l, c));
            EXPECT_EQ(f.AsBoolean(), p.Logico(l, c));
            EXPECT_EQ(f.AsDateTime(), p.DataHora(l, c));
        }
    }
    EXPECT_EQ(l, 3);

    // The packet rebuilt from the table must match the original value for value, labels included.
    const DataPacket volta = t.Data();
    ASSERT_EQ(volta.RecordCount(), 3);
    for (int c = 0; c < p.FieldCount(); ++c) {
        EXPECT_EQ(volta.Campo(c).Rotulo, p.Campo(c).Rotulo);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(volta.Valor(i, c), p.Valor(i, c)) << i << " " << c;
    }
}

TEST(TClientDataSetTest, CursorStaysOnTheLastRowAtEofAndAnEmptyTableReadsEmptyAndZero)
{
    TClientDataSet t;
    t.Data(Pacote());
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.RecNo(), 1);
    // Last itself sets Eof, and the cursor stays on row 5, so fields still read the last row;
    // Prior then clears Eof and moves to row 4.
    t.Last();
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.RecNo(), 5);
    t.Next();
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.FieldByName("id").AsInteger(), 5);
    t.Prior();
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(t.FieldByName("ID").AsInteger(), 4);
    // Prior on the first row sets Bof and keeps RecNo at 1.
    t.First();
    t.Prior();
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.RecNo(), 1);
    t.SetRecNo(3);
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 3);
    EXPECT_EQ(Ids(t), (QList<int>{1, 2, 3, 4, 5}));

    // Emptying keeps the table active with all six fields; RecNo becomes 0, and every field reads
    // as empty or zero while IsNull is true.
    t.EmptyDataSet();
    EXPECT_TRUE(t.Active());
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_TRUE(t.Eof() && t.Bof());
    EXPECT_EQ(t.RecNo(), 0);
    EXPECT_EQ(t.FieldCount(), 6);
    EXPECT_EQ(t.FieldByName("Nome").AsString(), "");
    EXPECT_EQ(t.FieldByName("Qtd").AsInteger(), 0);
    EXPECT_TRUE(t.FieldByName("Qtd").IsNull());
}

TEST(TClientDataSetTest, UnknownFieldIsNamedInTheError)
{
    TClientDataSet t;
    t.Data(Pacote());
    try {
        t.FieldByName("Xyz");
        FAIL();
    } catch (const EVexaErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Campo 'Xyz' não encontrado."));
    }
    // IndiceCampo ignores case and returns -1 instead of throwing; PRECO is the fourth field,
    // index 3.
    EXPECT_EQ(t.IndiceCampo("PRECO"), 3);
    EXPECT_EQ(t.IndiceCampo("Xyz"), -1);
}

TEST(TClientDataSetTest, IndexSortsByTypedKeysNullFirstAndKeepsLoadingOrderForTies)
{
    struct {
        const char* Indice;
        QList<int> Esperado;
    } casos[] = {
        {"Qtd", {4, 5, 2, 1, 3}},            // NULL first, 5 twice in loading order
        {"Qtd;Nome", {4, 5, 2, 3, 1}},       // "ana" before "bruno"
        {" qtd ; NOME ", {4, 5, 2, 3, 1}},   // names trimmed, case ignored
        {"Nome", {2, 4, 5, 3, 1}},           // Ágata, Álvaro, Ana, ana, bruno: accents and case first
        {"Preco;Id", {3, 1, 5, 4, 2}},       // 1.25, 2.5, 2.5, 3, 10 (numeric, not text order)
        {"Dt", {4, 2, 1, 5, 3}},
        {"Ativo;Id", {2, 4, 1, 3, 5}},
        {"", {1, 2, 3, 4, 5}},
    };
    // Each case loads a fresh table. Under "Qtd": Id 4 is NULL, then Id 5 (1), Id 2 (2), then Ids
    // 1 and 3 (both 5) in loading order.
    for (const auto& c : casos) {
        TClientDataSet t;
        t.Data(Pacote());
        t.SetIndexFieldNames(c.Indice);
        EXPECT_EQ(Ids(t), c.Esperado) << c.Indice;
        // The index text comes back exactly as set, spaces included.
        EXPECT_EQ(t.IndexFieldNames(), c.Indice);
    }
}

TEST(TClientDataSetTest, NumericKeysSortAlikeWhateverTheNumberOfKeys)
{
    // up to three numeric keys take a packed path, more keys the general one: same order
    std::mt19937 gerador(7);
    // s chooses the NULL field: -3 makes I NULL, 3 makes R NULL and 0 makes D NULL; the other
    // values pick from the tables below.
    std::uniform_int_distribution<int> sorteio(-3, 3);
    DataPacket::Construtor b({{"I", TTipoCampo::ftLargeint}, {"R", TTipoCampo::ftFloat}, {"D", TTipoCampo::ftDateTime}});
    const qint64 extremos[] = {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min() + 1, -1, 0, 1};
    const double reais[] = {-0.0, 0.0, -1e300, 1e300, -2.5, 2.5, std::numeric_limits<double>::infinity()};
    for (int l = 0; l < 2000; ++l) {
        const int s = sorteio(gerador);
        // D falls in the years 1899 + s*40, from 1779 for s = -3 to 2019 for s = 3.
        b.AdicionarLinha({s == -3 ? QVariant() : QVariant(extremos[(l * 7 + s + 3) % 5]),
                          s == 3 ? QVariant() : QVariant(reais[(l * 3 + s + 3) % 7]),
                          s == 0 ? QVariant() : QVariant(QDateTime(QDate(1899 + s * 40, 12, 30), QTime(l % 24, 0)))});
    }
    const DataPacket p = b.Concluir();
    // Repeating keys cannot change the order, since a repeated key is equal whenever the first
    // copy was, so each pair must sort alike while the second has more than three keys.
    const char* pares[][2] = {{"I;R", "I;R;I;R"}, {"R;I", "R;I;R;I"}, {"D;R;I", "D;R;I;D"}, {"R", "R;R;R;R"}};
    for (const auto& par : pares) {
        TClientDataSet rapido, geral;
        rapido.Data(p);
        geral.Data(p);
        rapido.SetIndexFieldNames(par[0]);
        geral.SetIndexFieldNames(par[1]);
        bool iguais = true;
        // The packet has no Id, so rows are compared by all three values.
        for (int l = 0; l < p.RecordCount() && iguais; ++l)
            iguais = rapido.CampoNaLinha(l, "I").Value() == geral.CampoNaLinha(l, "I").Value()
                     && rapido.CampoNaLinha(l, "R").Value() == geral.CampoNaLinha(l, "R").Value()
                     && rapido.CampoNaLinha(l, "D").Value() == geral.CampoNaLinha(l, "D").Value();
        EXPECT_TRUE(iguais) << par[0];
        // and the order is right: NULL first, then ascending
        for (int l = 1; l < p.RecordCount(); ++l) {
            // The first key must be NULL first and then ascending; for a DateTime key the numeric
            // check is waived and the AsDateTime check below applies.
            const auto a = geral.CampoNaLinha(l - 1, QString(par[0]).section(';', 0, 0));
            const auto z = geral.CampoNaLinha(l, QString(par[0]).section(';', 0, 0));
            ASSERT_TRUE(a.IsNull() || (!z.IsNull() && a.Value().toDouble() <= z.Value().toDouble())
                        || a.DataType() == TTipoCampo::ftDateTime)
                << par[0] << " " << l;
            if (a.DataType() == TTipoCampo::ftDateTime) {
                ASSERT_TRUE(a.IsNull() || (!z.IsNull() && a.AsDateTime() <= z.AsDateTime())) << l;
            }
        }
    }
}

TEST(TClientDataSetTest, ReindexingKeepsTheCurrentRowAndAnUnknownKeyKeepsTheOrder)
{
    TClientDataSet t;
    t.Data(Pacote());
    // Id 2 is second in loading order; under Qtd it is third ({4, 5, 2, ...}) and the cursor stays
    // on it.
    t.SetRecNo(2); // Id 2
    t.SetIndexFieldNames("Qtd");
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 2);
    EXPECT_EQ(t.RecNo(), 3);
    // An index that names an unknown field throws and leaves the index and the order as they were.
    EXPECT_THROW(t.SetIndexFieldNames("Qtd;Nada"), EVexaErro);
    EXPECT_EQ(t.IndexFieldNames(), "Qtd");
    EXPECT_EQ(Ids(t), (QList<int>{4, 5, 2, 1, 3}));
}

TEST(TClientDataSetTest, IndexSetBeforeLoadingAppliesToThePacket)
{
    TClientDataSet t;
    // An index set before loading is kept and applied when the packet arrives.
    t.SetIndexFieldNames("Nome");
    t.Data(Pacote());
    EXPECT_EQ(Ids(t), (QList<int>{2, 4, 5, 3, 1}));
    // a packet without the field still loads, in its own order, and the error says why
    DataPacket::Construtor b({{"Id", TTipoCampo::ftInteger}});
    b.AdicionarLinha({9});
    EXPECT_THROW(t.Data(b.Concluir()), EVexaErro);
    EXPECT_EQ(Ids(t), (QList<int>{9}));
}

TEST(TClientDataSetTest, FilterExpressions)
{
    // Each case loads a fresh table, and RecordCount must count only the rows that pass. Quoted
    // text is converted to the field type: '2,5' reads with a comma decimal and matches Ids 1 and
    // 5; '05/01/2024' reads day first, as 5 January. "Qtd = Id" compares two fields and only Id 2
    // has Qtd 2; a doubled quote stands for one quote inside a literal.
    struct {
        const char* Filtro;
        QList<int> Esperado;
    } casos[] = {
        {"Qtd = 5", {1, 3}},
        {"Qtd <> 5", {2, 5}},                     // NULL matches no comparison
        {"not (Qtd = 5)", {2, 4, 5}},
        {"Qtd is null", {4}},
        {"Qtd is not null and Qtd < 5", {2, 5}},
        {"Qtd >= 2 or Qtd is null", {1, 2, 3, 4}},
        {"qtd > -1 AND nome LIKE 'a%'", {3}},     // case kept in "like"
        {"Nome like '%a'", {2, 3, 5}},
        {"Nome like '_na'", {3, 5}},
        {"Nome not like '%a%'", {1}},
        {"Nome = 'ana'", {3}},
        {"Nome > 'b'", {1}},                      // order ignores accents and case
        {"[Nome] = 'Ana' or Id in (1, 2)", {1, 2, 5}},
        {"Preco > 2.5", {2, 4}},
        {"Preco = '2,5'", {1, 5}},
        {"Dt = '05/01/2024'", {1, 5}},
        {"Dt >= '2024-01-05'", {1, 3, 5}},
        {"Ativo = true", {1, 3, 5}},
        {"Ativo", {1, 3, 5}},
        {"not Ativo", {2, 4}},
        {"(Qtd = 5 or Qtd = 2) and Preco < 5", {1, 3}},
        {"Qtd = Id", {2}},
        {"Preco >= Qtd", {2, 5}},
        {"Nome = 'O''Brien'", {}},
    };
    for (const auto& c : casos) {
        TClientDataSet t;
        t.Data(Pacote());
        t.SetFilter(c.Filtro);
        t.SetFiltered(true);
        EXPECT_EQ(Ids(t), c.Esperado) << c.Filtro;
        EXPECT_EQ(t.RecordCount(), c.Esperado.size()) << c.Filtro;
    }
}

TEST(TClientDataSetTest, FilterCanIgnoreCaseAndWorksWithTheIndex)
{
    TClientDataSet t;
    t.Data(Pacote());
    // Ignoring case here also covers "like": 'Á%' takes Ágata and Álvaro, and 'ANA' takes ana and
    // Ana.
    t.SetFilterCaseInsensitive(true);
    t.SetFilter("Nome = 'ANA' or Nome like 'Á%'");
    t.SetFiltered(true);
    t.SetIndexFieldNames("Id");
    EXPECT_EQ(Ids(t), (QList<int>{2, 3, 4, 5}));
    t.SetIndexFieldNames("Preco");
    // Filter and index combine: Preco order gives 1.25 (Id 3), 2.5 (Id 5), 3 (Id 4), 10 (Id 2).
    EXPECT_EQ(Ids(t), (QList<int>{3, 5, 4, 2}));
    t.SetFiltered(false);
    EXPECT_EQ(t.RecordCount(), 5);
    EXPECT_EQ(t.Data().RecordCount(), 5);
}

TEST(TClientDataSetTest, ABadFilterRaisesAndLeavesTheRowsAsTheyWere)
{
    TClientDataSet t;
    t.Data(Pacote());
    t.SetFilter("Qtd = 5");
    t.SetFiltered(true);
    struct {
        const char* Filtro;
        const char* Mensagem; // "" : any message
    } casos[] = {{"Nada = 1", "Campo 'Nada' não encontrado."},
                 {"Qtd = ", ""},
                 {"Qtd = 5 and", ""},
                 {"Nome = 'aberto", ""},
                 {"Dt = 'ontem'", ""},
                 {"Qtd == 5 5", ""},
                 {"(Qtd = 5", ""},
                 // past the 64-bit range: never the nearest double (which equals the greatest)
                 {"Qtd = 9223372036854775808", ""},
                 {"Qtd in (1, -9223372036854775809)", ""}};
    // SetFilter checks the text on its own while Filtered is on; a refused text must keep the
    // previous filter text and view. The message is either the exact unknown-field text or one
    // that quotes the filter.
    for (const auto& c : casos) {
        try {
            t.SetFilter(c.Filtro);
            ADD_FAILURE() << c.Filtro;
        } catch (const EVexaErro& e) {
            if (*c.Mensagem)
                EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.Mensagem));
            else
                EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(c.Filtro))) << e.Mensagem().toStdString();
        }
        EXPECT_EQ(t.Filter(), "Qtd = 5");
        EXPECT_EQ(Ids(t), (QList<int>{1, 3}));
    }
}

TEST(TClientDataSetTest, EditReadsPendingValuesAndCancelOrPostDecides)
{
    TClientDataSet t;
    t.Data(Pacote());
    t.SetRecNo(2);
    // Field setters throw unless the table is being edited or inserted.
    EXPECT_THROW(t.FieldByName("Nome").SetAsString("x"), EVexaErro); // not editing
    t.Edit();
    EXPECT_EQ(t.State(), TEstadoDataSet::dsEdit);
    t.FieldByName("Nome").SetAsString("Zeca");
    t.FieldByName("Qtd").Clear();
    EXPECT_EQ(t.FieldByName("Nome").AsString(), "Zeca");
    EXPECT_TRUE(t.FieldByName("Qtd").IsNull());
    // FieldByName reads the pending value while CampoNaLinha reads the stored row; Cancel drops
    // the pending values.
    EXPECT_EQ(t.CampoNaLinha(1, "Nome").AsString(), "Ágata"); // stored value until Post
    t.Cancel();
    EXPECT_EQ(t.FieldByName("Nome").AsString(), "Ágata");
    EXPECT_EQ(t.FieldByName("Qtd").AsInteger(), 2);

    t.Edit();
    t.FieldByName("Preco").SetAsFloat(7.75);
    // Dt is ftDate, so the posted value reads back as the date alone.
    t.FieldByName("Dt").SetValue(QDateTime(QDate(2025, 2, 3), QTime(10, 0)));
    t.Next(); // moving posts the pending row
    EXPECT_EQ(t.State(), TEstadoDataSet::dsBrowse);
    t.Prior();
    EXPECT_DOUBLE_EQ(t.FieldByName("Preco").AsFloat(), 7.75);
    EXPECT_EQ(t.FieldByName("Dt").Value(), QVariant(QDate(2025, 2, 3)));
    // Post outside an edit throws, and so does a non-numeric text for an integer field.
    EXPECT_THROW(t.Post(), EVexaErro);
    t.Edit();
    EXPECT_THROW(t.FieldByName("Qtd").SetAsString("muitos"), EVexaErro);
}

TEST(TClientDataSetTest, PostedRowsTakeTheirPlaceInIndexAndFilter)
{
    TClientDataSet t;
    t.Data(Pacote());
    t.SetIndexFieldNames("Qtd;Id");
    t.SetFilter("Qtd <> 1");
    t.SetFiltered(true);
    // Id 5 (Qtd 1) fails the filter and Id 4 (NULL) matches no comparison, leaving 2, 1, 3 under
    // Qtd then Id.
    ASSERT_EQ(Ids(t), (QList<int>{2, 1, 3}));

    t.First(); // Id 2
    t.Edit();
    t.FieldByName("Qtd").SetAsInteger(9);
    t.Post();
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 2); // the cursor follows the row
    // Qtd 9 moves Id 2 to the end of the view, and RecNo follows it to 3.
    EXPECT_EQ(t.RecNo(), 3);

    t.Append();
    t.FieldByName("Id").SetAsInteger(6);
    t.FieldByName("Qtd").SetAsInteger(5);
    t.Post();
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 6);
    // Id 6 with Qtd 5 sorts after Ids 1 and 3 because Id breaks the tie.
    EXPECT_EQ(Ids(t), (QList<int>{1, 3, 6, 2}));

    t.First(); // Id 1 leaves the view when it no longer passes the filter
    t.Edit();
    t.FieldByName("Qtd").SetAsInteger(1);
    t.Post();
    EXPECT_EQ(t.RecordCount(), 3);
    // The cursor lands on the next row in the view.
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 3);

    t.SetFiltered(false);
    t.SetIndexFieldNames("");
    // The appended row comes last in loading order.
    EXPECT_EQ(Ids(t), (QList<int>{1, 2, 3, 4, 5, 6}));
}

TEST(TClientDataSetTest, InsertGoesBeforeTheCurrentRowAndDeleteAtTheEndSetsEof)
{
    TClientDataSet t;
    t.Data(Pacote());
    t.SetRecNo(3);
    t.Insert();
    t.FieldByName("Id").SetAsInteger(30);
    t.Post();
    // The inserted row also goes before Id 3 in loading order, so the packet has it at position 2.
    EXPECT_EQ(t.RecNo(), 3);
    EXPECT_EQ(Ids(t), (QList<int>{1, 2, 30, 3, 4, 5}));
    const DataPacket p = t.Data();
    EXPECT_EQ(p.Inteiro(2, 0), 30);

    t.Append();
    t.Cancel();
    EXPECT_EQ(t.RecordCount(), 6);

    t.SetRecNo(2);
    t.Delete();
    // Delete moves the cursor to the following row.
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 30);
    EXPECT_FALSE(t.Eof());

    // the usual "delete while walking" loop ends
    t.First();
    int voltas = 0;
    // Delete never steps past the following row, so the loop reaches Eof; voltas caps the loop at
    // 20 turns in case it does not.
    while (!t.Eof() && ++voltas < 20) {
        if (t.FieldByName("Id").AsInteger() == 4 || t.FieldByName("Id").AsInteger() == 5)
            t.Delete();
        else
            t.Next();
    }
    EXPECT_EQ(Ids(t), (QList<int>{1, 30, 3}));
    t.Last();
    // Deleting the last row sets Eof and leaves the cursor on the new last row.
    t.Delete();
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.FieldByName("Id").AsInteger(), 30);
    t.Delete();
    t.Delete();
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_THROW(t.Delete(), EVexaErro);
    // Edit on an empty table starts an insert instead of throwing.
    t.Edit(); // on an empty table: a new row
    EXPECT_EQ(t.State(), TEstadoDataSet::dsInsert);
}

TEST(TClientDataSetTest, CreatedTableCutsTextsToTheirSizeAndDeclaredFieldsShapeTheLoadedPacket)
{
    TClientDataSet grafico;
    grafico.FieldDefs = {{"Label", TTipoCampo::ftString, 20}, {"Value", TTipoCampo::ftString, 50},
                         {"RGB", TTipoCampo::ftString, 20}};
    // CreateDataSet builds an empty, active table from FieldDefs.
    grafico.CreateDataSet();
    grafico.Append();
    grafico.FieldByName("Label").SetAsString("Conferência de volumes");
    grafico.FieldByName("Value").SetAsFloat(12.5);
    grafico.FieldByName("RGB").SetAsString("#00FF00");
    grafico.Post();
    const DataPacket p = grafico.Data();
    ASSERT_EQ(p.RecordCount(), 1);
    // The 22-character text is cut to the declared 20.
    EXPECT_EQ(p.Texto(0, 0), "Conferência de volum");
    // A float set on a string field is stored as text with a dot decimal.
    EXPECT_EQ(p.Texto(0, 1), "12.5");
    EXPECT_EQ(p.Campo(1).Tamanho, 50);

    TClientDataSet tela;
    // Declared fields pick from the loaded packet by name and take the declared label and type,
    // here Id as ftLargeint.
    tela.DeclararCampos({{"Nome", TTipoCampo::ftString, 20, "Cliente", "", true}, {"Id", TTipoCampo::ftLargeint}});
    tela.Data(Pacote());
    ASSERT_EQ(tela.FieldCount(), 2);
    EXPECT_EQ(tela.Fields(0).DisplayLabel(), "Cliente");
    EXPECT_EQ(tela.Fields(1).DataType(), TTipoCampo::ftLargeint);
    // A declared field that the packet lacks makes the load throw, naming the field.
    tela.DeclararCampos({{"Ausente", TTipoCampo::ftString}});
    try {
        tela.Data(Pacote());
        FAIL();
    } catch (const EVexaErro& e) {
        EXPECT_TRUE(e.Mensagem().contains("Ausente"));
    }
}

TEST(TClientDataSetTest, LocateMatchesTypedValuesWithOptions)
{
    TClientDataSet t;
    t.Data(Pacote());
    t.SetIndexFieldNames("Nome");
    struct {
        const char* Campos;
        QVariantList Valores;
        int Opcoes;
        int Id; // 0: not found
    } casos[] = {
        {"Nome", {"Ana"}, 0, 5},
        {"Nome", {"ANA"}, 0, 0},
        {"nome", {"ANA"}, TClientDataSet::loCaseInsensitive, 5}, // the first in index order
        {"Nome", {"ana"}, 0, 3},
        {"Nome", {"Ál"}, TClientDataSet::loPartialKey, 4},
        {"Qtd;Preco", {5, "1.25"}, 0, 3},
        {"Qtd", {QVariant()}, 0, 4},
        {"Dt", {QDate(2024, 1, 4)}, 0, 2},
        {"Ativo;Preco", {true, 2.5}, 0, 5},
        {"Qtd", {7}, 0, 0},
    };
    for (const auto& c : casos) {
        // Under the Nome order, RecNo 2 is Id 4; a failed Locate must leave the cursor there.
        t.SetRecNo(2);
        const int antes = t.FieldByName("Id").AsInteger();
        // Case-insensitive matching gives Ana (5) before ana (3) in index order. loPartialKey
        // matches a prefix. "1.25" is read as a float, and a null value finds the NULL row.
        EXPECT_EQ(t.Locate(c.Campos, c.Valores, c.Opcoes), c.Id != 0) << c.Campos;
        EXPECT_EQ(t.FieldByName("Id").AsInteger(), c.Id ? c.Id : antes) << c.Campos;
    }
    // A value count that differs from the field count throws.
    EXPECT_THROW(t.Locate("Nome;Qtd", QVariantList{"a"}), EVexaErro);
}

TEST(TClientDataSetTest, ChangesAreAnnouncedOnceWhileControlsAreDisabled)
{
    TClientDataSet t;
    t.Data(Pacote());
    QSignalSpy tudo(&t, &TClientDataSet::DadosReorganizados);
    QSignalSpy linha(&t, &TClientDataSet::LinhaAlterada);
    t.SetRecNo(3);
    t.Edit();
    t.FieldByName("Nome").SetAsString("x");
    t.Post();
    ASSERT_EQ(linha.count(), 1);
    // LinhaAlterada carries the view row counted from 0, so RecNo 3 becomes 2.
    EXPECT_EQ(linha.at(0).at(0).toInt(), 2);
    EXPECT_EQ(tudo.count(), 0);

    t.DisableControls();
    // Disabling nests, so it needs two EnableControls calls. Every change in between adds up to
    // one DadosReorganizados and no row signal.
    t.DisableControls();
    t.SetIndexFieldNames("Nome");
    t.Append();
    t.Post();
    t.Delete();
    t.EnableControls();
    EXPECT_EQ(tudo.count(), 0);
    t.EnableControls();
    EXPECT_EQ(tudo.count(), 1);
    EXPECT_EQ(linha.count(), 1);
    EXPECT_FALSE(t.ControlsDisabled());
}

TEST(TClientDataSetTest, ClosedTableRefusesEditingAndReloads)
{
    TClientDataSet t;
    EXPECT_FALSE(t.Active());
    // A closed table refuses Append, and CreateDataSet needs FieldDefs.
    EXPECT_THROW(t.Append(), EVexaErro);
    EXPECT_THROW(t.CreateDataSet(), EVexaErro); // no fields defined
    t.Data(Pacote());
    t.Close();
    EXPECT_FALSE(t.Active());
    // Close drops the rows; EmptyDataSet then throws, and Data reopens the table.
    EXPECT_EQ(t.RecordCount(), 0);
    EXPECT_THROW(t.EmptyDataSet(), EVexaErro);
    t.Data(Pacote());
    EXPECT_EQ(t.RecordCount(), 5);
}

// Id, Preco: 0, 5, NaN, +inf, NULL, -inf
DataPacket PacoteComNaN()
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // Ativo is true on every row, which the nesting cases rely on.
    DataPacket::Construtor b({{"Id", TTipoCampo::ftInteger}, {"Preco", TTipoCampo::ftFloat}, {"Ativo", TTipoCampo::ftBoolean}});
    b.AdicionarLinha({1, 0.0, true});
    b.AdicionarLinha({2, 5.0, true});
    b.AdicionarLinha({3, nan, true});
    b.AdicionarLinha({4, inf, true});
    b.AdicionarLinha({5, QVariant(), true});
    b.AdicionarLinha({6, -inf, true});
    return b.Concluir();
}

// The view's order on R: NULL first, then NaN, then numbers ascending; equal keys in
// loading order (Id ascending). Returns the first row out of place, -1 when none.
int ForaDeOrdem(TClientDataSet& t)
{
    // NULL ranks 0, NaN 1 and numbers 2. -0.0 and 0.0 compare equal, so those rows fall through to
    // the Id check.
    auto classe = [](const TClientDataSet::TCampo& f) { return f.IsNull() ? 0 : (std::isnan(f.AsFloat()) ? 1 : 2); };
    for (int l = 1; l < t.RecordCount(); ++l) {
        const auto a = t.CampoNaLinha(l - 1, "R"), z = t.CampoNaLinha(l, "R");
        const int ca = classe(a), cz = classe(z);
        if (ca != cz) {
            if (ca > cz)
                return l;
            continue;
        }
        if (ca == 2 && a.AsFloat() != z.AsFloat()) {
            if (a.AsFloat() > z.AsFloat())
                return l;
            continue;
        }
        if (t.CampoNaLinha(l - 1, "Id").AsInteger() > t.CampoNaLinha(l, "Id").AsInteger())
            return l;
    }
    return -1;
}

TEST(TClientDataSetTest, NaNSortsRightAfterNullOnEveryPathAndTheRestStaysInOrder)
{
    std::mt19937 gerador(11);
    std::uniform_int_distribution<int> sorteio(0, 99);
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const double reais[] = {-inf, -1e300, -2.5, -0.0, 0.0, 1.0, 2.5, 3.75, 1e300, inf};
    DataPacket::Construtor b({{"Id", TTipoCampo::ftInteger}, {"R", TTipoCampo::ftFloat}, {"S", TTipoCampo::ftString}});
    for (int l = 0; l < 2000; ++l) {
        const int s = sorteio(gerador);
        // s below 5 gives NULL (about 5%), 5 to 14 gives NaN (about 10%), and the rest pick
        // reais[s % 10], which includes both infinities and both zeros.
        b.AdicionarLinha({l, s < 5 ? QVariant() : (s < 15 ? QVariant(nan) : QVariant(reais[s % 10])), "x"});
    }
    const DataPacket p = b.Concluir();
    // "R" takes the packed path, "R;S" (a text key) the general comparison
    QList<int> ordens[2];
    const char* indices[] = {"R", "R;S"};
    for (int i = 0; i < 2; ++i) {
        TClientDataSet t;
        t.Data(p);
        t.SetIndexFieldNames(indices[i]);
        EXPECT_EQ(ForaDeOrdem(t), -1) << indices[i];
        ordens[i] = Ids(t);
    }
    // Both paths must also keep ties in the same order.
    EXPECT_EQ(ordens[0], ordens[1]);

    // a row edited to NaN or from NaN moves to its place
    TClientDataSet t;
    t.Data(p);
    t.SetIndexFieldNames("R;S");
    // Row 1000 is set to NaN, to a number, back to NaN and then to NULL; each Post must move it to
    // its place.
    for (const QVariant v : {QVariant(nan), QVariant(-1e300), QVariant(nan), QVariant()}) {
        t.SetRecNo(1000);
        t.Edit();
        t.FieldByName("R").SetValue(v);
        t.Post();
        EXPECT_EQ(ForaDeOrdem(t), -1) << v.toString().toStdString();
    }
}

TEST(TClientDataSetTest, InFiltersNaNEqualsNothingAndIsNeitherSmallerNorGreater)
{
    struct {
        const char* Filtro;
        QList<int> Esperado;
    } casos[] = {
        {"Preco = 0", {1}},
        {"Preco = 5", {2}},
        {"Preco = 'inf'", {4}},
        {"Preco = '-inf'", {6}},
        {"Preco = 'nan'", {}},
        {"Preco <> 'nan'", {1, 2, 3, 4, 6}},
        {"Preco <> 5", {1, 3, 4, 6}},
        {"Preco = Preco", {1, 2, 4, 6}},
        {"Preco < 1", {1, 6}},
        {"Preco >= 0", {1, 2, 4}},
        {"Preco in (0, 5, 'nan')", {1, 2}},
        {"not (Preco > 0)", {1, 3, 5, 6}},
        {"Preco is not null", {1, 2, 3, 4, 6}},
    };
    // NaN equals nothing, not even itself, so "Preco = Preco" drops Id 3, yet "<>" is true for it.
    // NULL fails every comparison, and "not" of a failed comparison is true, which is why Ids 3
    // and 5 pass "not (Preco > 0)". The text 'inf' reads as infinity.
    for (const auto& c : casos) {
        TClientDataSet t;
        t.Data(PacoteComNaN());
        t.SetFilter(c.Filtro);
        t.SetFiltered(true);
        EXPECT_EQ(Ids(t), c.Esperado) << c.Filtro;
    }
}

TEST(TClientDataSetTest, DeeplyNestedFiltersAreRefusedAndLongChainsStillWork)
{
    auto aninhado = [](int n, const QString& abre, const QString& miolo, const QString& fecha) {
        return abre.repeated(n) + miolo + fecha.repeated(n);
    };
    TClientDataSet t;
    t.Data(PacoteComNaN());
    t.SetFilter("Id < 3");
    t.SetFiltered(true);
    struct {
        QString Filtro;
        int Linhas; // -1: refused
    } casos[] = {
        {aninhado(200, "(", "Id = 4", ")"), 1},
        {aninhado(199, "not ", "not Ativo", ""), 6},     // 200 levels: every row is Ativo
        {aninhado(200, "not ", "not Ativo", ""), -1},    // 201 levels
        {aninhado(201, "(", "Id = 4", ")"), -1},
        {aninhado(30000, "(", "Id = 4", ")"), -1},
        {aninhado(30000, "not ", "Ativo", ""), -1},
        {aninhado(15000, "(not ", "Ativo", ")"), -1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Filtro.left(40).toStdString());
        try {
            t.SetFilter(c.Filtro);
            // Filtered is on, so the new filter applies at once. 199 "not" plus "not Ativo" is 200
            // negations, an even count, which keeps every row.
            EXPECT_EQ(t.RecordCount(), c.Linhas);
        } catch (const EVexaErro& e) {
            EXPECT_EQ(c.Linhas, -1);
            // The limit is 200 levels, and the message quotes the filter cut short; the earlier
            // filter "Id < 3" stays.
            EXPECT_TRUE(e.Mensagem().startsWith(QString::fromUtf8("Filtro inválido (expressão aninhada em mais de 200 níveis): ")))
                << e.Mensagem().left(100).toStdString();
            EXPECT_LT(e.Mensagem().size(), 400); // the filter is cut short in the message
            EXPECT_EQ(Ids(t), (QList<int>{1, 2}));
        }
        t.SetFilter("Id < 3");
    }
    // a long chain of "or" is a list, not a nesting: 100,000 terms
    QStringList termos;
    for (int i = 0; i < 100000; ++i)
        termos << QStringLiteral("Id = %1").arg(i % 2 ? 1000000 + i : 4);
    t.SetFilter(termos.join(" or ") + " or Id = 6");
    EXPECT_EQ(Ids(t), (QList<int>{4, 6}));
    t.SetFilter(termos.join(" and "));
    EXPECT_EQ(Ids(t), QList<int>());
}

} // namespace
