/*
 * Tests the pivot engine and its layout on small packets. TMotorPivo, built from a list of fields,
 * turns a DataPacket into a TResultadoPivo through Calcular. Its row and column node trees are
 * read with Filho and TextosFilhos, and Valor, Texto and Cor take a row node, a column node and a
 * data field index, with node 0 the grand total of each axis. TLayoutPivo flattens a result into
 * grid rows, columns and spanning header cells, with optional collapsed groups. Further tests
 * cover Brazilian number formats, moving fields between areas, and the grouping of dates, NaN and
 * many texts.
 */
#include "reports/TLayoutPivo.h"
#include "foundation/text/TFormatoExibicao.h"
#include "reports/TMotorPivo.h"
#include "reports/uFormatoPivo.h"

#include "foundation/core/EVexaErro.h"
#include "support/TFusoTeste.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

QDateTime Dia(int a, int m, int d, int h = 10) { return QDateTime(QDate(a, m, d), QTime(h, 0)); }

// dtConferencia, nmFornecedor, qtUnidades, qtConferidas
DataPacket Pacote(const QList<QVariantList>& linhas)
{
    // Each list in `linhas` gives its values in the column order declared here.
    DataPacket::Construtor c({{"dtConferencia", TTipoCampo::ftDateTime},
                              {"nmFornecedor", TTipoCampo::ftString, 255},
                              {"qtUnidades", TTipoCampo::ftInteger},
                              {"qtConferidas", TTipoCampo::ftInteger}});
    for (const QVariantList& l : linhas)
        c.AdicionarLinha(l);
    return c.Concluir();
}

QList<TCampoPivo> CamposData()
{
    // Years are on the columns; month and then day are nested on the rows by their indices 0 and
    // 1; one data field sums the units.
    return {TCampoPivo::Grupo("Ano", "dtConferencia", TAreaPivo::Coluna, 0, TIntervaloGrupo::Ano).SemDados(),
            TCampoPivo::Grupo("Mês", "dtConferencia", TAreaPivo::Linha, 0, TIntervaloGrupo::Mes).SemDados(),
            TCampoPivo::Grupo("Dia", "dtConferencia", TAreaPivo::Linha, 1, TIntervaloGrupo::Dia).SemDados(),
            TCampoPivo::Dado("Unidades", "qtUnidades", 0, TResumoPivo::Soma, "#,##0")};
}

// Returns the node index of the first child of `pai` whose text matches, or -1. Callers check for
// -1 before passing the index to Valor.
int Filho(const std::vector<TNoPivo>& nos, int pai, const QString& texto)
{
    for (int f : nos[static_cast<size_t>(pai)].Filhos)
        if (nos[static_cast<size_t>(f)].Texto == texto)
            return f;
    return -1;
}

// Keeps the children in their stored order, so comparing this list checks the engine's group
// order.
QStringList TextosFilhos(const std::vector<TNoPivo>& nos, int pai)
{
    QStringList r;
    for (int f : nos[static_cast<size_t>(pai)].Filhos)
        r << nos[static_cast<size_t>(f)].Texto;
    return r;
}

} // namespace

