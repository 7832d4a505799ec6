/*
 * Tests the receiving indicator pivot reports: the dates and tabs their menu variants open on, the
 * colouring of efficiency cells against the goal parameters, how a search times itself and what a
 * failed one leaves, and the export of the grid as a workbook or the chart as a picture, with its
 * save dialog, overwrite question and wait window. The last tests check the efficiency chart page,
 * both as HTML configuration and as drawn in the browser. Tests that need rows call ComDados
 * before opening a window.
 */
#include "TJanelaPivoTeste.h"
#include "reports/TfrmRelatorioEficienciaEntradaIndicadores.h"
#include "reports/TfrmRelatorioProdutividadeEntradaGeralIndicadores.h"
#include "reports/TfrmRelatorioProdutividadeEntradaIndividualIndicadores.h"
#include "reports/TGradePivo.h"
#include "reports/TGraficoPivo.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/startup/TAplicacao.h"
#include "foundation/export/TDialogoArquivo.h"
#include "foundation/text/TRelogio.h"
#include "shell/TCatalogoJanelas.h"
#include "shell/TfrmAguarde.h"
#include "support/TAmbienteTeste.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "support/TNavegadorTeste.h"
#include "support/TObservadorAguarde.h"

namespace {

// Invoice 1: entered 03/03/2025, checked 05/03/2025 (25 + 7 units, by Ana); invoice 2:
// entered 04/03/2025, open (12 units).
const char* const FIXTURE = R"(
insert into tbParametro (cdParametro, nmParametro, vlParametro) values
  (9001, 'entIndicadoresEficienciaMeta', '70'), (9002, 'entIndicadoresEficienciaAceitavel', '50,5')
  on conflict (cdParametro) do update set vlParametro = excluded.vlParametro;
insert into tbUsuarioPerfil (cdPerfil, nmPerfil) values (1, 'Conferentes') on conflict do nothing;
insert into tbUsuario (cdUsuario, nmUsuario, Senha, cdPerfil, cdUsuarioStatus) values (1, 'Ana', 'x', 1, 1);
insert into tbProduto (cdProduto, nmProduto, Embalagem) values (1, 'Dipirona', 10), (2, 'Soro', 0);
insert into tbLote (cdLote, cdProduto, nmLote) values (11, 1, 'L1'), (21, 2, 'L2');
insert into tbFornecedor (cdFornecedor, nmFornecedor) values (1, 'Alfa'), (2, 'Beta');
insert into tbEntradaTipo (cdEntradaTipo, nmEntradaTipo) values (1, 'Compra');
insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, dtConferencia, cdEntradaTipo, cdEntradaStatus, cdFornecedor) values
  (1, '2025-03-03 10:00', '1001', '2025-03-05 14:00', 1, 2, 1),
  (2, '2025-03-04 09:00', '1002', null, 1, 1, 2);
insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal, qtEntrada, qtSegregada, qtDevolvida) values
  (1, 1, 25, 25, 0, 0), (1, 2, 7, 7, 0, 0), (2, 1, 12, 0, 0, 0);
insert into tbEntradaLote (cdEntrada, cdLote, cdUsuario, qtEntrada) values (1, 11, 1, 25), (1, 21, 1, 7);
)";

class TRelatoriosEntradaTest : public TJanelaPivoTeste {
protected:
    // The database and its rows come first, then the main data module.
    void ComDados()
    {
        CriarBanco();
        ExecutarNoServidor(NomeBanco, FIXTURE);
        CriarDmPrincipal();
    }
};

} // namespace

