// The chart page builder: the configuration each chart carries, the reading of "Value"
// texts, escaping, layout, and one page drawn by the real embedded browser.
#include "dashboards/TWebCharts.h"

#include "foundation/core/EVexaErro.h"

#include <QColor>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QImage>
#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <unistd.h>
#include "support/TAmbienteTeste.h"
#include "support/TNavegadorTeste.h"

namespace {

// Tests TWebCharts, which turns charts built from three-field datasets (Label, Value, RGB) into a
// JSON configuration and HTML, and shows pages in a QWebEngineView. The helpers build such
// datasets from TPonto rows and pull configurations back out of generated text, so most tests
// check ConfiguracaoGrafico or HTML output without a browser. NewProject starts a page, and
// ContinuosProject starts a fragment meant to be placed by Rows of another page. Charts is
// accepted on either, while Title and Rows only on a page, and WebBrowser must be given before
// Generated. The browser tests wait for the page to say its charts are drawn, then read the chart
// library's instances through AvaliarScript.
struct TPonto {
    QString Label;
    QString Value;
    QString RGB;
};

// Sets only the name and size; the other TCampoDef members are left as default-constructed.
TCampoDef CampoTexto(const QString& nome, int tamanho)
{
    TCampoDef campo;
    campo.Nome = nome;
    campo.Tamanho = tamanho;
    return campo;
}

DataPacket DataSetGrafico(const QList<TPonto>& pontos)
{
    // The three fields TWebCharts reads, sized 20, 50 and 20. Each point becomes one row in list
    // order, and an empty list gives a packet with the fields and no rows.
    DataPacket::Construtor c({CampoTexto("Label", 20), CampoTexto("Value", 50), CampoTexto("RGB", 20)});
    for (const TPonto& p : pontos)
        c.AdicionarLinha({p.Label, p.Value, p.RGB});
    return c.Concluir();
}

// A whole number, a comma-decimal value (87,5 reads as 87.5) and zero, each with its own colour,
// reused by many tests.
const QList<TPonto> TresUsuarios = {{"ANA", "120", "0, 0, 128"}, {"BRUNO", "87,5", "10, 20, 30"}, {"CAIO", "0", "0, 128, 0"}};

QJsonArray Series(const QJsonObject& configuracao)
{
    // A missing data or datasets key gives an empty array rather than an error.
    return configuracao["data"].toObject()["datasets"].toArray();
}

// The configuration objects carried by a page or fragment, in order.
QList<QJsonObject> ConfiguracoesNoTexto(const QString& html)
{
    // The non-greedy capture keeps each vexa-dados block separate. A block whose text is not a
    // JSON object adds an empty QJsonObject, so the count stays one per block.
    static const QRegularExpression bloco(QStringLiteral("<script type=\"application/json\" class=\"vexa-dados\">(.*?)</script>"));
    QList<QJsonObject> lista;
    for (auto it = bloco.globalMatch(html); it.hasNext();)
        lista.append(QJsonDocument::fromJson(it.next().captured(1).toUtf8()).object());
    return lista;
}

} // namespace

TEST(TWebChartsTest, ValueTextsAreReadAsNumbers)
{
    // When a comma is present, dots group thousands and the comma is the decimal mark ('2.468,5'
    // gives 2468.5). With no comma a dot is the decimal mark ('2.468' gives 2.468). Surrounding
    // spaces, a trailing comma and a leading 'R$ ' are tolerated, and texts with no number give 0.
    const struct {
        const char* Texto;
        double Esperado;
    } casos[] = {
        {"120", 120},          {"12,5", 12.5},   {"2.468,5", 2468.5}, {"2.468", 2.468},
        {"1.234.567,89", 1234567.89}, {"-3,25", -3.25}, {"  7 ", 7}, {"12,", 12},
        {"", 0},               {"abc", 0},       {"-", 0},            {"R$ 1.000,00", 1000},
    };
    for (const auto& caso : casos)
        EXPECT_DOUBLE_EQ(TWebCharts::LerValor(QString::fromUtf8(caso.Texto)), caso.Esperado) << caso.Texto;
}