TEST(TMotorPivoTest, SubtotalsAndGrandTotalsAddUpAcrossBothAxes)
{
    // Worked sums: 3 Dec 2024 is 5 + 7 = 12, December 2024 is 12 + 11 = 23, and December over
    // every year is 23 + 17 = 40. The grand total is 40 + 13 = 53.
    const DataPacket p = Pacote({{Dia(2024, 12, 3), "A", 5, 0},
                                 {Dia(2024, 12, 3, 15), "B", 7, 0},
                                 {Dia(2024, 12, 9), "A", 11, 0},
                                 {Dia(2025, 1, 3), "A", 13, 0},
                                 {Dia(2025, 12, 3), "A", 17, 0}});
    const TResultadoPivo r = TMotorPivo(CamposData()).Calcular(p);
    const auto& L = r.NosLinha();
    const auto& C = r.NosColuna();
    const int dez = Filho(L, 0, "Dezembro"), jan = Filho(L, 0, "Janeiro");
    ASSERT_GE(dez, 0);
    ASSERT_GE(jan, 0);
    const int dez3 = Filho(L, dez, "3"), dez9 = Filho(L, dez, "9");
    // Day nodes hang under month nodes whatever the year. So dez3 holds both 3 Dec 2024 and 3 Dec
    // 2025, and only the column node tells them apart.
    const int a24 = Filho(C, 0, "2024"), a25 = Filho(C, 0, "2025");
    ASSERT_TRUE(dez3 >= 0 && dez9 >= 0 && a24 >= 0 && a25 >= 0);
    EXPECT_EQ(r.Valor(dez3, a24, 0), 12.0);  // two rows on the same day
    EXPECT_EQ(r.Valor(dez3, a25, 0), 17.0);
    EXPECT_EQ(r.Valor(dez9, a25, 0), std::nullopt); // no row: empty, not 0
    EXPECT_EQ(r.Valor(dez, a24, 0), 23.0);   // month subtotal within a year
    EXPECT_EQ(r.Valor(dez, 0, 0), 40.0);     // month over every year
    EXPECT_EQ(r.Valor(0, a24, 0), 23.0);     // year grand total
    EXPECT_EQ(r.Valor(0, 0, 0), 53.0);
    EXPECT_EQ(r.Texto(0, 0, 0), "53");
    // Registros counts the source rows read, here all 5.
    EXPECT_EQ(r.Registros(), 5);
}

TEST(TMotorPivoTest, CustomSummaryOfATotalIsComputedFromThatTotalsOwnSums)
{
    QList<TCampoPivo> campos = CamposData();
    // A Personalizado field takes its value from ResumoPersonalizado over the averages of
    // ColunasResumo. For the month, the units average (1 + 99 + 0) / 3 and the checked average 1 /
    // 3, and their ratio times 100 gives 1.
    TCampoPivo ef = TCampoPivo::Dado("Eficiência", "qtConferidas", 1, TResumoPivo::Personalizado, "0.00%");
    ef.ColunasResumo = {"qtUnidades", "qtConferidas"};
    ef.ResumoPersonalizado = [](const TValoresCelula& c) {
        const double u = c.Media("qtUnidades");
        return u > 0 ? c.Media("qtConferidas") * 100.0 / u : 100.0;
    };
    // Cor turns the computed value into a colour: the month's 1 is below 90, so red; day 3's 100
    // is green.
    ef.Cor = [](double v) -> std::optional<QColor> { return v >= 90 ? QColor(Qt::green) : QColor(Qt::red); };
    campos << ef;
    // Day 1: 1 of 1 checked (100 %); day 2: 0 of 99 (0 %); average of ratios would be 50 %,
    // the month holds 1 of 100 = 1 %.
    const DataPacket p = Pacote({{Dia(2025, 3, 1), "A", 1, 1}, {Dia(2025, 3, 2), "A", 99, 0}, {Dia(2025, 3, 3), "A", 0, 0}});
    const TResultadoPivo r = TMotorPivo(campos).Calcular(p);
    const int mar = Filho(r.NosLinha(), 0, "Março");
    ASSERT_GE(mar, 0);
    EXPECT_DOUBLE_EQ(*r.Valor(mar, 0, 1), 1.0);
    // The value is already a percentage, so "0.00%" only formats it: 1 reads "1,00%".
    EXPECT_EQ(r.Texto(mar, 0, 1), "1,00%");
    EXPECT_EQ(r.Cor(mar, 0, 1), QColor(Qt::red));
    EXPECT_DOUBLE_EQ(*r.Valor(Filho(r.NosLinha(), mar, "1"), 0, 1), 100.0);
    EXPECT_DOUBLE_EQ(*r.Valor(Filho(r.NosLinha(), mar, "3"), 0, 1), 100.0); // no units received
    EXPECT_EQ(r.Cor(Filho(r.NosLinha(), mar, "3"), 0, 1), QColor(Qt::green));
}