TEST_F(TRelatoriosEntradaTest, MenuVariantsOpenOnTheCurrentMonthWithTheChartTabBehindTheGrid)
{
    auto* j = Abrir<TfrmRelatorioProdutividadeEntradaGeralIndicadores>();
    EXPECT_EQ(j->windowTitle(), "Relatório de Produtividade da Entrada - Geral");
    EXPECT_EQ(TfrmPadraoRelatorioCubo::TextoData(j->edtDataInicial), "01/03/2025");
    EXPECT_EQ(TfrmPadraoRelatorioCubo::TextoData(j->edtDataFinal), "17/03/2025");
    EXPECT_TRUE(j->pgcRelatorio->isTabVisible(1));
    EXPECT_EQ(j->pgcRelatorio->currentWidget(), j->pgRelatorio);
    EXPECT_EQ(j->lblTempo->text(), "Tempo: 00:00:00");
    EXPECT_EQ(j->vgAtalhos(), TAtalhos(aPesquisar | aImprimir | aExportar));
    // A cleared date reads back as its empty mask.
    j->edtDataInicial->clear();
    EXPECT_EQ(TfrmPadraoRelatorioCubo::TextoData(j->edtDataInicial), "  /  /    ");

    // With the clock moved to the first of April, the efficiency window opens with equal start and
    // end dates.
    FAgora = QDateTime(QDate(2025, 4, 1), QTime(8, 0));
    auto* e = Abrir<TfrmRelatorioEficienciaEntradaIndicadores>();
    EXPECT_EQ(TfrmPadraoRelatorioCubo::TextoData(e->edtDataInicial), TfrmPadraoRelatorioCubo::TextoData(e->edtDataFinal));
    EXPECT_EQ(e->pgcRelatorio->tabText(1), "Análise Gráfica");
    EXPECT_TRUE(e->pgcRelatorio->isTabVisible(1));
    EXPECT_TRUE(TCatalogoJanelas::Existe("TfrmRelatorioProdutividadeEntradaIndividualIndicadores"));
}

TEST_F(TRelatoriosEntradaTest, ExportBeforeAnySearchIsRefused)
{
    auto* j = Abrir<TfrmRelatorioProdutividadeEntradaIndividualIndicadores>();
    // Export with no search yet is refused, with no file dialog needed for the message.
    EXPECT_EQ(Mensagem([&] { j->Exportar(); }),
              "[TfrmRelatorioProdutividadeEntradaIndividualIndicadores] Operação inválida!\rNão existem registros para "
              "serem exportados.");
}

TEST_F(TRelatoriosEntradaTest, EfficiencyColoursEachCellAgainstTheGoalsOfTheParameters)
{
    ComDados();
    auto* j = Abrir<TfrmRelatorioEficienciaEntradaIndicadores>();
    Periodo(j, "03/03/2025", "05/03/2025");
    j->Pesquisar();
    EXPECT_DOUBLE_EQ(j->vgEficienciaMeta, 70);
    EXPECT_DOUBLE_EQ(j->vgEficienciaAceitavel, 50.5); // decimal comma accepted
    const TLayoutPivo* l = j->cboRelatorio->Layout();
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->Linhas().size(), 5u); // 3, 4, 5, Março Total, Total Geral
    const int ef = 6;                  // year 2025 x the seventh data field
    // Row 0 is the 3rd, when nothing was checked, so 0% falls below the acceptable 50.5 and is
    // red.
    EXPECT_EQ(l->Texto(0, ef), "0,00%");
    EXPECT_EQ(l->Cor(0, ef), QColor(Qt::red));
    // Row 2 is the 5th: 32 of 44 units is 0.72727..., shown with a decimal comma as 72,73%, and
    // green because it reaches the goal of 70.
    EXPECT_EQ(l->Texto(2, ef), "72,73%"); // 32 of 44 units
    EXPECT_EQ(l->Cor(2, ef), QColor(0, 255, 0));
    // The daily units 32, 44 and 44 add up to 120, so the month is 32 / 120 = 26,67%.
    EXPECT_EQ(l->Texto(3, ef), "26,67%"); // the month: 32 of 120, not the average of the days
    const struct {
        double valor;
        QColor cor;
    } limites[] = {{70, QColor(0, 255, 0)}, {69.99, QColor(255, 255, 0)}, {50.5, QColor(255, 255, 0)}, {50.49, QColor(255, 0, 0)}};
    for (const auto& c : limites)
        EXPECT_EQ(TfrmRelatorioEficienciaEntrada::CorEficiencia(c.valor, 70, 50.5), c.cor) << c.valor;
    Foto(j, "TfrmRelatorioEficienciaEntrada");

    // A parameter that is not a number makes the search fail with a message quoting the stored
    // value.
    ExecutarNoServidor(NomeBanco, "update tbParametro set vlParametro = 'noventa' where cdParametro = 9001");
    EXPECT_EQ(Mensagem([&] { j->Pesquisar(); }),
              "[TfrmRelatorioEficienciaEntradaIndicadores] O parâmetro entIndicadoresEficienciaMeta não contém um "
              "número válido: \"noventa\".");
}