TEST(TWebChartsTest, EachChartKindGivesItsLibraryTypeAndPointColours)
{
    const struct {
        TTypeChart Tipo;
        const char* TipoEsperado;
        bool Horizontal;
        bool Linha;
    } casos[] = {
        {TTypeChart::bar, "bar", false, false},     {TTypeChart::horizontalBar, "bar", true, false},
        {TTypeChart::line, "line", false, true},    {TTypeChart::pie, "pie", false, false},
        {TTypeChart::doughnut, "doughnut", false, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.TipoEsperado);
        // Each case builds one chart with a single series named Unidades over the three users.
        const QJsonObject cfg = TWebCharts::ConfiguracaoGrafico(
            {caso.Tipo, "Graf", 12, 0, {{"Unidades", DataSetGrafico(TresUsuarios)}}});
        EXPECT_EQ(cfg["type"].toString(), caso.TipoEsperado);
        // Only horizontalBar writes indexAxis 'y'. For the others the key is absent and toString
        // gives an empty string.
        EXPECT_EQ(cfg["options"].toObject()["indexAxis"].toString(), caso.Horizontal ? "y" : "");
        // toBool(true) treats a missing key as true, so this passes only when animation is present
        // and false.
        EXPECT_FALSE(cfg["options"].toObject()["animation"].toBool(true));
        EXPECT_EQ(cfg["data"].toObject()["labels"].toArray(), (QJsonArray{"ANA", "BRUNO", "CAIO"}));
        const QJsonObject serie = Series(cfg)[0].toObject();
        EXPECT_EQ(serie["label"].toString(), "Unidades");
        EXPECT_EQ(serie["data"].toArray(), (QJsonArray{120.0, 87.5, 0.0}));
        // Each RGB text becomes rgb(...) with a space after every comma.
        const QJsonArray cores{"rgb(0, 0, 128)", "rgb(10, 20, 30)", "rgb(0, 128, 0)"};
        if (caso.Linha) {
            // one colour for the line, the rows' colours on its points, not filled
            EXPECT_EQ(serie["borderColor"].toString(), "rgb(0, 0, 128)");
            EXPECT_EQ(serie["pointBackgroundColor"].toArray(), cores);
            EXPECT_FALSE(serie["fill"].toBool(true));
        } else {
            // Bar, pie and doughnut carry the per-point colours as an array, since the three
            // colours differ.
            EXPECT_EQ(serie["backgroundColor"].toArray(), cores);
        }
    }
}

TEST(TWebChartsTest, LineOverBarsAndSeriesSettings)
{
    TGrafico g{TTypeChart::bar, "Eficiência", 8, 60, {}};
    // Series members in order are name, data, type, fill, border width, border colour and one
    // background colour. An empty text or {} leaves that setting out.
    g.Series.append({"Demanda", DataSetGrafico(TresUsuarios), "", {}, 2, "", "0, 128, 0"});
    g.Series.append({"Meta", DataSetGrafico(TresUsuarios), "line", true, {}, "255,255,0", ""});
    const QJsonObject cfg = TWebCharts::ConfiguracaoGrafico(g);
    const QJsonObject barras = Series(cfg)[0].toObject();
    const QJsonObject linha = Series(cfg)[1].toObject();
    // An empty type keeps the chart's own type, so only the line series drawn over the bars gets a
    // type key.
    EXPECT_FALSE(barras.contains("type"));
    EXPECT_EQ(barras["backgroundColor"].toString(), "rgb(0, 128, 0)"); // one colour for every point
    EXPECT_EQ(barras["borderWidth"].toInt(), 2);
    EXPECT_EQ(linha["type"].toString(), "line");
    EXPECT_TRUE(linha["fill"].toBool());
    // The colour '255,255,0' without spaces is still accepted and written in the spaced rgb form.
    EXPECT_EQ(linha["borderColor"].toString(), "rgb(255, 255, 0)");
    // A border width left as {} is not written at all.
    EXPECT_FALSE(linha.contains("borderWidth"));
    // 87,5 among the values: the value axis keeps its decimals
    EXPECT_FALSE(cfg["options"].toObject().contains("scales"));
    EXPECT_TRUE(cfg["options"].toObject()["maintainAspectRatio"].toBool());
    EXPECT_DOUBLE_EQ(cfg["options"].toObject()["aspectRatio"].toDouble(), 5.0); // 300 / 60
}

