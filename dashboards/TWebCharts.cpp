#include "dashboards/TWebCharts.h"

#include "foundation/core/EVexaErro.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const QString CorFundoPadrao = QStringLiteral("#ffffff");
const QString CorFontePadrao = QStringLiteral("#212529");
const QString CorSemDefinicao = QStringLiteral("rgb(128, 128, 128)");
// Marks the column of a chart without a height: its row takes the height left in the window.
const QString MarcaAlturaLivre = QStringLiteral("data-altura-livre");
// Beyond this many categories the axis guesses its label widths from this many of them
// (evenly spread) instead of measuring every one: measuring 2,000 operators' names took most
// of a chart's drawing time.
constexpr int AmostraRotulos = 100;

QString Recurso(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EVexaErro(QStringLiteral("Recurso '%1' não encontrado.").arg(caminho));
    return QString::fromUtf8(arquivo.readAll());
}

const QString& ScriptGraficos()
{
    static const QString texto = Recurso(QStringLiteral(":/dashboards/web/chart.min.js"));
    return texto;
}

const QString& EstiloGrade()
{
    static const QString texto = Recurso(QStringLiteral(":/dashboards/web/bootstrap-grid.min.css"));
    return texto;
}

// JSON that may sit inside a <script> element: no "<", ">" or "&" left outside escapes, so
// no text can close the element or open another.
QString JsonParaPagina(const QJsonDocument& documento)
{
    QString texto = QString::fromUtf8(documento.toJson(QJsonDocument::Compact));
    texto.replace(QLatin1Char('<'), QLatin1String("\\u003c"));
    texto.replace(QLatin1Char('>'), QLatin1String("\\u003e"));
    texto.replace(QLatin1Char('&'), QLatin1String("\\u0026"));
    return texto;
}

QString TextoJsonParaPagina(const QString& valor)
{
    QString texto = JsonParaPagina(QJsonDocument(QJsonArray{valor}));
    return texto.mid(1, texto.size() - 2); // the one element of the array
}

bool CorCssValida(const QString& cor)
{
    static const QRegularExpression formato(QStringLiteral(
        R"(^(#[0-9a-fA-F]{3,8}|[a-zA-Z]{3,30}|rgba?\(\s*[0-9.]+%?\s*,\s*[0-9.]+%?\s*,\s*[0-9.]+%?\s*(,\s*[0-9.]+%?\s*)?\))$)"));
    return formato.match(cor.trimmed()).hasMatch();
}

QString NomeTipo(TTypeChart tipo)
{
    switch (tipo) {
    case TTypeChart::line: return QStringLiteral("line");
    case TTypeChart::bar:
    case TTypeChart::horizontalBar: return QStringLiteral("bar");
    case TTypeChart::radar: return QStringLiteral("radar");
    case TTypeChart::pie: return QStringLiteral("pie");
    case TTypeChart::doughnut: return QStringLiteral("doughnut");
    case TTypeChart::polarArea: return QStringLiteral("polarArea");
    }
    return QStringLiteral("bar");
}