TEST(TMotorPivoTest, GroupsAreOrderedByTypedValueNotByText)
{
    QList<QVariantList> linhas;
    for (int m : {11, 2, 10, 1, 12, 9})
        linhas.append({Dia(2025, m, m == 2 ? 28 : 10), "x", 1, 0});
    linhas.append({Dia(2025, 1, 2), "x", 1, 0});
    linhas.append({QVariant(), "x", 1, 0}); // NULL date: its own group, first
    const TResultadoPivo r = TMotorPivo(CamposData()).Calcular(Pacote(linhas));
    // The months follow their number; by name, "Dezembro" would come before "Fevereiro".
    EXPECT_EQ(TextosFilhos(r.NosLinha(), 0),
              QStringList({"", "Janeiro", "Fevereiro", "Setembro", "Outubro", "Novembro", "Dezembro"}));
    // Days also sort as numbers: "2" before "10", where text order would put "10" first.
    EXPECT_EQ(TextosFilhos(r.NosLinha(), Filho(r.NosLinha(), 0, "Janeiro")), QStringList({"2", "10"}));
    // Whole numbers by value, texts alphabetically.
    DataPacket::Construtor c({{"cd", TTipoCampo::ftInteger}, {"nm", TTipoCampo::ftString}, {"q", TTipoCampo::ftFloat}});
    // Codes sort numerically as -1, 9, 10, 100; by text they would read "-1", "10", "100", "9".
    for (auto [cd, nm] : std::vector<std::pair<int, const char*>>{{10, "beta"}, {9, "Alfa"}, {100, "gama"}, {-1, "Ágata"}})
        c.AdicionarLinha({cd, nm, 1.5});
    const TResultadoPivo r2 = TMotorPivo({TCampoPivo::Grupo("Código", "cd", TAreaPivo::Linha, 0),
                                          TCampoPivo::Grupo("Nome", "nm", TAreaPivo::Coluna, 0),
                                          TCampoPivo::Dado("Q", "q", 0, TResumoPivo::Media)})
                                  .Calcular(c.Concluir());
    EXPECT_EQ(TextosFilhos(r2.NosLinha(), 0), QStringList({"-1", "9", "10", "100"}));
    EXPECT_EQ(TextosFilhos(r2.NosColuna(), 0).size(), 4);
    EXPECT_EQ(TextosFilhos(r2.NosColuna(), 0).last(), "gama");
    // Every row holds 1.5, so the grand average is 1.5.
    EXPECT_DOUBLE_EQ(*r2.Valor(0, 0, 0), 1.5);
}

TEST(TMotorPivoTest, AverageAndCountIgnoreNullsAndEmptySourceGivesOnlyAnEmptyGrandTotal)
{
    QList<TCampoPivo> campos = CamposData();
    campos[3].Resumo = TResumoPivo::Media;
    campos << TCampoPivo::Dado("Linhas", "qtUnidades", 1, TResumoPivo::Contagem)
           << TCampoPivo::Dado("Fornecedores", "nmFornecedor", 2, TResumoPivo::Contagem);
    const DataPacket p = Pacote({{Dia(2025, 5, 1), "A", 4, 0}, {Dia(2025, 5, 1), "A", QVariant(), 0}, {Dia(2025, 5, 2), "A", 8, 0}});
    const TResultadoPivo r = TMotorPivo(campos).Calcular(p);
    // The null units row is skipped: (4 + 8) / 2 = 6, and the count of units is 2.
    EXPECT_DOUBLE_EQ(*r.Valor(0, 0, 0), 6.0);
    EXPECT_DOUBLE_EQ(*r.Valor(0, 0, 1), 2.0);
    EXPECT_DOUBLE_EQ(*r.Valor(0, 0, 2), 3.0); // texts are counted too

    // With no rows, only the root node is left. The layout then has one "Total Geral" row with an
    // empty cell.
    const TResultadoPivo vazio = TMotorPivo(campos).Calcular(Pacote({}));
    EXPECT_EQ(vazio.NosLinha().size(), 1u);
    const TLayoutPivo l(vazio, {});
    ASSERT_EQ(l.Linhas().size(), 1u);
    EXPECT_EQ(l.Texto(0, 0), "");
    ASSERT_FALSE(l.CabecalhosLinha().empty());
    EXPECT_EQ(l.CabecalhosLinha()[0].Texto, "Total Geral");

    QList<TCampoPivo> errado = CamposData();
    errado[1].Coluna = "dtNaoExiste";
    // A field naming a column the packet lacks makes the engine raise EVexaErro.
    EXPECT_THROW(TMotorPivo(errado).Calcular(p), EVexaErro);
}

