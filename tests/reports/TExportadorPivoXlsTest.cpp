/*
 * Checks the pivot-to-.xls exporter by writing workbooks and reading them back with LerComXlrd,
 * which gives the sheet's row and column counts, its name, its merged ranges and each cell. The
 * tests cover values, number formats, font colours and merged headers; layouts past the format's
 * limits, which are refused before any file exists; a workbook big enough to need the extended
 * allocation table; how a chosen file name gets its .xls extension; and texts or averages the
 * format cannot hold, which are written as texts and reported once per kind. Eficiencia and
 * CamposEficiencia supply the first test's data and pivot fields.
 */
#include "reports/TExportadorPivoXls.h"
#include "reports/TMotorPivo.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/export/TPlanilhaXls.h"
#include "support/TLeitorXlsTeste.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <limits>

#include <gtest/gtest.h>

namespace {

// Each cell comes back as an array: index 0 is the value, 1 the number format string and 2 the
// font colour as "#rrggbb".
QJsonArray Celula(const QJsonObject& o, int r, int c) { return CelulaXls(o, r, c); }

// Three days, two in January and one in February, so the grid gets one month total with two days
// and one with a single day.
DataPacket Eficiencia()
{
    DataPacket::Construtor c({{"Data", TTipoCampo::ftDateTime}, {"qtUnidades", TTipoCampo::ftInteger},
                              {"qtUnidadesConferidas", TTipoCampo::ftInteger}});
    c.AdicionarLinha({QDateTime(QDate(2025, 1, 30), QTime()), 200, 191});   // 95,5 %
    c.AdicionarLinha({QDateTime(QDate(2025, 1, 31), QTime()), 100, 20});    // 20 %
    // Equal counts give 100 %, and the seven-digit figure is read back later to show a large
    // number survives its grouping format.
    c.AdicionarLinha({QDateTime(QDate(2025, 2, 1), QTime()), 1234567, 1234567});
    return c.Concluir();
}

QList<TCampoPivo> CamposEficiencia()
{
    // Efficiency has a custom summary over two source columns, with the percent sign in its format
    // only.
    TCampoPivo ef = TCampoPivo::Dado("Eficiência", "qtUnidadesConferidas", 2, TResumoPivo::Personalizado, "0.00%");
    ef.ColunasResumo = {"qtUnidades", "qtUnidadesConferidas"};
    // The ratio of the two averages: for 30 Jan, 191 * 100 / 200 = 95.5. For the January total the
    // averages are 105.5 and 150, giving 70.33, the same as 211 * 100 / 300 because both averages
    // divide by the same row count. A day with no requested units counts as 100.
    ef.ResumoPersonalizado = [](const TValoresCelula& c) {
        const double u = c.Media("qtUnidades");
        return u > 0 ? c.Media("qtUnidadesConferidas") * 100.0 / u : 100.0;
    };
    // At least 95 is green, at least 80 yellow, anything lower red: 95.5 is green, while 20 and
    // the January total of 70.33 are red.
    ef.Cor = [](double v) -> std::optional<QColor> {
        return v >= 95 ? QColor(Qt::green) : v >= 80 ? QColor(Qt::yellow) : QColor(Qt::red);
    };
    // Year runs across the columns; month then day run down the rows, so column 0 holds months and
    // column 1 days, and the three data fields fill columns 2 to 4 under "2025".
    return {TCampoPivo::Grupo("Ano", "Data", TAreaPivo::Coluna, 0, TIntervaloGrupo::Ano),
            TCampoPivo::Grupo("Mês", "Data", TAreaPivo::Linha, 0, TIntervaloGrupo::Mes),
            TCampoPivo::Grupo("Dia", "Data", TAreaPivo::Linha, 1, TIntervaloGrupo::Dia),
            TCampoPivo::Dado("Unidades", "qtUnidades", 0, TResumoPivo::Media, "###,###,###,###0"),
            TCampoPivo::Dado("Unidades Conf.", "qtUnidadesConferidas", 1, TResumoPivo::Media, "###,###,###,###0"), ef};
}

} // namespace