QJsonObject Serie(const TSerieGrafico& serie, TTypeChart tipoGrafico, int categorias)
{
    const DataPacket& dados = serie.DataSet;
    const int colValor = dados.IndiceCampoObrigatorio(QStringLiteral("Value"));
    const int colCor = dados.IndiceCampoObrigatorio(QStringLiteral("RGB"));
    const int pontos = std::min(dados.RecordCount(), categorias);

    QJsonArray valores;
    QJsonArray cores;
    for (int linha = 0; linha < pontos; ++linha) {
        valores.append(TWebCharts::LerValor(dados.Texto(linha, colValor)));
        const QString cor = TWebCharts::CorCss(dados.Texto(linha, colCor));
        cores.append(cor.isEmpty() ? CorSemDefinicao : cor);
    }

    const bool linhaSobreBarras = serie.Types.trimmed().compare(QLatin1String("line"), Qt::CaseInsensitive) == 0
                                  && (tipoGrafico == TTypeChart::bar || tipoGrafico == TTypeChart::horizontalBar);
    const bool desenhoDeLinha = linhaSobreBarras || tipoGrafico == TTypeChart::line || tipoGrafico == TTypeChart::radar;
    const QString corPrimeiroPonto = cores.isEmpty() ? CorSemDefinicao : cores.first().toString();
    // Points of one colour get it once: Chart.js then resolves the bars' options once for the
    // series instead of once per bar (a large share of the time of a chart of thousands).
    const bool umaCor = !cores.isEmpty() && std::all_of(cores.begin(), cores.end(), [&](const QJsonValue& c) {
        return c.toString() == corPrimeiroPonto;
    });
    QString fundoUnico = TWebCharts::CorCss(serie.BackgroundColor);
    if (fundoUnico.isEmpty() && umaCor)
        fundoUnico = corPrimeiroPonto;
    const QString borda = TWebCharts::CorCss(serie.BorderColor);

    QJsonObject obj;
    obj[QStringLiteral("label")] = serie.textLabel;
    obj[QStringLiteral("data")] = valores;
    if (linhaSobreBarras)
        obj[QStringLiteral("type")] = QStringLiteral("line");

    if (desenhoDeLinha) {
        // A line has one colour; its points keep their own unless the series has one colour.
        const QString corLinha = !fundoUnico.isEmpty() ? fundoUnico : corPrimeiroPonto;
        obj[QStringLiteral("backgroundColor")] = corLinha;
        obj[QStringLiteral("borderColor")] = !borda.isEmpty() ? borda : corLinha;
        obj[QStringLiteral("pointBackgroundColor")] = !fundoUnico.isEmpty() ? QJsonValue(fundoUnico) : QJsonValue(cores);
        obj[QStringLiteral("pointBorderColor")] = !fundoUnico.isEmpty() ? QJsonValue(fundoUnico) : QJsonValue(cores);
        obj[QStringLiteral("fill")] = serie.Fill.value_or(false);
    } else {
        const QJsonValue fundo = !fundoUnico.isEmpty() ? QJsonValue(fundoUnico) : QJsonValue(cores);
        obj[QStringLiteral("backgroundColor")] = fundo;
        obj[QStringLiteral("borderColor")] = !borda.isEmpty() ? QJsonValue(borda) : fundo;
        if (serie.Fill)
            obj[QStringLiteral("fill")] = *serie.Fill;
    }
    if (serie.BorderWidth)
        obj[QStringLiteral("borderWidth")] = *serie.BorderWidth;
    return obj;
}

// Draws every chart of the page from the JSON that follows its canvas, then marks the page.
// vexaMostrar shows a later page in the same document (its number, colours and rows), so that
// the chart library the document has already loaded and compiled draws it: loading a new
// document for every page made the browser parse and compile the library again each time,
// most of the drawing time of a chart window.
const char* const ScriptDesenho = R"(
(function () {
  function desenhar() {
    var total = 0, erros = [];
    document.querySelectorAll('script.vexa-dados').forEach(function (bloco) {
      try {
        var configuracao = JSON.parse(bloco.textContent);
        new Chart(bloco.previousElementSibling, configuracao);
        total++;
      } catch (e) {
        erros.push(String(e));
      }
    });
    window.vexaGraficos = { total: total, erros: erros };
    document.body.setAttribute('data-graficos', 'prontos');
  }
  window.vexaMostrar = function (numero, fundo, fonte, corpo) {
    Object.values(Chart.instances).forEach(function (grafico) { grafico.destroy(); });
    document.body.removeAttribute('data-graficos');
    document.body.removeAttribute('data-vazia');
    document.body.style.backgroundColor = fundo;
    document.body.style.color = fonte;
    Chart.defaults.color = fonte;
    document.querySelector('.vexa-pagina').innerHTML = corpo;
    window.scrollTo(0, 0);
    document.body.setAttribute('data-pagina', String(numero));
    desenhar();
  };
  Chart.defaults.color = %1;
  Chart.defaults.animation = false;
  if (!document.body.hasAttribute('data-vazia'))
    desenhar();
})();
)";