TEST(TMotorPivoTest, FieldsMoveOnlyToTheAreasTheyAllow)
{
    TMotorPivo m(CamposData());
    // A date group is refused as data, and its area stays as it was.
    EXPECT_FALSE(m.MoverCampo(1, TAreaPivo::Dados, 0));
    EXPECT_EQ(m.Campos()[1].Area, TAreaPivo::Linha);
    // Index 0 puts "Dia" first in the column area, ahead of "Ano".
    ASSERT_TRUE(m.MoverCampo(2, TAreaPivo::Coluna, 0)); // "Dia" before "Ano"
    EXPECT_EQ(m.CamposDaArea(TAreaPivo::Coluna), QList<int>({2, 0}));
    EXPECT_EQ(m.CamposDaArea(TAreaPivo::Linha), QList<int>({1}));
    // An index past the area's end appends the field. The data field is accepted as a row field,
    // which leaves the data area empty.
    ASSERT_TRUE(m.MoverCampo(3, TAreaPivo::Linha, 9));
    EXPECT_EQ(m.CamposDaArea(TAreaPivo::Linha), QList<int>({1, 3}));
    EXPECT_TRUE(m.CamposDaArea(TAreaPivo::Dados).isEmpty());
}

TEST(TMotorPivoTest, LayoutSpansHeadersAndCollapsedGroupsShowTheirTotal)
{
    QList<TCampoPivo> campos = CamposData();
    campos << TCampoPivo::Dado("Conf.", "qtConferidas", 1);
    const DataPacket p = Pacote({{Dia(2024, 1, 1), "A", 1, 1}, {Dia(2024, 1, 2), "A", 2, 0},
                                 {Dia(2024, 2, 5), "A", 4, 4}, {Dia(2025, 2, 5), "A", 8, 0}});
    const TResultadoPivo r = TMotorPivo(campos).Calcular(p);
    TOpcoesTotaisPivo o;
    // With column subtotals and the grand total column off, only the year by data field leaf
    // columns remain: 2024 Unidades, 2024 Conf., 2025 Unidades, 2025 Conf.
    o.TotaisColuna = o.TotalGeralColuna = false;
    const TLayoutPivo l(r, o);
    // Rows: Jan 1, Jan 2, Jan Total, Feb 5, Feb Total, Total Geral.
    ASSERT_EQ(l.Linhas().size(), 6u);
    EXPECT_EQ(l.Colunas().size(), 4u); // 2 years x 2 data fields
    // Finds the header whose top-left cell is exactly (linha, coluna); the "?" cell at (-1, -1)
    // marks that none was found.
    auto cab = [](const std::vector<TCelulaCabecalhoPivo>& v, int linha, int coluna) {
        for (const auto& c : v)
            if (c.Linha == linha && c.Coluna == coluna)
                return c;
        return TCelulaCabecalhoPivo{-1, -1, 0, 0, "?"};
    };
    const auto jan = cab(l.CabecalhosLinha(), 0, 0);
    EXPECT_EQ(jan.Texto, "Janeiro");
    // Janeiro spans its two day rows, while its total row spans both header columns, month and
    // day.
    EXPECT_EQ(jan.Linhas, 2);
    EXPECT_TRUE(jan.Expandido);
    const auto janTotal = cab(l.CabecalhosLinha(), 2, 0);
    EXPECT_EQ(janTotal.Texto, "Janeiro Total");
    EXPECT_EQ(janTotal.Colunas, 2);
    EXPECT_EQ(cab(l.CabecalhosLinha(), 5, 0).Texto, "Total Geral");
    const auto ano = cab(l.CabecalhosColuna(), 0, 2);
    EXPECT_EQ(ano.Texto, "2025");
    EXPECT_EQ(ano.Colunas, 2);
    EXPECT_EQ(cab(l.CabecalhosColuna(), 1, 3).Texto, "Conf.");
    // Row 2 is January's total: 1 + 2 = 3 units in 2024. Row 4, column 1, is February's 2024
    // checked count, 4.
    EXPECT_EQ(l.Texto(2, 0), "3");   // January 2024 units
    EXPECT_EQ(l.Texto(5, 2), "8");   // 2025 units
    EXPECT_EQ(l.Texto(4, 1), "4");

    // Collapsing by the text "Janeiro" folds its two days and its total into one row that shows
    // the total, 3.
    const TLayoutPivo recolhido(r, o, {"Janeiro"});
    ASSERT_EQ(recolhido.Linhas().size(), 4u); // Janeiro, Feb 5, Feb Total, Total Geral
    const auto j = cab(recolhido.CabecalhosLinha(), 0, 0);
    EXPECT_EQ(j.Texto, "Janeiro");
    EXPECT_EQ(j.Colunas, 2);
    EXPECT_FALSE(j.Expandido);
    EXPECT_EQ(recolhido.Texto(0, 0), "3");
}