TEST(TWebChartsTest, LaterSeriesFollowTheFirstSeriesCategoriesByPosition)
{
    const DataPacket primeira = DataSetGrafico(TresUsuarios);
    const DataPacket curta = DataSetGrafico({{"X", "5", "1, 1, 1"}, {"Y", "6", "1, 1, 1"}});
    const DataPacket longa = DataSetGrafico({{"P", "1", ""}, {"Q", "2", ""}, {"R", "3", ""}, {"S", "4", ""}});
    const QJsonObject cfg = TWebCharts::ConfiguracaoGrafico(
        {TTypeChart::bar, "R", 12, 0, {{"A", primeira}, {"B", curta}, {"C", longa}}});
    // Categories come from the first series only. The later series contribute values by position:
    // the two-row one stays at 5 and 6, and the four-row one is cut to the first three.
    EXPECT_EQ(cfg["data"].toObject()["labels"].toArray(), (QJsonArray{"ANA", "BRUNO", "CAIO"}));
    EXPECT_EQ(Series(cfg)[1].toObject()["data"].toArray(), (QJsonArray{5.0, 6.0}));
    EXPECT_EQ(Series(cfg)[2].toObject()["data"].toArray(), (QJsonArray{1.0, 2.0, 3.0}));
    EXPECT_FALSE(cfg["options"].toObject().contains("scales"));
    // whole counts: whole ticks on the value axis (x when the bars lie down)
    for (TTypeChart tipo : {TTypeChart::bar, TTypeChart::horizontalBar}) {
        const QJsonObject contagem = TWebCharts::ConfiguracaoGrafico({tipo, "C", 12, 0, {{"B", curta}}});
        const QString eixo = tipo == TTypeChart::bar ? "y" : "x";
        // Comparing with QJsonValue(0) requires precision to be present and equal to 0; a missing
        // key would not compare equal.
        EXPECT_EQ(contagem["options"].toObject()["scales"].toObject()[eixo].toObject()["ticks"].toObject()["precision"],
                  QJsonValue(0));
    }
    // a colour that is not three numbers 0..255 falls back to a neutral grey (here on every
    // point, so the series gets it once)
    EXPECT_EQ(Series(cfg)[2].toObject()["backgroundColor"].toString(), "rgb(128, 128, 128)");
}

TEST(TWebChartsTest, ManyCategoriesAndOneColourKeepTheBrowsersWorkSmall)
{
    // thousands of operators: the category axis sizes its labels from a sample of 100, and a
    // series whose points share a colour names it once (a mixed one keeps a colour per point)
    const auto pontos = [](int n, const std::function<QString(int)>& cor) {
        QList<TPonto> linhas;
        for (int i = 0; i < n; ++i)
            linhas.append({QStringLiteral("Operador %1").arg(i), QString::number(i), cor(i)});
        return DataSetGrafico(linhas);
    };
    // Sampling is asked only on the category axis (y for horizontal bars, x otherwise) and only
    // beyond 100 categories. A line chart with 101 gets it, 100 bars do not, and a pie has no axes
    // at all.
    const struct {
        TTypeChart tipo;
        int categorias;
        const char* eixoRotulos; // "" when no sample is asked
    } casos[] = {
        {TTypeChart::horizontalBar, 2000, "y"}, {TTypeChart::bar, 2000, "x"}, {TTypeChart::line, 101, "x"},
        {TTypeChart::bar, 100, ""},             {TTypeChart::pie, 2000, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.tipo)) + "/" + std::to_string(c.categorias));
        const QJsonObject cfg = TWebCharts::ConfiguracaoGrafico(
            {c.tipo, "Operadores", 6, 0,
             {{"Verde", pontos(c.categorias, [](int) { return QStringLiteral("0, 128, 0"); })},
              {"Mista", pontos(c.categorias, [](int i) { return i % 2 ? QStringLiteral("0, 0, 128") : QStringLiteral("0, 128, 0"); })}}});
        const QJsonObject escalas = cfg["options"].toObject()["scales"].toObject();
        for (const QString eixo : {"x", "y"}) {
            // toInt(0) reads a missing sampleSize as 0, so an axis without the setting counts as
            // not sampled.
            const int amostra = escalas[eixo].toObject()["ticks"].toObject()["sampleSize"].toInt(0);
            EXPECT_EQ(amostra, eixo == c.eixoRotulos ? 100 : 0) << eixo.toStdString();
        }
        const bool linha = c.tipo == TTypeChart::line;
        const char* cores = linha ? "pointBackgroundColor" : "backgroundColor";
        // Compared as a single string value: the all-green series carries its colour once, not as
        // an array.
        EXPECT_EQ(Series(cfg)[0].toObject()[cores], QJsonValue("rgb(0, 128, 0)"));
        const QJsonArray mista = Series(cfg)[1].toObject()[cores].toArray();
        // The mixed series keeps one colour per category, alternating so that odd indexes, 1 among
        // them, are navy.
        ASSERT_EQ(mista.size(), c.categorias);
        EXPECT_EQ(mista[1].toString(), "rgb(0, 0, 128)");
    }
}

