#pragma once
// The chart page builder. A page is one self-contained HTML text (the chart script and the
// grid styles are embedded from the program's resources; nothing comes from the network),
// laid out in rows of a twelve-column grid, which the embedded browser shows.
//
// A page builder (NewProject) holds title rows, rows of fragments, line breaks and charts
// placed straight on the page; a fragment builder (ContinuosProject) holds charts only, and
// its HTML is placed later into a row of a page. Each chart carries its data as JSON inside
// the page; the page's script draws every chart when the page loads, without animation, then
// marks the page as drawn (attribute data-graficos="prontos" on the body, and
// window.vexaGraficos = {total, erros}).
//
// Every text that reaches the page (titles, names, labels, legends) is escaped; numbers are
// read from the "Value" texts by LerValor; colours that are not three numbers are replaced.
#include "dashboards/TGrafico.h"

#include <QJsonObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QWebEngineView;
class QWidget;

enum class TTitulo { H1, H4, H5 };

class TWebCharts {
public:
    TWebCharts();

    // Page colours (CSS colour texts) for the page body; used by the next NewProject.
    // A text that is not a CSS colour name, "#hex" or rgb()/rgba() keeps the default.
    const QString& BackgroundColor() const { return FCorFundo; }
    void SetBackgroundColor(const QString& cor);
    const QString& FontColor() const { return FCorFonte; }
    void SetFontColor(const QString& cor);

    // Starts a whole page (rows, titles and charts follow); whatever was built is dropped.
    TWebCharts& NewProject();
    // Starts a fragment builder: charts only, no page around them.
    TWebCharts& ContinuosProject();

    // A chart: on a fragment builder, part of the fragment; on a page, a row of its own.
    TWebCharts& Charts(const TGrafico& grafico);
    // A title row (page only).
    TWebCharts& Title(TTitulo nivel, const QString& texto);
    // One row holding the fragments side by side, in this order (page only).
    TWebCharts& Rows(const QStringList& fragmentos);
    // A line break between two rows (page only).
    TWebCharts& Jumpline();

    // The fragment's text, or the whole page (closed) for a page builder.
    QString HTML() const;

    // The browser that Generated loads the page into.
    TWebCharts& WebBrowser(QWebEngineView* navegador);
    // Closes the page and shows it in the browser, replacing what it showed. A browser that
    // shows a chart document (a page of this builder or of another, or the empty chart document
    // of NovoNavegador) is given the page's rows and colours and draws them in that document,
    // with the chart library it has already loaded; otherwise the page is loaded as a new
    // document, through a file in a temporary folder of this builder (removed with it).
    void Generated();
    // Waits, letting events through, at most esperaMs until the browser shows the page the last
    // Generated loaded and that page says its charts are drawn (the page shown before it says
    // so too, so its word alone is not enough). False when nothing was generated yet or time
    // ran out. The widget shows the drawn page a few frames later.
    bool PaginaDesenhada(int esperaMs) const;
    // The same for whatever builder gave the browser its last page (tests and benchmarks that
    // only see the browser); false when no page was given to it.
    static bool UltimaPaginaDesenhada(QWebEngineView* navegador, int esperaMs);
    // A picture of the browser once it shows the drawn page: waits as PaginaDesenhada does, then
    // until the page has followed the widget's size (a page drawn while its tab was hidden is
    // laid out again when shown) and the widget's picture has every chart in view painted (the
    // browser paints in a process of its own, and a busy machine shows the page's first frames
    // without the charts). A null pixmap when time ran out first.
    QPixmap ImagemDesenhada(int esperaMs) const;

    // A browser for chart pages, made a child of pai. A new page of the embedded browser starts
    // a renderer process of its own and compiles the chart library in it before it draws a
    // chart, which took most of a chart window's opening: the browser's page comes from a
    // reserve page that did both in the background, and the next reserve starts right away.
    // What it shows until a chart page is loaded is an empty page, as a new browser's.
    static QWebEngineView* NovoNavegador(QWidget* pai);

    // The chart library configuration one chart carries on the page.
    static QJsonObject ConfiguracaoGrafico(const TGrafico& grafico);
    // A "Value" text as a number: only its digits, a minus sign and its last point or comma
    // (which becomes the decimal point) count: "2.468,5" is 2468.5, "2.468" is 2.468, "12,5"
    // is 12.5. A text without digits is 0.
    static double LerValor(const QString& texto);
    // A colour written like the "RGB" field ("0, 128, 0") as a CSS colour ("rgb(0, 128, 0)");
    // "" when the text is not three numbers from 0 to 255.
    static QString CorCss(const QString& rgb);

private:
    enum class TModo { Nenhum, Pagina, Fragmento };
    void ExigirPagina(const char* operacao) const;
    void ExigirInicio(const char* operacao) const;

    TModo FModo = TModo::Nenhum;
    QString FCorFundo;
    QString FCorFonte;
    QString FCorFundoPagina; // colours of the page being built
    QString FCorFontePagina;
    QString FCorpo;
    QPointer<QWebEngineView> FNavegador;
    std::unique_ptr<QTemporaryDir> FPasta; // the pages handed to the browser
    int FNumeroPagina = 0;
};