TEST(TMotorPivoTest, DisplayFormatsInBrazilianForm)
{
    const struct {
        double v;
        const char* formato;
        const char* texto;
    } casos[] = {{1234567, "###,###,###,###0", "1.234.567"}, {0, "###,###,###,###0", "0"},
                 {95.5, "0.00%", "95,50%"},                  {-1234.567, "#,##0.00", "-1.234,57"},
                 {0.5, "#.##", ",5"},                         {2.5, "0", "3"},
                 {-0.001, "0.00", "0,00"},                    {12.3456, "", "12,3456"}};
    for (const auto& c : casos)
        EXPECT_EQ(FormatarValorPivo(c.v, c.formato), c.texto) << c.formato << " " << c.v;
    // For spreadsheets the percent sign is quoted, and an empty format becomes "General".
    EXPECT_EQ(FormatoPlanilha("0.00%"), "0.00\"%\"");
    EXPECT_EQ(FormatoPlanilha("###,###,###,###0"), "###,###,###,###0");
    EXPECT_EQ(FormatoPlanilha(""), "General");
}

TEST(TMotorPivoTest, DateIntervalsAndManyDistinctTextsGroupExactly)
{
    // Year, month and day of dates around leap days and century boundaries.
    for (const QDate d : {QDate(2024, 2, 29), QDate(1899, 12, 31), QDate(2000, 3, 1), QDate(1900, 3, 1), QDate(2100, 2, 28)}) {
        // One row at 23:59:59 yields the root plus one node per level, so 4 nodes. Each node's
        // value must match the date's own year, month and day.
        const DataPacket p = Pacote({{QDateTime(d, QTime(23, 59, 59)), "x", 1, 0}});
        const TResultadoPivo r = TMotorPivo({TCampoPivo::Grupo("Ano", "dtConferencia", TAreaPivo::Linha, 0, TIntervaloGrupo::Ano),
                                             TCampoPivo::Grupo("Mês", "dtConferencia", TAreaPivo::Linha, 1, TIntervaloGrupo::Mes),
                                             TCampoPivo::Grupo("Dia", "dtConferencia", TAreaPivo::Linha, 2, TIntervaloGrupo::Dia)})
                                     .Calcular(p);
        ASSERT_EQ(r.NosLinha().size(), 4u);
        EXPECT_EQ(r.NosLinha()[1].Valor.toInt(), d.year()) << d.toString().toStdString();
        EXPECT_EQ(r.NosLinha()[2].Valor.toInt(), d.month()) << d.toString().toStdString();
        EXPECT_EQ(r.NosLinha()[3].Valor.toInt(), d.day()) << d.toString().toStdString();
    }
    // 3000 distinct suppliers, each on rows far apart: one group each with its own sum.
    QList<QVariantList> linhas;
    for (int volta = 1; volta <= 3; ++volta)
        for (int i = 0; i < 3000; ++i)
            linhas.append({Dia(2025, 1, 1), QStringLiteral("Fornecedor %1").arg(i), i * volta, 0});
    const TResultadoPivo r = TMotorPivo({TCampoPivo::Grupo("Fornecedor", "nmFornecedor", TAreaPivo::Linha, 0),
                                         TCampoPivo::Dado("Unidades", "qtUnidades", 0)})
                                 .Calcular(Pacote(linhas));
    ASSERT_EQ(r.NosLinha()[0].Filhos.size(), 3000u);
    for (int f : r.NosLinha()[0].Filhos) {
        // Takes the number after "Fornecedor " to know which i the group belongs to.
        const int i = r.NosLinha()[static_cast<size_t>(f)].Texto.section(' ', 1).toInt();
        ASSERT_EQ(r.Valor(f, 0, 0), 6.0 * i) << i;
    }
}