TEST(TWebChartsTest, ColoursOutsideTheRgbFormAreRejected)
{
    EXPECT_EQ(TWebCharts::CorCss("192,192,192"), "rgb(192, 192, 192)");
    // Only three comma-separated integers in 0..255 are accepted. Empty text, two numbers, 256, a
    // negative, a colour name or trailing text each give an empty string.
    for (const char* ruim : {"", "0, 128", "0, 128, 256", "-1, 0, 0", "red", "0, 0, 0);background:url(x)"})
        EXPECT_EQ(TWebCharts::CorCss(ruim), "") << ruim;
}

TEST(TWebChartsTest, DatabaseTextsReachThePageEscaped)
{
    const QString hostil = QStringLiteral("</script><img src=x onerror=\"alert('x')\">&");
    TWebCharts wc;
    wc.NewProject()
        .Title(TTitulo::H1, hostil)
        .Charts({TTypeChart::bar, hostil, 12, 0, {{hostil, DataSetGrafico({{hostil, "1", "1, 2, 3"}})}}});
    const QString html = wc.HTML();
    // The same text is used as the page title, chart title, series name and category label.
    EXPECT_FALSE(html.contains("<img")) << "markup from a text reached the page";
    EXPECT_EQ(html.count(QStringLiteral("</script>")), 3); // library, chart data, drawing script
    // In the heading, <, >, & and double quotes become entities while the single quotes stay as
    // typed.
    EXPECT_TRUE(html.contains(QStringLiteral("<h1>&lt;/script&gt;&lt;img src=x onerror=&quot;alert('x')&quot;&gt;&amp;</h1>")));
    // Parsed back out of the single vexa-dados block, the label and series name equal the original
    // text.
    const QList<QJsonObject> cfgs = ConfiguracoesNoTexto(html);
    ASSERT_EQ(cfgs.size(), 1);
    EXPECT_EQ(cfgs[0]["data"].toObject()["labels"].toArray()[0].toString(), hostil); // the text survives whole
    EXPECT_EQ(Series(cfgs[0])[0].toObject()["label"].toString(), hostil);
}

TEST(TWebChartsTest, PageLayoutKeepsRowsAndFragmentsInOrder)
{
    const DataPacket dados = DataSetGrafico(TresUsuarios);
    TWebCharts fragmento;
    fragmento.ContinuosProject().Charts({TTypeChart::bar, "Volumes", 6, 250, {{"V", dados}}});
    const QString volumes = fragmento.HTML();
    // The same object is reused. The second ContinuosProject drops the first fragment, whose text
    // was already taken by HTML().
    fragmento.ContinuosProject().Charts({TTypeChart::pie, "Setores", 6, 250, {{"S", dados}}});
    const QString setores = fragmento.HTML();
    // Fragments are bare markup with no document wrapper, ready to be placed by Rows.
    EXPECT_FALSE(volumes.contains("<html"));
    EXPECT_FALSE(setores.contains("Volumes")) << "a new fragment must start empty";

    TWebCharts pagina;
    pagina.SetBackgroundColor("#23272b");
    pagina.SetFontColor("#8f9894");
    // Page order is title, a line chart with no height, a row with setores then volumes, a line
    // break, and a row with volumes again.
    pagina.NewProject()
        .Title(TTitulo::H5, "Título")
        .Charts({TTypeChart::line, "Direto", 12, 0, {{"L", dados}}})
        .Rows({setores, volumes})
        .Jumpline()
        .Rows({volumes});
    const QString html = pagina.HTML();
    EXPECT_TRUE(html.contains("background-color:#23272b;color:#8f9894"));
    const QStringList ordem = {"<h5>Título</h5>", "aria-label=\"Direto\"", "aria-label=\"Setores\"",
                               "aria-label=\"Volumes\"", "<br>", "aria-label=\"Volumes\""};
    // Each marker is searched from just past the previous match, so they must appear in this
    // order, and the Volumes label is found twice.
    qsizetype pos = 0;
    for (const QString& marca : ordem) {
        const qsizetype achado = html.indexOf(marca, pos);
        ASSERT_GE(achado, 0) << marca.toStdString() << " missing or out of order";
        pos = achado + 1;
    }
    // Three col-6 columns: the two fragments of the first row and the one in the last row.
    EXPECT_EQ(html.count("class=\"col-6\""), 3);
    // the chart without a height takes the window's remaining height; the sized ones keep shape
    EXPECT_EQ(html.count("class=\"row vexa-livre\""), 1);
    // Four configurations: the direct line chart plus the three fragment charts, with volumes
    // counted twice.
    EXPECT_EQ(ConfiguracoesNoTexto(html).size(), 4);
}