// Names of what a browser's page keeps for the chart pages: whether it shows a chart document
// that can show the next page in place, and the number of the last page given to it.
const char* const PropriedadeDocumento = "vexaDocumentoGraficos";
const char* const PropriedadePagina = "vexaPaginaGraficos";
// A reserve page still loading its empty chart document, and the page given to it meanwhile
// (the script that shows it there, and its file should that document fail to load).
const char* const PropriedadeReserva = "vexaReservaCarregando";
const char* const PropriedadeScriptPendente = "vexaScriptPendente";
const char* const PropriedadeArquivoPendente = "vexaArquivoPendente";

// Loads a page's file as a new document; the page is marked a chart document once it has loaded.
void CarregarArquivo(QWebEnginePage* navegacao, const QString& arquivo)
{
    navegacao->history()->clear();
    navegacao->load(QUrl::fromLocalFile(arquivo));
    // (after load(): its start clears the mark)
    QObject::connect(navegacao, &QWebEnginePage::loadFinished, navegacao, [navegacao](bool ok) {
        if (ok && navegacao->url().fileName().startsWith(QLatin1String("pagina")))
            navegacao->setProperty(PropriedadeDocumento, true);
    }, Qt::SingleShotConnection);
}

// A reserve page has loaded its empty chart document (or failed to): the page given to it
// meanwhile is shown now, in that document or, failing it, as a document of its own.
void ReservaCarregada(QWebEnginePage* pagina, bool ok)
{
    pagina->setProperty(PropriedadeReserva, false);
    pagina->setProperty(PropriedadeDocumento, ok);
    const QString script = pagina->property(PropriedadeScriptPendente).toString();
    const QString arquivo = pagina->property(PropriedadeArquivoPendente).toString();
    pagina->setProperty(PropriedadeScriptPendente, QVariant());
    pagina->setProperty(PropriedadeArquivoPendente, QVariant());
    if (script.isEmpty())
        return;
    if (ok)
        pagina->runJavaScript(script);
    else
        CarregarArquivo(pagina, arquivo);
}

// Keeps the page's mark of a chart document current: set once a chart document has loaded,
// cleared when anything else starts loading or the renderer process ends.
void AcompanharDocumento(QWebEnginePage* pagina)
{
    if (pagina->property("vexaAcompanhada").toBool())
        return;
    pagina->setProperty("vexaAcompanhada", true);
    QObject::connect(pagina, &QWebEnginePage::loadStarted, pagina,
                     [pagina] { pagina->setProperty(PropriedadeDocumento, false); });
    QObject::connect(pagina, &QWebEnginePage::renderProcessTerminated, pagina,
                     [pagina] { pagina->setProperty(PropriedadeDocumento, false); });
}

// Runs a script in the page the browser shows and waits, letting events through, for its
// answer until the deadline: an invalid value when none came.
QVariant Avaliar(QWebEngineView* navegador, const QString& script, const QDeadlineTimer& prazo)
{
    // The answer may come after this wait has given up: it writes to a state of its own.
    const auto resposta = std::make_shared<QVariant>();
    QEventLoop laco;
    QPointer<QEventLoop> ativo(&laco);
    navegador->page()->runJavaScript(script, [resposta, ativo](const QVariant& v) {
        *resposta = v.isValid() ? v : QVariant(false);
        if (ativo)
            ativo->quit();
    });
    QTimer::singleShot(std::max<qint64>(prazo.remainingTime(), 1), &laco, &QEventLoop::quit);
    laco.exec();
    return *resposta;
}

void Pausa(int ms)
{
    QEventLoop pausa;
    QTimer::singleShot(ms, &pausa, &QEventLoop::quit);
    pausa.exec();
}

// True when the part of the picture is all one colour (nothing painted there yet); an empty
// part counts as painted.
bool Uniforme(const QImage& quadro, const QRect& parte)
{
    if (parte.isEmpty())
        return false;
    const QRgb primeira = quadro.pixel(parte.topLeft());
    for (int y = parte.top(); y <= parte.bottom(); ++y)
        for (int x = parte.left(); x <= parte.right(); ++x)
            if (quadro.pixel(x, y) != primeira)
                return false;
    return true;
}

} // namespace