TEST_F(TRelatoriosEntradaTest, SearchTimesItselfAndAFailedSearchKeepsTheTimeAndLeavesTheGridEmpty)
{
    ComDados();
    auto* j = Abrir<TfrmRelatorioProdutividadeEntradaGeralIndicadores>();
    Periodo(j, "01/03/2025", "31/03/2025");
    // The search reads the clock first at its start; any later reading is 1 h 2 min 5 s on.
    int chamadas = 0;
    TRelogio::DefinirFonte([&] { return FAgora.addSecs(chamadas++ == 0 ? 0 : 3725); });
    j->Pesquisar();
    // The label shows the gap between the first clock reading and a later one.
    EXPECT_EQ(j->lblTempo->text(), "Tempo: 01:02:05");
    ASSERT_TRUE(j->cdsRelatorio().has_value());
    EXPECT_EQ(j->cdsRelatorio()->RecordCount(), 1);
    EXPECT_EQ(TfrmAguarde::Pedidos(), 0);

    Periodo(j, "32/03/2025", "31/03/2025");
    EXPECT_EQ(Mensagem([&] { j->Pesquisar(); }), "Data Inicial inválida!");
    // The failed search keeps the last time but clears the report data and the grid.
    EXPECT_EQ(j->lblTempo->text(), "Tempo: 01:02:05");
    EXPECT_FALSE(j->cdsRelatorio().has_value());
    EXPECT_FALSE(j->cboRelatorio->TemDados());
    EXPECT_EQ(TfrmAguarde::Pedidos(), 0);
}

TEST_F(TRelatoriosEntradaTest, ExportWritesTheGridAsXlsOrTheChartAsJpegAndAsksBeforeReplacing)
{
    ComDados();
    auto* j = Abrir<TfrmRelatorioProdutividadeEntradaIndividualIndicadores>();
    Periodo(j, "01/03/2025", "31/03/2025");
    j->Pesquisar();
    Foto(j, "TfrmRelatorioProdutividadeEntradaIndividual");
    // The chosen name ends in .txt; the export writes the .xls name instead and never creates the
    // .txt file.
    QString escolhido = Pasta() + "vendas.txt";
    QList<TOpcoesDialogoArquivo> pedidos;
    TDialogoArquivo::DefinirManipulador([&](const TOpcoesDialogoArquivo& o) {
        pedidos << o;
        return escolhido;
    });
    j->Exportar();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].Titulo, "Exportar Relatório");
    EXPECT_EQ(pedidos[0].Filtro, "Planilhas Excel|*.xls");
    QFile xls(Pasta() + "vendas.xls");
    ASSERT_TRUE(xls.open(QIODevice::ReadOnly));
    // The first bytes match the expected workbook signature.
    EXPECT_EQ(xls.read(8), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    xls.close();
    EXPECT_FALSE(QFile::exists(Pasta() + "vendas.txt"));
    // The file did not exist yet, so no overwrite question was asked.
    EXPECT_TRUE(Caixas.isEmpty());

    // Again: the question names the file really written; "No" keeps it.
    QFile::resize(Pasta() + "vendas.xls", 10);
    RespostaPergunta = QMessageBox::No;
    j->Exportar();
    ASSERT_EQ(Caixas.size(), 1);
    EXPECT_TRUE(Caixas[0].Texto.contains(Pasta() + "vendas.xls"));
    EXPECT_EQ(QFile(Pasta() + "vendas.xls").size(), 10);

    j->pgcRelatorio->setCurrentWidget(j->pgGrafico);
    Foto(j, "TfrmRelatorioProdutividadeEntradaIndividual-Grafico");
    // On the chart tab the dialog has another title, and the picture is written under the chosen
    // name as given.
    escolhido = Pasta() + "grafico.jpg";
    j->Exportar();
    EXPECT_EQ(pedidos.last().Titulo, "Exportar Gráfico");
    QFile jpg(escolhido);
    ASSERT_TRUE(jpg.open(QIODevice::ReadOnly));
    // The first bytes match the expected JPEG signature.
    EXPECT_EQ(jpg.read(3), QByteArray("\xFF\xD8\xFF", 3));

    escolhido.clear(); // cancelled: nothing happens
    j->Exportar();
}