TEST(TWebChartsTest, PageColoursOutsideCssFormsKeepTheDefaults)
{
    TWebCharts wc;
    wc.SetBackgroundColor("red}</style><script>alert(1)</script>");
    wc.SetFontColor("rgb(1, 2, 3)");
    wc.NewProject();
    // The invalid background falls back to #ffffff, while the rgb() font colour is kept as given.
    EXPECT_TRUE(wc.HTML().contains("background-color:#ffffff;color:rgb(1, 2, 3)"));
    EXPECT_FALSE(wc.HTML().contains("alert(1)"));
}

TEST(TWebChartsTest, PageOperationsNeedAPageAndABrowser)
{
    TWebCharts wc;
    // Charts before any NewProject or ContinuosProject throws EVexaErro.
    EXPECT_THROW(wc.Charts({}), EVexaErro);
    wc.ContinuosProject();
    // In a fragment, Title and Rows are refused.
    EXPECT_THROW(wc.Title(TTitulo::H4, "x"), EVexaErro);
    EXPECT_THROW(wc.Rows({}), EVexaErro);
    wc.NewProject();
    // A page with no browser given through WebBrowser cannot be generated.
    EXPECT_THROW(wc.Generated(), EVexaErro);
    // a chart dataset without the three fields is refused, naming the field
    DataPacket::Construtor c({CampoTexto("Label", 20)});
    try {
        wc.Charts({TTypeChart::bar, "x", 12, 0, {{"s", c.Concluir()}}});
        // Reached only if Charts returned without throwing. With only Label defined, the message
        // names Value rather than RGB.
        FAIL() << "no error";
    } catch (const EVexaErro& e) {
        EXPECT_EQ(e.Mensagem(), "Campo 'Value' não encontrado.");
    }
}