TEST(TMotorPivoTest, NaNIsOneGroupRightAfterNullAndDatesGroupByTheirReadingInAnyZone)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    DataPacket::Construtor c({{"r", TTipoCampo::ftFloat}, {"q", TTipoCampo::ftInteger}});
    const double inf = std::numeric_limits<double>::infinity();
    for (const QVariant& v : {QVariant(2.5), QVariant(nan), QVariant(-1.0), QVariant(nan), QVariant(), QVariant(2.5), QVariant(nan),
                              QVariant(inf), QVariant(-inf)})
        c.AdicionarLinha({v, 1});
    const TResultadoPivo r = TMotorPivo({TCampoPivo::Grupo("R", "r", TAreaPivo::Linha, 0), TCampoPivo::Dado("Q", "q", 0)})
                                 .Calcular(c.Concluir());
    // the groups read as the cells do ("NAN", "INF", "-INF")
    EXPECT_EQ(TextosFilhos(r.NosLinha(), 0), QStringList({"", "NAN", "-INF", "-1", "2,5", "INF"}));
    // The three NaN rows add 1 each.
    EXPECT_EQ(r.Valor(Filho(r.NosLinha(), 0, "NAN"), 0, 0), 3.0);
    EXPECT_EQ(TFormatoExibicao::FloatToStrPonto(nan), "NAN");

    // In São Paulo 04/11/2018 had no midnight: the readings still group and read as they are.
    const TFusoTeste fuso("America/Sao_Paulo");
    const DataPacket p = Pacote({{QDateTime(QDate(2018, 11, 4), QTime(0, 0)), "x", 1, 0},
                                 {QDateTime(QDate(2018, 11, 3), QTime(23, 30)), "x", 2, 0},
                                 {QDateTime(QDate(2018, 11, 4), QTime(0, 30)), "x", 4, 0}});
    const TResultadoPivo porValor = TMotorPivo({TCampoPivo::Grupo("Data", "dtConferencia", TAreaPivo::Linha, 0),
                                                TCampoPivo::Dado("Unidades", "qtUnidades", 0)})
                                        .Calcular(p);
    // Grouping by the whole value keeps each reading apart. The 00:00 reading shows only its date.
    EXPECT_EQ(TextosFilhos(porValor.NosLinha(), 0),
              QStringList({"03/11/2018 23:30:00", "04/11/2018", "04/11/2018 00:30:00"}));
    const TResultadoPivo porDia = TMotorPivo({TCampoPivo::Grupo("Dia", "dtConferencia", TAreaPivo::Linha, 0, TIntervaloGrupo::Dia),
                                              TCampoPivo::Dado("Unidades", "qtUnidades", 0)})
                                      .Calcular(p);
    EXPECT_EQ(TextosFilhos(porDia.NosLinha(), 0), QStringList({"3", "4"}));
    // Day 4 gathers the 00:00 and 00:30 readings: 1 + 4 = 5; day 3 holds only the 2 units of
    // 23:30.
    EXPECT_EQ(porDia.Valor(Filho(porDia.NosLinha(), 0, "4"), 0, 0), 5.0);
}