// The grid's workbook and the chart's picture are written under the wait window; the save
// dialog before them is not.
TEST_F(TRelatoriosEntradaTest, ExportsWriteTheirFileUnderTheWaitWindow)
{
    ComDados();
    auto* geral = Abrir<TfrmRelatorioProdutividadeEntradaGeralIndicadores>();
    auto* eficiencia = Abrir<TfrmRelatorioEficienciaEntradaIndicadores>();
    const struct {
        const char* caso;
        TfrmPadraoRelatorioCubo* janela;
        bool grafico; // the chart tab is the visible one
        QString arquivo;
        QByteArray assinatura;
    } casos[] = {
        {"grade em planilha", geral, false, "grade.xls", QByteArray("\xD0\xCF\x11\xE0", 4)},
        {"gráfico da grade em JPEG", geral, true, "grafico.jpg", QByteArray("\xFF\xD8\xFF", 3)},
        {"página de gráficos em JPEG", eficiencia, true, "eficiencia.jpg", QByteArray("\xFF\xD8\xFF", 3)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        c.janela->show();
        Periodo(c.janela, "01/03/2025", "31/03/2025");
        c.janela->Pesquisar();
        c.janela->pgcRelatorio->setCurrentWidget(c.grafico ? c.janela->pgGrafico : c.janela->pgRelatorio);
        const QString arquivo = Pasta() + c.arquivo;
        bool dialogoSobAguarde = true;
        // The handler records whether a wait window was up at the moment the save dialog was
        // asked.
        TDialogoArquivo::DefinirManipulador([&](const TOpcoesDialogoArquivo&) {
            dialogoSobAguarde = TfrmAguarde::Atual() != nullptr;
            return arquivo;
        });
        QList<bool> arquivoAoAparecer;
        // The observer runs each time the wait window comes up and records whether the file
        // already existed then; exactly one appearance, with no file yet, is expected.
        TObservadorAguarde aguarde([&] { arquivoAoAparecer << QFile::exists(arquivo); });
        c.janela->Exportar();
        EXPECT_FALSE(dialogoSobAguarde);
        EXPECT_EQ(arquivoAoAparecer, QList<bool>{false}) << "the wait window comes up before the file is written";
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.read(c.assinatura.size()), c.assinatura);
        EXPECT_EQ(TfrmAguarde::Pedidos(), 0);
        // After the export, no wait request is left and the window takes input again.
        EXPECT_TRUE(c.janela->isEnabled());
    }
}

TEST_F(TRelatoriosEntradaTest, GeneralReportScreens)
{
    ComDados();
    auto* j = Abrir<TfrmRelatorioProdutividadeEntradaGeralIndicadores>();
    Periodo(j, "01/03/2025", "31/03/2025");
    j->Pesquisar();
    const TLayoutPivo* l = j->cboRelatorio->Layout();
    ASSERT_NE(l, nullptr);
    // The grand total of units is invoice 1's 25 + 7; invoice 2 has no units entered.
    EXPECT_EQ(l->Texto(static_cast<int>(l->Linhas().size()) - 1, 3), "32"); // units, grand total
    EXPECT_EQ(j->chrRelatorio->Categorias(), QStringList({"Março - 5"}));
    Foto(j, "TfrmRelatorioProdutividadeEntradaGeral");
    j->pgcRelatorio->setCurrentWidget(j->pgGrafico);
    Foto(j, "TfrmRelatorioProdutividadeEntradaGeral-Grafico");
}

