// The receiving dashboard queries and the check-in performance report over a small history
// (tests/support/TFixturePainelEntrada.h).
#include "model/receiving/TEntrada.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/text/uDataHora.h"
#include "support/TAmbienteTeste.h"
#include "support/TFixturePainelEntrada.h"

#include <QDir>
#include <QFile>

namespace {

// Each test gets a new database loaded with FixturePainelEntrada. The working folder is switched
// to Pasta() so files written by relative name, such as the statement dump, land there.
class TEntradaPainelTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        CriarBanco();
        ExecutarNoServidor(NomeBanco, FixturePainelEntrada);
        CriarDmPrincipal();
        // Saved before switching so TearDown can put the folder back.
        FPastaAnterior = QDir::currentPath();
        QDir::setCurrent(Pasta());
    }
    void TearDown() override
    {
        QDir::setCurrent(FPastaAnterior);
        TAmbienteTeste::TearDown();
    }

    // Every row as "a|b|c", in the packet's order.
    static QStringList Linhas(const DataPacket& p)
    {
        // Reads the text of every field by row and column index, so column order matters in the
        // expectations.
        QStringList linhas;
        for (int l = 0; l < p.RecordCount(); ++l) {
            QStringList campos;
            for (int c = 0; c < p.FieldCount(); ++c)
                campos << p.Texto(l, c);
            linhas << campos.join('|');
        }
        return linhas;
    }
    static QStringList Colunas(const DataPacket& p)
    {
        QStringList nomes;
        for (const TCampoDef& c : p.Campos())
            nomes << c.Nome;
        return nomes;
    }
    // Midnight, wall-clock, of the given day. The arguments are day, month, year.
    static QDateTime Dia(int d, int m, int a) { return DataHoraParede(QDate(a, m, d)); }

private:
    QString FPastaAnterior;
};

// Returns the EVexaErro message, or a marker text when the call does not throw. Other exception
// types are not caught.
QString Mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EVexaErro& e) {
        return e.Mensagem();
    }
    return QStringLiteral("(nenhum erro)");
}

// A null QDateTime, passed wherever a date bound is left out.
const QDateTime SemData;

} // namespace