TEST(TExportadorPivoXlsTest, WorkbookReadsBackWithValuesFormatsColoursAndMergedHeaders)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("eficiencia.xls");
    TOpcoesTotaisPivo o;
    // With column totals off there is no total column after 2025, which keeps the sheet at 5
    // columns.
    o.TotaisColuna = o.TotalGeralColuna = false;
    TExportadorPivoXls::Exportar(TMotorPivo(CamposEficiencia()).Calcular(Eficiencia()), o, arquivo);
    const QJsonObject x = LerComXlrd(arquivo);
    // 2 header rows; Jan 30, Jan 31, Jan Total, Feb 1, Feb Total, Total Geral.
    EXPECT_EQ(x["linhas"].toInt(), 8);
    EXPECT_EQ(x["colunas"].toInt(), 5);
    EXPECT_EQ(Celula(x, 0, 2)[0].toString(), "2025");
    EXPECT_EQ(Celula(x, 0, 1)[0].toString(), "Ano");
    EXPECT_EQ(Celula(x, 1, 0)[0].toString(), "Mês");
    EXPECT_EQ(Celula(x, 1, 4)[0].toString(), "Eficiência");
    EXPECT_EQ(Celula(x, 2, 0)[0].toString(), "Janeiro");
    EXPECT_EQ(Celula(x, 4, 0)[0].toString(), "Janeiro Total");
    EXPECT_EQ(Celula(x, 7, 0)[0].toString(), "Total Geral");
    // xlrd lists merged ranges as [first row, last row + 1, first column, last column + 1].
    const QJsonArray esperadas = QJsonDocument::fromJson("[[0,1,2,5],[2,4,0,1],[4,5,0,2],[6,7,0,2],[7,8,0,2]]").array();
    EXPECT_EQ(x["mescladas"].toArray(), esperadas) << QJsonDocument(x["mescladas"].toArray()).toJson().toStdString();

    EXPECT_DOUBLE_EQ(Celula(x, 2, 2)[0].toDouble(), 200);
    EXPECT_EQ(Celula(x, 2, 2)[1].toString(), "###,###,###,###0");
    EXPECT_DOUBLE_EQ(Celula(x, 2, 4)[0].toDouble(), 95.5);
    EXPECT_EQ(Celula(x, 2, 4)[1].toString(), "0.00\"%\""); // shows 95,50%, not 9550,00%
    EXPECT_EQ(Celula(x, 2, 4)[2].toString(), "#00ff00");
    EXPECT_EQ(Celula(x, 3, 4)[2].toString(), "#ff0000");
    EXPECT_DOUBLE_EQ(Celula(x, 4, 4)[0].toDouble(), 211.0 * 100 / 300); // January: ratio of sums
    EXPECT_EQ(Celula(x, 4, 4)[2].toString(), "#ff0000");
    EXPECT_DOUBLE_EQ(Celula(x, 5, 3)[0].toDouble(), 1234567);
    EXPECT_EQ(Celula(x, 4, 2)[2].toString(), "#ffa953"); // totals in orange
}

TEST(TExportadorPivoXlsTest, LayoutBeyondTheFormatIsRefusedAndNothingIsWritten)
{
    for (const bool colunas : {false, true}) {
        DataPacket::Construtor c({{"cd", TTipoCampo::ftInteger}, {"q", TTipoCampo::ftInteger}});
        // 65,536 codes as rows, or 300 as columns, are past the 65,536-row and 256-column limits
        // once header and total lines are added.
        const int n = colunas ? 300 : 65536; // with the header and total lines: past the limit
        for (int i = 0; i < n; ++i)
            c.AdicionarLinha({i, 1});
        TMotorPivo m({TCampoPivo::Grupo("Código", "cd", colunas ? TAreaPivo::Coluna : TAreaPivo::Linha, 0),
                      TCampoPivo::Dado("Q", "q", 0)});
        QTemporaryDir dir;
        const QString arquivo = dir.filePath("grande.xls");
        try {
            TExportadorPivoXls::Exportar(m.Calcular(c.Concluir()), {}, arquivo);
            ADD_FAILURE() << "no error";
        } catch (const EVexaErro& e) {
            EXPECT_TRUE(e.Mensagem().contains("65.536 linhas e 256 colunas")) << e.Mensagem().toStdString();
        }
        // The limit is checked before anything is written, so a refused export leaves no partial
        // file.
        EXPECT_FALSE(QFile::exists(arquivo));
    }
}

TEST(TExportadorPivoXlsTest, LargeWorkbookNeedsTheExtendedAllocationTableAndStillReadsBack)
{
    // About 9 MB of cells: more allocation-table sectors than the file header can list.
    TPlanilhaXls p(QStringLiteral("Relatório"));
    // 540,000 number cells make a workbook of about 9 MB.
    const int linhas = 60000, colunas = 9;
    for (int r = 0; r < linhas; ++r)
        for (int c = 0; c < colunas; ++c)
            p.Numero(r, c, r * 10.0 + c);
    // A text row after the last number row, with characters outside Latin-1, checks that the end
    // of the stream is still read correctly.
    p.Texto(linhas, 0, QStringLiteral("Fim — ação"));
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("grande.xls");
    p.Salvar(arquivo);
    // The compound file header lists at most 109 allocation-table sectors, each covering 128
    // sectors of 512 bytes (7,143,424 bytes in all). A larger file needs the extended table.
    EXPECT_GT(QFile(arquivo).size(), 109LL * 128 * 512);
    const QJsonObject x = LerComXlrd(arquivo);
    EXPECT_EQ(x["nome"].toString(), "Relatório");
    EXPECT_EQ(x["linhas"].toInt(), linhas + 1);
    EXPECT_DOUBLE_EQ(Celula(x, linhas - 1, colunas - 1)[0].toDouble(), (linhas - 1) * 10.0 + colunas - 1);
    EXPECT_EQ(Celula(x, linhas, 0)[0].toString(), "Fim — ação");
}