namespace {

// The charts of a page in their order: the name each carries and its configuration.
QList<std::pair<QString, QJsonObject>> GraficosDaPagina(const QString& html)
{
    // Lazy match, so each chart's JSON stops at its own closing script tag.
    static const QRegularExpression grafico(
        QStringLiteral("aria-label=\"([^\"]*)\"></canvas><script type=\"application/json\" class=\"vexa-dados\">(.*?)</script>"));
    QList<std::pair<QString, QJsonObject>> lista;
    for (auto it = grafico.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        lista.append({m.captured(1), QJsonDocument::fromJson(m.captured(2).toUtf8()).object()});
    }
    return lista;
}


} // namespace

// Invoice 1 is open from the 3rd to the 5th (32 units, 3 volumes, checked on the 5th); invoice
// 2 from the 4th on (12 units, 2 volumes, never checked).
TEST_F(TRelatoriosEntradaTest, EfficiencyPageCarriesTheSevenSeriesUnderItsTitle)
{
    ComDados();
    auto* j = Abrir<TfrmRelatorioEficienciaEntradaIndicadores>();
    Periodo(j, "03/03/2025", "05/03/2025");
    j->Pesquisar();
    const QString html = j->WebCharts1.HTML();
    const qsizetype titulo = html.indexOf(QStringLiteral("<h5>Eficiência da Entrada</h5>"));
    ASSERT_GE(titulo, 0);
    // The title comes before the first chart's canvas.
    EXPECT_LT(titulo, html.indexOf(QStringLiteral("<canvas")));

    const struct {
        QString nome, tipo;
        QList<std::tuple<QString, QString, QJsonArray>> series; // legend, colour, values
    } esperados[] = {
        {"Notas - Entradas", "bar",
         {{"Notas/Entrada", "rgb(30, 182, 203)", {1, 2, 2}}, {"Notas - Conferidas", "rgb(173, 216, 230)", {0, 0, 1}}}},
        {"Volumes", "bar",
         {{"Volumes", "rgb(160, 82, 45)", {3, 5, 5}}, {"Volumes - Conferidos", "rgb(244, 164, 96)", {0, 0, 3}}}},
        {"Unidades - SKU", "bar",
         {{"Unidades", "rgb(255, 215, 0)", {32, 44, 44}}, {"Unidades - Conferidas", "rgb(240, 230, 140)", {0, 0, 32}}}},
        {"Eficiência Diária (%)", "line", {{"Eficiência", "rgb(128, 0, 0)", {0, 0, 72.73}}}},
    };
    const auto graficos = GraficosDaPagina(html);
    ASSERT_EQ(graficos.size(), 4);
    for (int g = 0; g < 4; ++g) {
        const auto& [nome, config] = graficos[g];
        SCOPED_TRACE(nome.toStdString());
        EXPECT_EQ(nome, esperados[g].nome);
        EXPECT_EQ(config["type"].toString(), esperados[g].tipo);
        const QJsonObject dados = config["data"].toObject();
        EXPECT_EQ(dados["labels"].toArray(), QJsonArray({"03/03", "04/03", "05/03"}));
        EXPECT_DOUBLE_EQ(config["options"].toObject()["aspectRatio"].toDouble(), 5.0); // height 60 of 300
        const QJsonArray series = dados["datasets"].toArray();
        ASSERT_EQ(series.size(), esperados[g].series.size());
        for (int i = 0; i < series.size(); ++i) {
            const QJsonObject s = series[i].toObject();
            const auto& [legenda, cor, valores] = esperados[g].series[i];
            EXPECT_EQ(s["label"].toString(), legenda);
            EXPECT_EQ(s["data"].toArray(), valores) << legenda.toStdString();
            EXPECT_EQ(s["borderColor"].toString(), cor) << legenda.toStdString();
            // Line series are drawn unfilled.
            if (esperados[g].tipo == "line")
                EXPECT_EQ(s["fill"], QJsonValue(false));
            else // every bar in the series' colour, none in the row's own
                EXPECT_EQ(s["backgroundColor"].toString(), cor) << legenda.toStdString();
        }
    }
    // Each chart is a whole row of its own.
    EXPECT_EQ(html.count(QStringLiteral("<div class=\"row\"><div class=\"col-12\"><div class=\"vexa-grafico\">")), 4);

    // A later search over other days replaces every series.
    Periodo(j, "05/03/2025", "05/03/2025");
    j->Pesquisar();
    const auto outros = GraficosDaPagina(j->WebCharts1.HTML());
    ASSERT_EQ(outros.size(), 4);
    for (const auto& [nome, config] : outros)
        EXPECT_EQ(config["data"].toObject()["labels"].toArray(), QJsonArray({"05/03"})) << nome.toStdString();
}