TEST(TWebChartsTest, TheBrowserDrawsEveryChartOfAPage)
{
    // The label mixes quotes and tag text, and must reach the drawn chart unchanged.
    const QString hostil = QStringLiteral("O'Neil \"<b>\" </script>");
    const DataPacket usuarios = DataSetGrafico({{hostil, "120", "0, 0, 128"}, {"BRUNO", "87,5", "40, 60, 160"},
                                                {"CAIO", "2.468,5", "20, 90, 120"}});
    TWebCharts fragmento;
    fragmento.ContinuosProject().Charts({TTypeChart::horizontalBar, "Horizontal", 6, 120, {{"Unidades", usuarios}}});
    const QString horizontal = fragmento.HTML();
    fragmento.ContinuosProject().Charts({TTypeChart::doughnut, "Rosca", 3, 120, {{"Unidades", usuarios}}});
    const QString rosca = fragmento.HTML();
    // An empty dataset still yields a pie chart, counted among the four instances.
    fragmento.ContinuosProject().Charts({TTypeChart::pie, "Vazio", 3, 120, {{"Nada", DataSetGrafico({})}}});
    const QString vazio = fragmento.HTML();

    TWebCharts wc;
    wc.NewProject()
        .Title(TTitulo::H4, "Separação de hoje")
        .Charts({TTypeChart::bar, "Barras", 12, 0,
                 {{"Demanda", usuarios, "", {}, {}, "", "0, 128, 0"},
                  {"Meta", DataSetGrafico({{"", "100", "255, 0, 0"}, {"", "90", "255, 0, 0"}}), "line", false, 3}}})
        .Rows({horizontal, rosca, vazio});

    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1"); // the browser's sandbox refuses to run as root
    QWebEngineView navegador;
    navegador.resize(1280, 720);
    navegador.show();
    // The spy is made before Generated so the loadFinished signal cannot be missed. The first
    // argument of that signal is the success flag checked below.
    QSignalSpy carregou(&navegador, &QWebEngineView::loadFinished);
    wc.WebBrowser(&navegador).Generated();
    ASSERT_TRUE(carregou.wait(30000));
    ASSERT_TRUE(carregou.first().first().toBool());

    QVariant prontos;
    // Polls the body's data-graficos attribute up to 50 times, 100 ms apart, until the page marks
    // its charts ready.
    for (int tentativa = 0; tentativa < 50 && prontos.toString() != "prontos"; ++tentativa) {
        prontos = AvaliarScript(navegador.page(), "document.body.getAttribute('data-graficos')");
        if (prontos.toString() != "prontos")
            QTest::qWait(100);
    }
    ASSERT_EQ(prontos.toString(), "prontos");
    EXPECT_EQ(AvaliarScript(navegador.page(), "JSON.stringify(window.vexaGraficos.erros)").toString(), "[]");
    EXPECT_EQ(AvaliarScript(navegador.page(), "Object.keys(Chart.instances).length").toInt(), 4);
    const QString tipos = AvaliarScript(navegador.page(),
        "Object.values(Chart.instances).map(c => c.config.type + '/' + (c.options.indexAxis || 'x')).join(' ')").toString();
    // Order follows the page: the bar chart with its line series, then the horizontal bar,
    // doughnut and the empty pie. Round charts report 'r' as their index axis.
    EXPECT_EQ(tipos.toStdString(), "bar/x bar/y doughnut/r pie/r");
    EXPECT_EQ(AvaliarScript(navegador.page(), "Object.values(Chart.instances)[0].data.labels[0]").toString(), hostil);
    // The third value '2.468,5' arrives as 2468.5.
    EXPECT_EQ(AvaliarScript(navegador.page(), "Object.values(Chart.instances)[0].data.datasets[0].data[2]").toDouble(), 2468.5);
    // every chart has a drawing area of its own
    EXPECT_EQ(AvaliarScript(navegador.page(), "Object.values(Chart.instances).every(c => c.width > 50 && c.height > 50)").toBool(), true);

    // the page is drawn in the browser process; the widget shows it a few frames later
    QImage imagem;
    // Grabs every 100 ms, up to 50 times, until the pixel at the centre or at (200, 200) differs
    // from the top-left corner. The picture is saved even if the loop runs out.
    for (int tentativa = 0; tentativa < 50; ++tentativa) {
        QTest::qWait(100);
        imagem = navegador.grab().toImage();
        if (imagem.pixel(640, 400) != imagem.pixel(0, 0) || imagem.pixel(200, 200) != imagem.pixel(0, 0))
            break;
    }
    EXPECT_TRUE(imagem.save(PastaTelas() + "TWebCharts-pagina.png"));
}

// The page shown before a new one also says its charts are drawn: waiting for the drawn page
// must wait for the page the last Generated loaded.
TEST(TWebChartsTest, DrawnPageMeansThePageOfTheLastGenerated)
{
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QWebEngineView navegador;
    navegador.resize(640, 360);
    navegador.show();
    TWebCharts wc;
    EXPECT_FALSE(wc.PaginaDesenhada(0)); // nothing generated yet
    // With nothing generated, the picture is a null pixmap.
    EXPECT_TRUE(wc.ImagemDesenhada(0).isNull());
    // Three pages in turn on one browser. Each must be reported drawn with its own label, not the
    // previous page's.
    for (const QString& rotulo : {QStringLiteral("PRIMEIRA"), QStringLiteral("SEGUNDA"), QStringLiteral("TERCEIRA")}) {
        SCOPED_TRACE(rotulo.toStdString());
        wc.NewProject()
            .Charts({TTypeChart::bar, "Barras", 12, 0, {{"Unidades", DataSetGrafico({{rotulo, "1", "0, 0, 128"}})}}})
            .WebBrowser(&navegador)
            .Generated();
        ASSERT_TRUE(wc.PaginaDesenhada(30000));
        EXPECT_EQ(AvaliarScript(navegador.page(), "Object.values(Chart.instances)[0].data.labels[0]").toString(), rotulo);
        // the picture taken right away already has the bar painted in its colour
        const QImage imagem = wc.ImagemDesenhada(30000).toImage();
        ASSERT_FALSE(imagem.isNull());
        // Counts pixels exactly (0, 0, 128), the bar colour. More than 1000 means the bar itself
        // is painted, not only the axes.
        int azuis = 0;
        for (int y = 0; y < imagem.height(); ++y)
            for (int x = 0; x < imagem.width(); ++x)
                azuis += imagem.pixelColor(x, y) == QColor(0, 0, 128);
        EXPECT_GT(azuis, 1000);
    }
}