TEST(TExportadorPivoXlsTest, ExtensionOfTheChosenNameBecomesXls)
{
    const struct {
        const char* escolhido;
        const char* gravado;
    } casos[] = {{"/t/vendas.txt", "/t/vendas.xls"}, {"/t/vendas", "/t/vendas.xls"}, {"/t/a.b/vendas.XLS", "/t/a.b/vendas.xls"},
                 {"/t/rel.2025.xlsx", "/t/rel.2025.xls"}};
    for (const auto& c : casos)
        EXPECT_EQ(TExportadorPivoXls::NomeArquivo(c.escolhido), c.gravado);
}

// What the grid shows and a workbook cannot hold is written as close to the grid as the format
// allows and said once per kind: a row header past the 32,767 characters of a cell is cut there
// (the rest of the row keeps its figures), and averages that are NaN or infinite (a rate over
// nothing) are their texts, not empty cells.
TEST(TExportadorPivoXlsTest, LongHeadersAndValuesThatAreNoNumberReadBackAsTheGridShowsThemAndAreSaid)
{
    const QString longo = QString(40000, QLatin1Char('A'));
    DataPacket::Construtor c({{"Produto", TTipoCampo::ftString, 0}, {"Taxa", TTipoCampo::ftFloat}});
    c.AdicionarLinha({longo, 2.5});
    c.AdicionarLinha({QStringLiteral("Bandagem"), std::numeric_limits<double>::quiet_NaN()});
    c.AdicionarLinha({QStringLiteral("Curativo"), std::numeric_limits<double>::infinity()});
    c.AdicionarLinha({QStringLiteral("Dipirona"), -std::numeric_limits<double>::infinity()});
    const TResultadoPivo r = TMotorPivo({TCampoPivo::Grupo("Produto", "Produto", TAreaPivo::Linha, 0),
                                         TCampoPivo::Dado("Taxa", "Taxa", 0, TResumoPivo::Media, "0.00")})
                                 .Calcular(c.Concluir());
    TOpcoesTotaisPivo o;
    // Row totals are off, so every grid line is one product and the sheet has exactly one data row
    // per product.
    o.TotaisLinha = o.TotalGeralLinha = false;
    // The grid is built from the same result and options as the export, so its rows line up with
    // the sheet's rows below the column header levels.
    const TLayoutPivo grade(r, o);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("taxas.xls");
    const QStringList ressalvas = TExportadorPivoXls::Exportar(r, o, arquivo);
    const QJsonObject x = LerComXlrd(arquivo);
    const int topo = grade.NiveisColuna();
    ASSERT_EQ(x["linhas"].toInt(), topo + static_cast<int>(grade.Linhas().size()));
    for (int l = 0; l < static_cast<int>(grade.Linhas().size()); ++l) {
        SCOPED_TRACE(l);
        const QString cabecalho = Celula(x, topo + l, 0)[0].toString();
        const QJsonValue valor = Celula(x, topo + l, 1)[0];
        // the grid's own texts for the row: its header and its figure
        QString rotulo;
        // The row's label is the text of the row header whose Linha matches this row.
        for (const TCelulaCabecalhoPivo& h : grade.CabecalhosLinha())
            if (h.Linha == l)
                rotulo = h.Texto;
        EXPECT_EQ(cabecalho, rotulo.left(TPlanilhaXls::MaxCaracteres));
        // Finite averages must be numbers equal to the grid's value; the rest must match the
        // grid's own text.
        if (valor.isDouble())
            EXPECT_DOUBLE_EQ(valor.toDouble(), *grade.Valor(l, 0));
        else
            EXPECT_EQ(valor.toString(), grade.Texto(l, 0));
    }
    // the three that are no number are texts, as the grid shows them
    QStringList textos;
    for (int l = 0; l < static_cast<int>(grade.Linhas().size()); ++l)
        if (Celula(x, topo + l, 1)[0].isString())
            textos << Celula(x, topo + l, 1)[0].toString();
    textos.sort();
    EXPECT_EQ(textos, (QStringList{"-INF", "INF", "NAN"}));
    // One note per kind: the 40,000-character header is cut, and NaN, +inf and -inf together count
    // as 3.
    EXPECT_EQ(ressalvas,
              (QStringList{QStringLiteral("1 texto(s) com mais de 32.767 caracteres, o máximo de uma célula do Excel 97-2003 "
                                          "(.xls), foram cortados nesse limite."),
                           QStringLiteral("3 valor(es) que não são números (NAN, INF) foram gravados como texto.")}));
}