TWebCharts::TWebCharts() : FCorFundo(CorFundoPadrao), FCorFonte(CorFontePadrao) {}

void TWebCharts::SetBackgroundColor(const QString& cor)
{
    FCorFundo = CorCssValida(cor) ? cor.trimmed() : CorFundoPadrao;
}

void TWebCharts::SetFontColor(const QString& cor)
{
    FCorFonte = CorCssValida(cor) ? cor.trimmed() : CorFontePadrao;
}

TWebCharts& TWebCharts::NewProject()
{
    FModo = TModo::Pagina;
    FCorpo.clear();
    FCorFundoPagina = FCorFundo;
    FCorFontePagina = FCorFonte;
    return *this;
}

TWebCharts& TWebCharts::ContinuosProject()
{
    FModo = TModo::Fragmento;
    FCorpo.clear();
    return *this;
}

void TWebCharts::ExigirInicio(const char* operacao) const
{
    if (FModo == TModo::Nenhum)
        throw EVexaErro(QStringLiteral("%1 sem página iniciada.").arg(QLatin1String(operacao)));
}

void TWebCharts::ExigirPagina(const char* operacao) const
{
    if (FModo != TModo::Pagina)
        throw EVexaErro(QStringLiteral("%1 só cabe numa página.").arg(QLatin1String(operacao)));
}

TWebCharts& TWebCharts::Charts(const TGrafico& grafico)
{
    ExigirInicio("Charts");
    const int colunas = std::clamp(grafico.ColSpan, 1, 12);
    const bool alturaLivre = grafico.Heigth <= 0;
    const QString configuracao = JsonParaPagina(QJsonDocument(ConfiguracaoGrafico(grafico)));
    QString texto = QStringLiteral("<div class=\"col-%1\"%2><div class=\"vexa-grafico\">"
                                   "<canvas role=\"img\" aria-label=\"%3\"></canvas>"
                                   "<script type=\"application/json\" class=\"vexa-dados\">%4</script></div></div>")
                        .arg(colunas)
                        .arg(alturaLivre ? QLatin1Char(' ') + MarcaAlturaLivre : QString())
                        .arg(grafico.Name.toHtmlEscaped(), configuracao);
    if (FModo == TModo::Pagina)
        Rows({texto});
    else
        FCorpo += texto;
    return *this;
}

TWebCharts& TWebCharts::Title(TTitulo nivel, const QString& texto)
{
    ExigirPagina("Title");
    const char* marca = nivel == TTitulo::H1 ? "h1" : nivel == TTitulo::H4 ? "h4" : "h5";
    FCorpo += QStringLiteral("<div class=\"row\"><div class=\"col-12 vexa-titulo\"><%1>%2</%1></div></div>")
                  .arg(QLatin1String(marca), texto.toHtmlEscaped());
    return *this;
}

TWebCharts& TWebCharts::Rows(const QStringList& fragmentos)
{
    ExigirPagina("Rows");
    const bool livre = std::any_of(fragmentos.begin(), fragmentos.end(),
                                   [](const QString& f) { return f.contains(MarcaAlturaLivre); });
    FCorpo += livre ? QStringLiteral("<div class=\"row vexa-livre\">") : QStringLiteral("<div class=\"row\">");
    for (const QString& fragmento : fragmentos)
        FCorpo += fragmento;
    FCorpo += QStringLiteral("</div>");
    return *this;
}

TWebCharts& TWebCharts::Jumpline()
{
    ExigirPagina("Jumpline");
    FCorpo += QStringLiteral("<br>");
    return *this;
}