// A page given to a browser that already shows a chart document is drawn in that document
// (no new document, the chart library it has loaded): it ends up exactly as the same page
// loaded as a document of its own: rows, colours, charts and the picture. The charts of the
// page it replaced are gone.
TEST(TWebChartsTest, APageShownInPlaceIsThePageLoadedAsADocument)
{
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The first page has dark colours, an H1 title and one bar chart with a height of 80.
    const auto antes = [](TWebCharts& wc) {
        wc.SetBackgroundColor("#23272b");
        wc.SetFontColor("#8f9894");
        wc.NewProject()
            .Title(TTitulo::H1, "Primeira")
            .Charts({TTypeChart::bar, "Barras", 12, 80, {{"Unidades", DataSetGrafico(TresUsuarios)}}});
    };
    // The second page has light colours, a title needing escapes, and a row with a pie and an
    // unfilled line fragment, followed by a line break.
    const auto depois = [](TWebCharts& wc) {
        TWebCharts fragmento;
        const QString pizza = fragmento.ContinuosProject().Charts({TTypeChart::pie, "Pizza", 6, 150, {{"Parte", DataSetGrafico(TresUsuarios)}}}).HTML();
        const QString linha = fragmento.ContinuosProject()
                                  .Charts({TTypeChart::line, "Linha", 6, 150, {{"Meta", DataSetGrafico(TresUsuarios), "", false}}})
                                  .HTML();
        wc.SetBackgroundColor("#ffffff");
        wc.SetFontColor("#212529");
        wc.NewProject().Title(TTitulo::H4, "Segunda <&>").Rows({pizza, linha}).Jumpline();
    };
    // Gathers the page markup, the body colours, the library default colour, the chart count,
    // window.vexaGraficos and the chart types into one JSON string, so the two browsers compare
    // with a single equality.
    const QString estado = QStringLiteral(
        "JSON.stringify({corpo: document.querySelector('.vexa-pagina').innerHTML,"
        " fundo: getComputedStyle(document.body).backgroundColor, fonte: getComputedStyle(document.body).color,"
        " padrao: Chart.defaults.color, graficos: Object.keys(Chart.instances).length, desenho: window.vexaGraficos,"
        " tipos: Object.values(Chart.instances).map(function (c) { return c.config.type; }).join(' ')})");

    // emLugar receives both pages in turn, while documento receives only the second page as the
    // reference.
    QWebEngineView emLugar, documento;
    for (QWebEngineView* v : {&emLugar, &documento}) {
        v->resize(900, 600);
        v->show();
    }
    TWebCharts a, b;
    antes(a);
    a.WebBrowser(&emLugar).Generated();
    ASSERT_TRUE(a.PaginaDesenhada(30000));
    // The first page can report itself drawn before its document has finished loading; a page
    // given meanwhile goes to a document of its own. Here the second must meet a loaded one.
    QDeadlineTimer carregado(30000);
    // Polls every 20 ms, for up to 30 s, for the page property that marks a loaded chart document.
    while (!emLugar.page()->property("vexaDocumentoGraficos").toBool() && !carregado.hasExpired())
        QTest::qWait(20);
    ASSERT_TRUE(emLugar.page()->property("vexaDocumentoGraficos").toBool());
    // The URL is kept to show the second page is drawn without navigating.
    const QUrl primeiraUrl = emLugar.page()->url();
    depois(a);
    a.Generated(); // shown in the document of the first page
    ASSERT_TRUE(a.PaginaDesenhada(30000));
    EXPECT_EQ(emLugar.page()->url(), primeiraUrl) << "no new document";

    // b is a fresh object, so its page is loaded as a document of its own in documento.
    depois(b);
    b.WebBrowser(&documento).Generated();
    ASSERT_TRUE(b.PaginaDesenhada(30000));

    const QString lidoEmLugar = AvaliarScript(emLugar.page(), estado).toString();
    EXPECT_FALSE(lidoEmLugar.isEmpty());
    EXPECT_EQ(lidoEmLugar, AvaliarScript(documento.page(), estado).toString());
    // Two charts, the pie and the line of the second page, so the bar chart of the first page is
    // gone.
    EXPECT_TRUE(lidoEmLugar.contains("\"graficos\":2")) << lidoEmLugar.toStdString();
    EXPECT_TRUE(lidoEmLugar.contains("\"tipos\":\"pie line\"")) << lidoEmLugar.toStdString();
    const QImage imagemEmLugar = a.ImagemDesenhada(30000).toImage();
    const QImage imagemDocumento = b.ImagemDesenhada(30000).toImage();
    ASSERT_FALSE(imagemEmLugar.isNull());
    EXPECT_EQ(imagemEmLugar, imagemDocumento);
    // The pictures are written out only when they differ, so the difference can be looked at.
    if (imagemEmLugar != imagemDocumento) {
        imagemEmLugar.save(PastaTelas() + "TWebCharts-em-lugar.png");
        imagemDocumento.save(PastaTelas() + "TWebCharts-documento.png");
    }
}