TEST_F(TEntradaPainelTest, AnnualEntriesRunOverTheTwelveMonthsEndingWithTheBaseMonth)
{
    EXPECT_EQ(Colunas(TEntrada::DhsEntradaAnual(0, SemData, SemData, "", 2024, 3)),
              QStringList({"AnoBase", "MesBase", "QtEntrada"}));
    // Year and month 0 mean no window. A base month of March covers April of the year before
    // through March, so both Marches outside it and the April after drop out.
    const struct {
        const char* caso;
        int entrada;
        QDateTime inicial, final_;
        QString nota;
        int ano, mes;
        QStringList esperado;
    } casos[] = {
        // March 2023 and April 2024 are outside; the open invoice never counts
        {"window", 0, SemData, SemData, "", 2024, 3, {"2023|4|14", "2024|3|46"}},
        {"every month", 0, SemData, SemData, "", 0, 0, {"2023|3|5", "2023|4|14", "2024|3|46", "2024|4|100"}},
        {"January: February to January", 0, SemData, SemData, "", 2024, 1, {"2023|3|5", "2023|4|14"}},
        {"one invoice", 3, SemData, SemData, "", 2024, 3, {"2024|3|38"}},
        {"invoice number", 0, SemData, SemData, "2002", 0, 0, {"2023|4|14"}},
        {"entered from", 0, Dia(1, 3, 2024), SemData, "", 0, 0, {"2024|3|46", "2024|4|100"}},
        // the end bound is midnight starting the final day: invoice 4, entered at 15:00 on
        // the 31st, is out
        {"entered until", 0, SemData, Dia(31, 3, 2024), "", 0, 0, {"2023|3|5", "2023|4|14", "2024|3|38"}},
        {"entered until, time ignored", 0, SemData, DataHoraParede(QDate(2024, 3, 31), QTime(23, 0)), "", 2024, 3,
         {"2023|4|14", "2024|3|38"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Linhas(TEntrada::DhsEntradaAnual(c.entrada, c.inicial, c.final_, c.nota, c.ano, c.mes)), c.esperado)
            << c.caso;
}

TEST_F(TEntradaPainelTest, SectorsOfTheMonthPutProductsWithoutSectorTogether)
{
    // Sector 5 has no name and product 3 no address: both "Não endereçado".
    EXPECT_EQ(Linhas(TEntrada::DhsEntradaMesSetor(0, SemData, SemData, "", 2024, 3)),
              QStringList({"A|6", "D'ÁGUA|7", "Não endereçado|5", "PICKING A|28"}));
    EXPECT_EQ(Linhas(TEntrada::DhsEntradaMesSetor(4, SemData, SemData, "", 2024, 3)), QStringList({"PICKING A|8"}));
    // Invoice 4 was entered on the afternoon of the final day, past the midnight bound, so PICKING
    // A falls from 28 to 20.
    EXPECT_EQ(Linhas(TEntrada::DhsEntradaMesSetor(0, SemData, Dia(31, 3, 2024), "", 2024, 3)),
              QStringList({"A|6", "D'ÁGUA|7", "Não endereçado|5", "PICKING A|20"}));
    // A month with no checked entries gives an empty packet rather than rows of zeros.
    EXPECT_TRUE(TEntrada::DhsEntradaMesSetor(0, SemData, SemData, "", 2024, 2).IsEmpty());

    // Returns and segregation take only the month: the other arguments change nothing.
    const QStringList devolvido{"D'ÁGUA|3", "Não endereçado|4"};
    EXPECT_EQ(Linhas(TEntrada::DhsDevolucaoMesSetor(0, SemData, SemData, "", 2024, 3)), devolvido);
    // Invoice 5, a far-off period and an invoice number all give the same rows as the unfiltered
    // call.
    EXPECT_EQ(Linhas(TEntrada::DhsDevolucaoMesSetor(5, Dia(1, 1, 2030), Dia(2, 1, 2030), "x", 2024, 3)), devolvido);
    EXPECT_EQ(Colunas(TEntrada::DhsDevolucaoMesSetor(0, SemData, SemData, "", 2024, 3)),
              QStringList({"nmEnderecoSetor", "QtDevolvida"}));
    EXPECT_EQ(Linhas(TEntrada::DhsSegregadoMesSetor(0, SemData, SemData, "", 2024, 3)),
              QStringList({"Não endereçado|2", "PICKING A|1"}));
    EXPECT_EQ(Colunas(TEntrada::DhsSegregadoMesSetor(0, SemData, SemData, "", 2024, 3)),
              QStringList({"nmEnderecoSetor", "QtSegregada"}));
    EXPECT_EQ(Linhas(TEntrada::DhsDevolucaoMesSetor(0, SemData, SemData, "", 0, 0)).size(), 3); // April too

    // Per sector of the check-in analysis: the names as stored, empty for no sector.
    QStringList porSetor = Linhas(TEntrada::DhsEntrPorSetor(3, 2024));
    // Sorted because the expectation does not depend on row order.
    porSetor.sort();
    EXPECT_EQ(porSetor, QStringList({"A|6", "D'ÁGUA|7", "PICKING A|28", "|2", "|3"}));
    EXPECT_EQ(Linhas(TEntrada::DhsEntrPorSetor(4, 2024)), QStringList({"PICKING A|100"}));
}

TEST_F(TEntradaPainelTest, EntriesPerUserReadTheConfirmedLinesOrTheCheckingInProgress)
{
    // Here the final day counts whole, unlike DhsEntradaAnual, whose end bound excludes that day's
    // afternoon.
    const struct {
        const char* caso;
        int entrada;
        QDateTime inicial, final_;
        QStringList esperado;
    } casos[] = {
        {"every invoice in March", 0, Dia(1, 3, 2024), Dia(31, 3, 2024), {"1|Ana|20", "2|Bruno|18", "3|Carla|58"}},
        {"a checked invoice", 3, Dia(1, 3, 2024), Dia(31, 3, 2024), {"1|Ana|20", "2|Bruno|10", "3|Carla|8"}},
        // the open invoice: its checking in progress, not its confirmed line
        {"an open invoice", 6, Dia(1, 3, 2024), Dia(31, 3, 2024), {"1|Ana|9"}},
        {"an open invoice out of the period", 6, Dia(1, 4, 2024), Dia(30, 4, 2024), {}},
        {"no dates", 0, SemData, SemData, {"1|Ana|135", "2|Bruno|22", "3|Carla|58"}},
        {"the last day counts whole", 0, Dia(31, 3, 2024), Dia(31, 3, 2024), {"2|Bruno|8"}},
    };
    for (const auto& c : casos) {
        QStringList linhas = Linhas(TEntrada::DhsEntrPorUsuario(c.entrada, c.inicial, c.final_));
        linhas.sort(); // the query gives no order
        EXPECT_EQ(linhas, c.esperado) << c.caso;
    }
}

TEST_F(TEntradaPainelTest, CheckInPerformanceHasOneColumnPerSectorInCodeOrderAndTheTotalLast)
{
    const DataPacket p = TEntrada::DesempenhoCheckIn(Dia(1, 3, 2024), Dia(31, 3, 2024));
    // Codes 0 (no address), 1 "PICKING A", 3 "D'ÁGUA", 4 "A" (taken by sector 1), 5 (no name).
    EXPECT_EQ(Colunas(p), QStringList({"CdUsuario", "NmUsuario", "Setor 0", "A", "D'ÁGUA", "A (4)", "Setor 5", "TotalSKU"}));
    // TotalSKU is the row sum: for the second user, 3 + 8 + 7 = 18.
    EXPECT_EQ(Linhas(p), QStringList({"1|Ana|0|20|0|0|0|20", "2|Bruno|3|8|7|0|0|18", "3|Carla|0|0|0|6|2|8"}));
    for (int c = 2; c < p.FieldCount(); ++c)
        EXPECT_EQ(p.Campo(c).Tipo, TTipoCampo::ftInteger) << p.Campo(c).Nome.toStdString();

    // No dates: every checked invoice; the open invoice's line never counts.
    const DataPacket tudo = TEntrada::DesempenhoCheckIn(SemData, SemData);
    EXPECT_EQ(Linhas(tudo), QStringList({"1|Ana|0|135|0|0|0|135", "2|Bruno|3|8|11|0|0|22", "3|Carla|0|0|0|6|2|8"}));
    // Only sectors with data in the period become columns, so this period yields five columns.
    EXPECT_EQ(Linhas(TEntrada::DesempenhoCheckIn(Dia(1, 4, 2023), Dia(5, 4, 2023))),
              QStringList({"1|Ana|10|0|10", "2|Bruno|0|4|4"}));

    // A period without data throws, and the same text goes to the log as an error.
    EXPECT_EQ(Mensagem([&] { TEntrada::DesempenhoCheckIn(Dia(1, 1, 2022), Dia(31, 1, 2022)); }),
              "Não há dados de CheckIn nesse período!");
    EXPECT_TRUE(LerLog().contains("[ERROR] [TEntrada] Não há dados de CheckIn nesse período!"));
}

TEST_F(TEntradaPainelTest, SectorNamesNeverReachTheStatementText)
{
    // The sector name contains a quote, a bracket and statement text.
    ExecutarNoServidor(NomeBanco, "update tbEnderecoSetor set nmEnderecoSetor = 'X'']) as y; drop table tbEntrada; --' "
                                  "where cdEnderecoSetor = 3");
    const DataPacket p = TEntrada::DesempenhoCheckIn(Dia(1, 3, 2024), Dia(31, 3, 2024));
    // The name comes back unchanged as a title, and its column still reads 7 for row 1.
    EXPECT_EQ(Colunas(p)[4], "X']) as y; drop table tbEntrada; --");
    EXPECT_EQ(p.Inteiro(1, 4), 7);
    EXPECT_EQ(TEntrada::DhsEntrPorSetor(3, 2024).RecordCount(), 5); // tbEntrada is still there
}

// Titles drop each leading "PICKING " (case-sensitive), fall back to "Setor n" when nothing
// remains, and add " (n)" while the title matches a used one ignoring case, repeating as needed.
TEST_F(TEntradaPainelTest, SectorTitlesAreUniqueIgnoringCase)
{
    const QStringList fixas{"CdUsuario", "NmUsuario", "TotalSKU"};
    const struct {
        int codigo;
        QString nome;
        QStringList usados;
        QString titulo;
    } casos[] = {
        {7, "PICKING FRIOS", fixas, "FRIOS"},
        {7, "PICKING PICKING FRIOS", fixas, "FRIOS"},
        {7, "picking frios", fixas, "picking frios"}, // the removal is case-sensitive
        {7, "FRIOS", fixas + QStringList{"frios"}, "FRIOS (7)"},
        {7, "PICKING ", fixas, "Setor 7"},
        {7, "", fixas, "Setor 7"},
        {9, "TOTALSKU", fixas, "TOTALSKU (9)"},
        {9, "FRIOS", fixas + QStringList{"FRIOS", "FRIOS (9)"}, "FRIOS (9) (9)"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TEntrada::TituloSetorCheckIn(c.codigo, c.nome, c.usados), c.titulo) << c.nome.toStdString();
}

TEST_F(TEntradaPainelTest, TheCheckInStatementIsDumpedWithItsValuesOnEveryCall)
{
    TEntrada::DesempenhoCheckIn(Dia(1, 3, 2024), SemData);
    TEntrada::DesempenhoCheckIn(Dia(1, 3, 2024), Dia(31, 3, 2024));
    // The dump is written to the working folder that SetUp switched to.
    QFile f(Pasta() + "DesempCheckIn.Sql");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texto.contains("  from tbEntradaLote El\r\n"));
    // The file is rewritten on each call, with CRLF line ends, and ends with the last call's
    // values.
    EXPECT_TRUE(texto.endsWith("-- pDtInicial=2024-03-01 00:00:00, pDtFinal=2024-03-31 00:00:00\r\n")) << texto.toStdString();
    f.close();

    // A dump that cannot be written only warns.
    ASSERT_TRUE(QFile::remove(Pasta() + "DesempCheckIn.Sql"));
    ASSERT_TRUE(QDir(Pasta()).mkdir("DesempCheckIn.Sql"));
    EXPECT_EQ(TEntrada::DesempenhoCheckIn(SemData, SemData).RecordCount(), 3);
    EXPECT_TRUE(LerLog().contains("[WARN] [TEntrada] " + Pasta() + "DesempCheckIn.Sql não gravado: "));
}

TEST_F(TEntradaPainelTest, PeriodTotalsAreOneRowAndTheLastDayEndsAtMidnight)
{
    EXPECT_EQ(Colunas(TEntrada::DshEntrada01(0, SemData, SemData)),
              QStringList({"QtNotaFiscal", "QtEntrada", "QtSegregado", "QtDevolvida", "QtEspera"}));
    const struct {
        const char* caso;
        int entrada;
        QDateTime inicial, final_;
        QString esperado;
    } casos[] = {
        // invoice 4, checked at 18:00 on the 31st, is after the end bound
        {"March", 0, Dia(1, 3, 2024), Dia(31, 3, 2024), "45|38|3|4|42"},
        {"no dates: every invoice, open ones too", 0, SemData, SemData, "277|165|3|7|42"},
        {"from a date: open invoices are out", 0, Dia(1, 3, 2024), SemData, "158|146|3|7|42"},
        {"one invoice", 4, SemData, SemData, "13|8|0|3|30"},
        {"nothing checked", 0, Dia(1, 1, 2022), Dia(31, 1, 2022), "||||"},
    };
    for (const auto& c : casos) {
        const DataPacket p = TEntrada::DshEntrada01(c.entrada, c.inicial, c.final_);
        EXPECT_EQ(Linhas(p), QStringList{c.esperado}) << c.caso;
    }
    const DataPacket vazio = TEntrada::DshEntrada01(0, Dia(1, 1, 2022), Dia(31, 1, 2022));
    // With nothing checked, the single row has every column null, which Linhas shows as "||||".
    for (int col = 0; col < vazio.FieldCount(); ++col)
        EXPECT_TRUE(vazio.Nulo(0, col)) << col;
}

TEST_F(TEntradaPainelTest, CheckInFollowUpListsCheckedAndOpenInvoicesOfThePeriod)
{
    const DataPacket p = TEntrada::AcompanhamentoCheckIn(Dia(1, 3, 2024), Dia(31, 3, 2024));
    EXPECT_EQ(Colunas(p), QStringList({"CdEntrada", "DtEntrada", "DtConferencia", "NmEntradaStatus", "DtChegadaCarga",
                                       "HrChegadaCarga", "QtNotaFiscal", "QtEntrada", "QtSegregado", "QtDevolvida",
                                       "ChegaCarga", "QtEspera", "ConfIni", "ConfFin"}));
    // the open invoice 6 first (by status name), then invoice 3; invoice 4 was checked after
    // midnight starting the 31st
    ASSERT_EQ(p.RecordCount(), 2);
    // Looks columns up by name, so the test does not depend on column positions.
    auto v = [&](int linha, const char* campo) { return p.Valor(linha, p.IndiceCampoObrigatorio(campo)); };
    EXPECT_EQ(v(0, "CdEntrada").toInt(), 6);
    EXPECT_EQ(v(0, "NmEntradaStatus").toString(), "Aberta");
    EXPECT_EQ(v(0, "QtNotaFiscal").toInt(), 100);
    // Invoice 6 was not checked in the period, so its QtEspera is 0 and ChegaCarga is null.
    EXPECT_EQ(v(0, "QtEspera").toInt(), 0); // not checked in the period
    EXPECT_EQ(v(0, "ConfIni").toDateTime(), DataHoraParede(QDate(2024, 3, 10), QTime(11, 0))); // checking in progress
    EXPECT_TRUE(p.Nulo(0, p.IndiceCampo("ChegaCarga")));

    EXPECT_EQ(v(1, "CdEntrada").toInt(), 3);
    EXPECT_EQ(v(1, "DtChegadaCarga").toString(), "01/03/2024");
    EXPECT_EQ(v(1, "ChegaCarga").toDateTime(), DataHoraParede(QDate(2024, 3, 1), QTime(7, 30, 15))); // the time cut to seconds
    const QStringList somas{"45", "38", "3", "4", "42"};
    QStringList lidas;
    for (const char* c : {"QtNotaFiscal", "QtEntrada", "QtSegregado", "QtDevolvida", "QtEspera"})
        lidas << v(1, c).toString();
    EXPECT_EQ(lidas, somas);
    EXPECT_EQ(v(1, "ConfIni").toDateTime(), DataHoraParede(QDate(2024, 3, 4), QTime(8, 5)));
    EXPECT_EQ(v(1, "ConfFin").toDateTime(), DataHoraParede(QDate(2024, 3, 4), QTime(8, 25))); // the latest start

    // Moving the start bound to the last day brings invoice 4 in.
    EXPECT_EQ(TEntrada::AcompanhamentoCheckIn(Dia(31, 3, 2024), Dia(1, 4, 2024)).RecordCount(), 1); // invoice 4
}