namespace {
// The page's head: the grid styles, the page colours and the chart library.
QString Cabecalho(const QString& corFundo, const QString& corFonte)
{
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\"><head><meta charset=\"utf-8\">"
                          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                          "<title>Vexa WMS</title>\n<style>")
           + EstiloGrade()
           + QStringLiteral("</style>\n<style>"
                            "*,::before,::after{box-sizing:border-box}"
                            "html,body{margin:0;height:100%}"
                            "body{background-color:%1;color:%2;font-family:Tahoma,Verdana,Arial,sans-serif;"
                            "overflow-x:hidden}"
                            ".vexa-pagina{display:flex;flex-direction:column;height:100vh;padding:.5rem .75rem}"
                            ".vexa-pagina>*{flex:0 0 auto}"
                            ".vexa-pagina>.row.vexa-livre{flex:1 1 0;min-height:8rem}"
                            ".vexa-livre>[data-altura-livre]{display:flex;flex-direction:column}"
                            "[data-altura-livre]>.vexa-grafico{flex:1 1 0;min-height:0}"
                            ".vexa-grafico{position:relative}"
                            ".vexa-titulo{text-align:center}"
                            "h1,h4,h5{margin:.25rem 0 .5rem;font-weight:500;line-height:1.2}"
                            "h1{font-size:2.25rem}h4{font-size:1.5rem}h5{font-size:1.25rem}"
                            "</style>\n<script>")
                 .arg(corFundo, corFonte)
           + ScriptGraficos() + QStringLiteral("</script>\n</head>\n");
}
} // namespace

QString TWebCharts::HTML() const
{
    if (FModo != TModo::Pagina)
        return FCorpo;
    return Cabecalho(FCorFundoPagina, FCorFontePagina) + QStringLiteral("<body><div class=\"container-fluid vexa-pagina\">") + FCorpo
           + QStringLiteral("</div>\n<script>")
           + QString::fromLatin1(ScriptDesenho).arg(TextoJsonParaPagina(FCorFontePagina))
           + QStringLiteral("</script>\n</body></html>\n");
}

TWebCharts& TWebCharts::WebBrowser(QWebEngineView* navegador)
{
    FNavegador = navegador;
    return *this;
}

void TWebCharts::Generated()
{
    ExigirPagina("Generated");
    if (!FNavegador)
        throw EVexaErro(QStringLiteral("Navegador da página não definido."));
    QWebEnginePage* navegacao = FNavegador->page();
    AcompanharDocumento(navegacao);
    ++FNumeroPagina;
    navegacao->setProperty(PropriedadePagina, FNumeroPagina);
    const QString mostrar = QStringLiteral("vexaMostrar(%1, %2, %3, %4)")
                                .arg(FNumeroPagina)
                                .arg(TextoJsonParaPagina(FCorFundoPagina), TextoJsonParaPagina(FCorFontePagina),
                                     TextoJsonParaPagina(FCorpo));
    if (navegacao->property(PropriedadeDocumento).toBool()) {
        // the document shown draws this page itself
        navegacao->runJavaScript(mostrar);
        return;
    }
    // The page goes to the browser as a file of its own: a page handed over as text stays in
    // the browser's memory for good, and a dashboard that redraws every few seconds would grow
    // without end. The file before the previous one is no longer needed.
    if (!FPasta) {
        FPasta = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vexa-graficos-XXXXXX"));
        if (!FPasta->isValid())
            throw EVexaErro(QStringLiteral("Pasta temporária das páginas de gráficos indisponível: %1")
                                .arg(FPasta->errorString()));
    }
    const auto arquivo = [this](int numero) { return FPasta->filePath(QStringLiteral("pagina%1.html").arg(numero)); };
    QSaveFile pagina(arquivo(FNumeroPagina));
    if (!pagina.open(QIODevice::WriteOnly) || pagina.write(HTML().toUtf8()) < 0 || !pagina.commit())
        throw EVexaErro(QStringLiteral("Página de gráficos não gravada: %1").arg(pagina.errorString()));
    QFile::remove(arquivo(FNumeroPagina - 2));
    if (navegacao->property(PropriedadeReserva).toBool()) {
        // a reserve page about to have its chart document: the page waits for it
        navegacao->setProperty(PropriedadeScriptPendente, mostrar);
        navegacao->setProperty(PropriedadeArquivoPendente, arquivo(FNumeroPagina));
        return;
    }
    CarregarArquivo(navegacao, arquivo(FNumeroPagina));
}