// A browser made for chart pages shows an empty page, with nothing said drawn, until its first
// page, which is drawn in place, in the renderer process that already had the chart library.
TEST(TWebChartsTest, ANewChartBrowserShowsAnEmptyPageThenDrawsItsPageInPlace)
{
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QWidget janela;
    // the first browser starts the reserve (it gets a page of its own); the next takes it
    std::unique_ptr<QWebEngineView> primeiro(TWebCharts::NovoNavegador(&janela));
    std::unique_ptr<QWebEngineView> navegador(TWebCharts::NovoNavegador(&janela));
    // Waits up to 300 tries, 100 ms apart, for the vexa-pagina element of the reserve page to
    // exist.
    for (int tentativa = 0; tentativa < 300; ++tentativa) {
        if (AvaliarScript(navegador->page(), "!!document.querySelector('.vexa-pagina')").toBool())
            break;
        QTest::qWait(100);
    }
    ASSERT_TRUE(navegador->page()->url().isLocalFile()) << "no reserve page";
    navegador->resize(800, 500);
    janela.resize(800, 500);
    janela.show();
    EXPECT_EQ(AvaliarScript(navegador->page(), "document.body.getAttribute('data-graficos')").toString(), "");
    EXPECT_EQ(AvaliarScript(navegador->page(), "document.querySelector('.vexa-pagina').innerHTML").toString(), "");
    EXPECT_EQ(AvaliarScript(navegador->page(), "getComputedStyle(document.body).backgroundColor").toString(), "rgb(255, 255, 255)");
    // Nothing has been drawn yet, so this is false with a wait of 0.
    EXPECT_FALSE(TWebCharts::UltimaPaginaDesenhada(navegador.get(), 0));
    // The URL and the renderer process id are kept to show that the later page is drawn in this
    // same document and process.
    const QUrl reserva = navegador->page()->url();
    const qint64 processo = navegador->page()->renderProcessPid();

    TWebCharts wc;
    wc.NewProject().Charts({TTypeChart::bar, "Barras", 12, 0, {{"Unidades", DataSetGrafico(TresUsuarios)}}});
    wc.WebBrowser(navegador.get()).Generated();
    ASSERT_TRUE(wc.PaginaDesenhada(30000));
    EXPECT_TRUE(TWebCharts::UltimaPaginaDesenhada(navegador.get(), 10000));
    EXPECT_EQ(navegador->page()->url(), reserva);
    EXPECT_EQ(navegador->page()->renderProcessPid(), processo);
    EXPECT_EQ(AvaliarScript(navegador->page(), "Object.values(Chart.instances)[0].data.labels.join(',')").toString(),
              "ANA,BRUNO,CAIO");
    // window.vexaGraficos reports one chart and an empty error list.
    EXPECT_EQ(AvaliarScript(navegador->page(), "JSON.stringify(window.vexaGraficos)").toString(), "{\"total\":1,\"erros\":[]}");
}
