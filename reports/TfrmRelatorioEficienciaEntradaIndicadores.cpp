/*
 * Turns the inbound efficiency report's chart tab into a browser page of seven efficiency series.
 * The constructor hides the grid's chart and its diagram picker, and puts an embedded browser in
 * the chart tab. Each search runs the base search first, then GerarGraficos. GerarGraficos fetches
 * all seven series for the date range, stores them in the public datasets, and builds one page
 * from a bar chart and three row fragments. ImagemGrafico hands out the drawn page as a picture,
 * and reports through LogErrorRaise when no painted picture arrives within 15000 ms.
 */
#include "reports/TfrmRelatorioEficienciaEntradaIndicadores.h"

#include "model/receiving/TEntrada.h"
#include "reports/TGraficoPivo.h"
#include "shell/TCatalogoJanelas.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>
#include <QTimer>
#include <QWebEngineView>

namespace {

// Runs at static initialisation so the catalogue can create this window by its class name; the
// bool only exists to make the call happen.
[[maybe_unused]] const bool registrado =
    TCatalogoJanelas::Registrar(QStringLiteral("TfrmRelatorioEficienciaEntradaIndicadores"), [](TSessao& s) {
        return TfrmPadrao::Criar<TfrmRelatorioEficienciaEntradaIndicadores>(s);
    });

// One colour text is used for both border and bars, so each series of a chart is told apart only
// by the colour passed here.
TSerieGrafico Serie(const QString& legenda, const DataPacket& dados, const QString& cor)
{
    TSerieGrafico s;
    s.textLabel = legenda;
    s.DataSet = dados;
    s.BorderColor = cor;
    s.BackgroundColor = cor;
    return s;
}

} // namespace

TfrmRelatorioEficienciaEntradaIndicadores::TfrmRelatorioEficienciaEntradaIndicadores(TSessao& sessao, QWidget* parent)
    : TfrmRelatorioEficienciaEntrada(sessao, parent)
{
    // Index 1 is the tab that holds pgGrafico, where the browser is placed below.
    pgcRelatorio->setTabText(1, QStringLiteral("Análise Gráfica"));
    // The page takes the place of the grid's chart and fills the tab.
    chrRelatorio->hide();
    // The label hidden is the first QLabel found under the picker's parent, so the picker and its
    // caption disappear together.
    cboDiagrama->parentWidget()->findChild<QLabel*>()->hide();
    cboDiagrama->hide();
    // Created inside pgGrafico and added to that page's layout, so the browser takes the space the
    // hidden chart used.
    WebBrowser1 = TWebCharts::NovoNavegador(pgGrafico);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setContextMenuPolicy(Qt::NoContextMenu);
    pgGrafico->layout()->addWidget(WebBrowser1);
}

void TfrmRelatorioEficienciaEntradaIndicadores::FormCreate()
{
    TfrmRelatorioEficienciaEntrada::FormCreate();
    // Runs after the base FormCreate, so the base setup is complete before ExibirGrafico is
    // called.
    ExibirGrafico();
}

void TfrmRelatorioEficienciaEntradaIndicadores::PesquisarRegistros()
{
    // The base search runs first; if it raises, GerarGraficos is not reached and the previous page
    // stays.
    TfrmRelatorioEficienciaEntrada::PesquisarRegistros();
    GerarGraficos();
}

void TfrmRelatorioEficienciaEntradaIndicadores::GerarGraficos()
{
    // All seven series first: a failure leaves the page as it was.
    DataPacket s[7];
    // tipo runs 0 to 6, and s[tipo] feeds the dataset assigned below in the same order: 0 notes, 1
    // notes checked, 2 volumes, 3 volumes checked, 4 units, 5 units checked, 6 efficiency. The two
    // date edits are read again on each call.
    for (int tipo = 0; tipo <= 6; ++tipo)
        s[tipo] = TEntrada::GraficosEficiencia(TextoData(edtDataInicial), TextoData(edtDataFinal), tipo);
    CdsEficienciaNotas = s[0];
    CdsEficNotasConf = s[1];
    CdsEficVolumes = s[2];
    CdsEficVolumesConf = s[3];
    CdsEficUnidades = s[4];
    CdsEficUnidadesConf = s[5];
    CdsEficiencia = s[6];

    // A line chart with the single efficiency series; Fill is turned off on that series just
    // below, before the fragment is built.
    TGrafico eficiencia{TTypeChart::line, QStringLiteral("Eficiência Diária (%)"), 12, 60,
                        {Serie(QStringLiteral("Eficiência"), CdsEficiencia, QStringLiteral("128, 0, 0"))}};
    eficiencia.Series[0].Fill = false;
    // ContinuosProject builds a fragment, not a page. The three fragments are produced before
    // NewProject and passed to Rows, so they appear under the notes chart.
    const QString fragEficiencia = WebCharts1.ContinuosProject().Charts(eficiencia).HTML();

    const QString fragUnidades =
        WebCharts1.ContinuosProject()
            .Charts({TTypeChart::bar, QStringLiteral("Unidades - SKU"), 12, 60,
                     {Serie(QStringLiteral("Unidades"), CdsEficUnidades, QStringLiteral("255, 215, 0")),
                      Serie(QStringLiteral("Unidades - Conferidas"), CdsEficUnidadesConf, QStringLiteral("240, 230, 140"))}})
            .HTML();

    const QString fragVolumes =
        WebCharts1.ContinuosProject()
            .Charts({TTypeChart::bar, QStringLiteral("Volumes"), 12, 60,
                     {Serie(QStringLiteral("Volumes"), CdsEficVolumes, QStringLiteral("160, 82, 45")),
                      Serie(QStringLiteral("Volumes - Conferidos"), CdsEficVolumesConf, QStringLiteral("244, 164, 96"))}})
            .HTML();

    // Page order: the title, the notes bar chart, then the volumes, units and efficiency
    // fragments, one row each; Generated draws the page into WebBrowser1.
    WebCharts1.NewProject()
        .Title(TTitulo::H5, QStringLiteral("Eficiência da Entrada"))
        .Charts({TTypeChart::bar, QStringLiteral("Notas - Entradas"), 12, 60,
                 {Serie(QStringLiteral("Notas/Entrada"), CdsEficienciaNotas, QStringLiteral("30, 182, 203")),
                  Serie(QStringLiteral("Notas - Conferidas"), CdsEficNotasConf, QStringLiteral("173, 216, 230"))}})
        .Rows({fragVolumes})
        .Rows({fragUnidades})
        .Rows({fragEficiencia})
        .WebBrowser(WebBrowser1)
        .Generated();
}

bool TfrmRelatorioEficienciaEntradaIndicadores::GraficosDesenhados(int esperaMs)
{
    // Only delegates to WebCharts1; the result says whether the last page was painted within
    // esperaMs.
    return WebCharts1.PaginaDesenhada(esperaMs);
}

QPixmap TfrmRelatorioEficienciaEntradaIndicadores::ImagemGrafico()
{
    // The page is drawn in the browser's own process and reaches the widget a few frames later:
    // the picture waits for the charts to be painted in it.
    QPixmap imagem = WebCharts1.ImagemDesenhada(15000);
    // A null picture means the page was not painted within 15000 ms; the return is reached with a
    // null picture only if LogErrorRaise returns.
    if (imagem.isNull())
        LogErrorRaise(QStringLiteral("Os gráficos ainda não foram desenhados."));
    return imagem;
}