bool TWebCharts::PaginaDesenhada(int esperaMs) const
{
    if (!FNavegador || FNumeroPagina == 0)
        return false;
    return UltimaPaginaDesenhada(FNavegador, esperaMs);
}

bool TWebCharts::UltimaPaginaDesenhada(QWebEngineView* navegador, int esperaMs)
{
    if (!navegador)
        return false;
    const int numero = navegador->page()->property(PropriedadePagina).toInt();
    if (numero == 0)
        return false;
    // The script runs in the document the browser shows now: until the new page has replaced
    // it (a new document, or the same one showing it), it is the previous page.
    const QString script = QStringLiteral("(location.pathname.endsWith(%1) || (!!document.body"
                                          " && document.body.getAttribute('data-pagina') === '%2')) && !!document.body"
                                          " && document.body.getAttribute('data-graficos') === 'prontos'")
                               .arg(TextoJsonParaPagina(QStringLiteral("/pagina%1.html").arg(numero)))
                               .arg(numero);
    const QDeadlineTimer prazo(esperaMs);
    QPointer<QWebEngineView> vivo(navegador);
    for (;;) {
        if (Avaliar(navegador, script, prazo).toBool())
            return true;
        if (prazo.hasExpired() || !vivo)
            return false;
        Pausa(50);
        if (!vivo)
            return false;
    }
}

QPixmap TWebCharts::ImagemDesenhada(int esperaMs) const
{
    const QDeadlineTimer prazo(esperaMs);
    if (!PaginaDesenhada(esperaMs))
        return {};
    // The page may have been drawn while the browser was hidden at another size (a tab behind
    // another): the charts follow the new size a few frames after the browser is shown. The
    // page is settled when its viewport has the widget's size and every chart has its
    // container's width; then the charts in view (where they are, in the page's pixels) must
    // all be painted in the widget's picture.
    const QString script = QStringLiteral(
        "JSON.stringify({largura: innerWidth, altura: innerHeight,"
        " ajustados: Object.values(Chart.instances).every(function (c) {"
        "   var p = c.canvas.parentNode, e = getComputedStyle(p);"
        "   var w = p.clientWidth - parseFloat(e.paddingLeft) - parseFloat(e.paddingRight);"
        "   return Math.abs(c.width - w) <= 1; }),"
        " graficos: Array.from(document.querySelectorAll('canvas'))"
        "   .map(function (c) { return c.getBoundingClientRect(); })"
        "   .filter(function (r) { return r.width > 0 && r.height > 0 && r.right > 0 && r.bottom > 0"
        "     && r.left < innerWidth && r.top < innerHeight; })"
        "   .map(function (r) { return [r.left, r.top, r.width, r.height]; })})");
    for (;;) {
        if (!FNavegador)
            return {};
        const QJsonObject estado =
            QJsonDocument::fromJson(Avaliar(FNavegador, script, prazo).toString().toUtf8()).object();
        const double zoom = FNavegador->zoomFactor();
        const QSize vista = FNavegador->size();
        const bool assentada = estado.value(QStringLiteral("ajustados")).toBool()
            && std::abs(estado.value(QStringLiteral("largura")).toDouble() * zoom - vista.width()) <= 1.5
            && std::abs(estado.value(QStringLiteral("altura")).toDouble() * zoom - vista.height()) <= 1.5;
        if (assentada) {
            const QPixmap imagem = FNavegador->grab();
            const QImage quadro = imagem.toImage();
            const double escala = quadro.devicePixelRatio();
            const QRect inteira = quadro.rect();
            bool pintada = !quadro.isNull() && !Uniforme(quadro, inteira);
            for (const QJsonValue& r : estado.value(QStringLiteral("graficos")).toArray()) {
                if (!pintada)
                    break;
                const QJsonArray a = r.toArray();
                const QRectF g(a[0].toDouble() * zoom * escala, a[1].toDouble() * zoom * escala,
                               a[2].toDouble() * zoom * escala, a[3].toDouble() * zoom * escala);
                pintada = !Uniforme(quadro, g.toAlignedRect().intersected(inteira));
            }
            if (pintada)
                return imagem;
        }
        if (prazo.hasExpired())
            return {};
        Pausa(50);
    }
}