TEST_F(TRelatoriosEntradaTest, EfficiencyPageIsDrawnInTheTabAndExportedAsDrawn)
{
    ComDados();
    auto* j = Abrir<TfrmRelatorioEficienciaEntradaIndicadores>();
    j->resize(1000, 900);
    j->show();
    EXPECT_EQ(j->pgcRelatorio->tabText(1), "Análise Gráfica");
    EXPECT_TRUE(j->pgcRelatorio->isTabVisible(1));
    EXPECT_EQ(j->pgcRelatorio->currentWidget(), j->pgRelatorio);
    // With a zero limit and nothing searched, no drawn charts are reported.
    EXPECT_FALSE(j->GraficosDesenhados(0)); // nothing searched yet
    Periodo(j, "03/03/2025", "05/03/2025");
    j->Pesquisar();
    j->pgcRelatorio->setCurrentWidget(j->pgGrafico);
    QString escolhido = Pasta() + "eficiencia.jpg";
    TDialogoArquivo::DefinirManipulador([&](const TOpcoesDialogoArquivo&) { return escolhido; });
    j->Exportar(); // right away: the export waits for the page to be drawn
    QImage jpg(escolhido);
    ASSERT_FALSE(jpg.isNull());
    // The picture has the browser's size.
    EXPECT_EQ(jpg.size(), j->WebBrowser1->size());
    // the picture shows the bars of the first chart in their colour (JPEG moves it a little)
    int proximos = 0;
    // Every second pixel in each direction is compared with the first chart's bar colour rgb(30,
    // 182, 203); a sample counts when its three channel differences add up to less than 30, and
    // more than 200 such samples are expected.
    for (int y = 0; y < jpg.height(); y += 2)
        for (int x = 0; x < jpg.width(); x += 2) {
            const QColor c = jpg.pixelColor(x, y);
            proximos += std::abs(c.red() - 30) + std::abs(c.green() - 182) + std::abs(c.blue() - 203) < 30;
        }
    EXPECT_GT(proximos, 200);

    ASSERT_TRUE(j->GraficosDesenhados(30000));
    // The pivot chart widget stays hidden while the chart page is shown.
    EXPECT_FALSE(j->chrRelatorio->isVisible());
    // the browser fills the tab
    EXPECT_EQ(j->WebBrowser1->geometry(), j->pgGrafico->rect());

    QWebEnginePage* pagina = j->WebBrowser1->page();
    // The page script recorded no errors while drawing.
    EXPECT_EQ(AvaliarScript(pagina, "JSON.stringify(window.vexaGraficos.erros)").toString(), "[]");
    EXPECT_EQ(AvaliarScript(pagina, "Object.values(Chart.instances).map(c => c.config.type + ':' + "
                              "c.data.datasets.map(d => d.label).join('+')).join(' | ')").toString(),
              "bar:Notas/Entrada+Notas - Conferidas | bar:Volumes+Volumes - Conferidos | "
              "bar:Unidades+Unidades - Conferidas | line:Eficiência");
    // Every chart instance was laid out wider than 300 and taller than 50.
    EXPECT_TRUE(AvaliarScript(pagina, "Object.values(Chart.instances).every(c => c.width > 300 && c.height > 50)").toBool());

    EXPECT_TRUE(j->grab().save(PastaTelas() + "TfrmRelatorioEficienciaEntrada-Grafico.png"));
}