namespace {

// Draws a chart of every kind the pages use on canvases outside the document (the page stays
// empty), so that the chart library's code is compiled and has run once in the renderer.
const char* const ScriptAquecimento = R"(
(function () {
  Chart.defaults.animation = false;
  ['bar', 'line', 'pie', 'doughnut', 'radar', 'polarArea'].forEach(function (tipo) {
    var tela = document.createElement('canvas');
    tela.width = 300;
    tela.height = 150;
    try {
      new Chart(tela, { type: tipo, data: { labels: ['a', 'b'], datasets: [{ label: 'a', data: [1, 2] }] },
                        options: { animation: false, responsive: false } }).destroy();
    } catch (e) {
    }
  });
})();
)";

// One page of the browser kept ready for the next chart window: its renderer process started
// and the chart library compiled there, both in the background. Later pages of the same page
// load into that process, which keeps what it compiled.
class TReservaNavegador : public QObject {
public:
    static TReservaNavegador& Instancia()
    {
        if (!FReserva)
            FReserva = new TReservaNavegador;
        return *FReserva;
    }

    // The reserve page (null when there is none), and the next one started. One still loading
    // its document is handed over too: its renderer process is there already, and the first
    // page given to it waits for the document.
    QWebEnginePage* Tomar()
    {
        QWebEnginePage* pagina = FPagina.data();
        if (pagina)
            pagina->setParent(nullptr);
        FPagina.clear();
        Preparar();
        return pagina;
    }

private:
    void Preparar()
    {
        if (!FPasta) {
            FPasta = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vexa-graficos-XXXXXX"));
            // an empty chart document (no page, none drawn), as a new browser shows an empty page
            const QString pagina = Cabecalho(CorFundoPadrao, CorFontePadrao)
                                   + QStringLiteral("<body data-vazia><div class=\"container-fluid vexa-pagina\"></div>\n<script>")
                                   + QString::fromLatin1(ScriptDesenho).arg(TextoJsonParaPagina(CorFontePadrao))
                                   + QString::fromLatin1(ScriptAquecimento) + QStringLiteral("</script>\n</body></html>\n");
            QSaveFile arquivo(FPasta->filePath(QStringLiteral("reserva.html")));
            if (!FPasta->isValid() || !arquivo.open(QIODevice::WriteOnly) || arquivo.write(pagina.toUtf8()) < 0
                || !arquivo.commit()) {
                FPasta.reset(); // no reserve: windows get new pages as before
                return;
            }
        }
        FPagina = new QWebEnginePage(this);
        AcompanharDocumento(FPagina);
        FPagina->setProperty(PropriedadeReserva, true);
        if (!FLimpezaMarcada) {
            // The application object runs the routines added last first: the reserve goes before
            // the browser's own clean-up, which its first page has just added.
            qAddPostRoutine([] {
                delete FReserva;
                FReserva = nullptr;
                FLimpezaMarcada = false;
            });
            FLimpezaMarcada = true;
        }
        QWebEnginePage* pagina = FPagina.data();
        connect(pagina, &QWebEnginePage::loadFinished, pagina, [pagina](bool ok) { ReservaCarregada(pagina, ok); },
                Qt::SingleShotConnection);
        FPagina->load(QUrl::fromLocalFile(FPasta->filePath(QStringLiteral("reserva.html"))));
    }

    static inline TReservaNavegador* FReserva = nullptr;
    static inline bool FLimpezaMarcada = false;
    QPointer<QWebEnginePage> FPagina;
    std::unique_ptr<QTemporaryDir> FPasta;
};

} // namespace

QWebEngineView* TWebCharts::NovoNavegador(QWidget* pai)
{
    auto* navegador = new QWebEngineView(pai);
    if (QWebEnginePage* pagina = TReservaNavegador::Instancia().Tomar()) {
        pagina->setParent(navegador);
        navegador->setPage(pagina);
    }
    return navegador;
}

QJsonObject TWebCharts::ConfiguracaoGrafico(const TGrafico& grafico)
{
    QJsonArray rotulos;
    if (!grafico.Series.isEmpty()) {
        const DataPacket& primeira = grafico.Series.first().DataSet;
        const int colRotulo = primeira.IndiceCampoObrigatorio(QStringLiteral("Label"));
        for (int linha = 0; linha < primeira.RecordCount(); ++linha)
            rotulos.append(primeira.Texto(linha, colRotulo));
    }
    QJsonArray series;
    for (const TSerieGrafico& serie : grafico.Series)
        series.append(Serie(serie, grafico.ChartType, static_cast<int>(rotulos.size())));

    QJsonObject opcoes;
    opcoes[QStringLiteral("animation")] = false;
    opcoes[QStringLiteral("responsive")] = true;
    opcoes[QStringLiteral("locale")] = QStringLiteral("pt-BR"); // axis numbers as "2.500"
    if (grafico.Heigth > 0) {
        opcoes[QStringLiteral("maintainAspectRatio")] = true;
        opcoes[QStringLiteral("aspectRatio")] = 300.0 / grafico.Heigth;
    } else {
        opcoes[QStringLiteral("maintainAspectRatio")] = false;
    }
    if (grafico.ChartType == TTypeChart::horizontalBar)
        opcoes[QStringLiteral("indexAxis")] = QStringLiteral("y");
    // Counts (every value whole) get whole-number ticks: no "2,5 volumes" on the axis.
    const bool cartesiano = grafico.ChartType == TTypeChart::bar || grafico.ChartType == TTypeChart::horizontalBar
                            || grafico.ChartType == TTypeChart::line;
    bool inteiros = true;
    for (const QJsonValue& serie : series)
        for (const QJsonValue& v : serie.toObject()[QStringLiteral("data")].toArray())
            inteiros = inteiros && v.toDouble() == std::floor(v.toDouble());
    const bool deitado = grafico.ChartType == TTypeChart::horizontalBar;
    QJsonObject escalas;
    if (cartesiano && inteiros)
        escalas[deitado ? QStringLiteral("x") : QStringLiteral("y")] =
            QJsonObject{{QStringLiteral("ticks"), QJsonObject{{QStringLiteral("precision"), 0}}}};
    if (cartesiano && rotulos.size() > AmostraRotulos)
        escalas[deitado ? QStringLiteral("y") : QStringLiteral("x")] =
            QJsonObject{{QStringLiteral("ticks"), QJsonObject{{QStringLiteral("sampleSize"), AmostraRotulos}}}};
    if (!escalas.isEmpty())
        opcoes[QStringLiteral("scales")] = escalas;

    QJsonObject dados;
    dados[QStringLiteral("labels")] = rotulos;
    dados[QStringLiteral("datasets")] = series;

    QJsonObject configuracao;
    configuracao[QStringLiteral("type")] = NomeTipo(grafico.ChartType);
    configuracao[QStringLiteral("data")] = dados;
    configuracao[QStringLiteral("options")] = opcoes;
    return configuracao;
}

double TWebCharts::LerValor(const QString& texto)
{
    const qsizetype separador = std::max(texto.lastIndexOf(QLatin1Char('.')), texto.lastIndexOf(QLatin1Char(',')));
    QString numero;
    bool negativo = false;
    bool temDigito = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            numero += c;
            temDigito = true;
        } else if (i == separador) {
            numero += QLatin1Char('.');
        } else if (c == QLatin1Char('-') && !temDigito) {
            negativo = true;
        }
    }
    if (!temDigito)
        return 0.0;
    const double valor = numero.toDouble();
    return negativo ? -valor : valor;
}

QString TWebCharts::CorCss(const QString& rgb)
{
    const QStringList partes = rgb.split(QLatin1Char(','));
    if (partes.size() != 3)
        return {};
    int componentes[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        componentes[i] = partes[i].trimmed().toInt(&ok);
        if (!ok || componentes[i] < 0 || componentes[i] > 255)
            return {};
    }
    return QStringLiteral("rgb(%1, %2, %3)").arg(componentes[0]).arg(componentes[1]).arg(componentes[2]);
}
