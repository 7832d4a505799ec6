/*
 * Builds the annual receiving dashboard as one dark chart page in an embedded browser. When the
 * window is created, Carregar runs five queries into the source datasets. CriarDadosGrafico then
 * turns their rows into five chart datasets: two thirteen-month series and three per-sector lists.
 * GerarGraficos renders each chart as an HTML fragment and assembles them into one page. A global
 * pointer refers to the open window only while it is open.
 */
#include "dashboards/TFrmDashBoardEntrada.h"

#include "dashboards/uDataSetGrafico.h"
#include "dashboards/uJanelaPainel.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/text/TRelogio.h"
#include "foundation/text/uFuncoes.h"
#include "model/receiving/TEntrada.h"
#include "model/shipping/TSaida.h"
#include "shell/TCatalogoJanelas.h"
#include "shell/TGuardaComando.h"

#include <QVBoxLayout>
#include <QWebEngineView>

// Set in FormCreate; cleared by FormClose or the destructor, but only while it still points at
// that same window.
TFrmDashBoardEntrada* FrmDashBoardEntrada = nullptr;

namespace {

// Registered during static initialisation, so the catalogue can create this window by its class
// name through TfrmPadrao::Criar.
[[maybe_unused]] const bool registrado = TCatalogoJanelas::Registrar(
    QStringLiteral("TFrmDashBoardEntrada"), [](TSessao& s) { return TfrmPadrao::Criar<TFrmDashBoardEntrada>(s); });

// The base colour that VariarCor varies against the dark page background for each sector's bar.
const QColor clNavy(0, 0, 128);

// One point per source row: the sector's name and the quantity, in a varied dark blue.
void PorSetor(TClientDataSet& fonte, const QString& campo, TClientDataSet& destino)
{
    // Clears the chart dataset before adding points, so a reload never adds to the previous
    // points.
    RecriarDataSetGrafico(destino);
    // Starts from First whatever the cursor position, and leaves the source at Eof; an empty
    // source gives an empty chart.
    for (fonte.First(); !fonte.Eof(); fonte.Next())
        AdicionarPontoGrafico(destino, fonte.FieldByName(QStringLiteral("NmEnderecoSetor")).AsString(),
                              fonte.FieldByName(campo).AsString(), VariarCor(clNavy, FundoPaginaEscura));
}

TGrafico BarrasMes(const QString& nome, const QString& legenda, const TClientDataSet* dados)
{
    // A bar chart with a single series. The 4 lets the three month charts share one row, where the
    // thirteen-month chart alone takes 12. The 180 is its height.
    return {TTypeChart::bar, nome, 4, 180, {{legenda, dados->Data()}}};
}

} // namespace

// The browser fills the whole window without margins. Five source datasets hold query results and
// five chart datasets hold the points drawn; all ten are children of the window.
TFrmDashBoardEntrada::TFrmDashBoardEntrada(TSessao& sessao, QWidget* parent) : TfrmPadrao(sessao, parent)
{
    setObjectName(QStringLiteral("FrmDashBoardEntrada"));
    setWindowTitle(QStringLiteral("DashBoard Entrada Anual"));
    resize(1200, 720);
    WebBrowser1 = TWebCharts::NovoNavegador(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setContextMenuPolicy(Qt::NoContextMenu);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(WebBrowser1);

    auto tabela = [this](const char* nome) {
        auto* t = new TClientDataSet(this);
        t->setObjectName(QString::fromLatin1(nome));
        return t;
    };
    CdsDhsEntradaAnual = tabela("CdsDhsEntradaAnual");
    CdsDhsSaidaAnual = tabela("CdsDhsSaidaAnual");
    CdsDshEntraMesSetor = tabela("CdsDshEntraMesSetor");
    CdsDhsDevolucaoMesSetor = tabela("CdsDhsDevolucaoMesSetor");
    CdsDshSegregadoMesSetor = tabela("CdsDshSegregadoMesSetor");
    CdsGraphEntradaAnual = tabela("CdsGraphEntradaAnual");
    CdsGraphSaidaAnual = tabela("CdsGraphSaidaAnual");
    CdsGraphEntraMesSetor = tabela("CdsGraphEntraMesSetor");
    CdsGraphDevolucaoMesSetor = tabela("CdsGraphDevolucaoMesSetor");
    CdsGraphSegregadoMesSetor = tabela("CdsGraphSegregadoMesSetor");
}

TFrmDashBoardEntrada::~TFrmDashBoardEntrada()
{
    // Another window may have taken the pointer since, so it is cleared only while it still names
    // this one.
    if (FrmDashBoardEntrada == this)
        FrmDashBoardEntrada = nullptr;
}

void TFrmDashBoardEntrada::FormCreate()
{
    TfrmPadrao::FormCreate();
    // The base FormCreate runs first; the pointer is published before loading, so it is set even
    // when loading fails.
    FrmDashBoardEntrada = this;
    // A failure reaches the error box; the window stays open without a page.
    TGuardaComando::Executar([this] { Carregar(); });
}

bool TFrmDashBoardEntrada::FormClose()
{
    // When the base refuses to close, the window and the pointer stay as they are.
    if (!TfrmPadrao::FormClose())
        return false;
    if (FrmDashBoardEntrada == this)
        FrmDashBoardEntrada = nullptr;
    return true;
}

void TFrmDashBoardEntrada::showEvent(QShowEvent* evento)
{
    TfrmPadrao::showEvent(evento);
    // Runs on every show, so the window refills the main area each time it reappears.
    PreencherAreaPrincipal(this);
}

void TFrmDashBoardEntrada::Carregar()
{
    MostrarAguarde();
    // Its destructor closes the wait window on every exit, including when a query throws and the
    // error travels on to TGuardaComando.
    struct TFechar {
        TFrmDashBoardEntrada* j;
        ~TFechar() { j->FecharAguarde(); }
    } fechar{this};
    // Year and month come from TRelogio and are kept in FAno and FMes, which the series and the
    // titles use later.
    const QDate hoje = TRelogio::Agora().date();
    FAno = hoje.year();
    FMes = hoje.month();
    const QDateTime semData;
    // All five queries run before anything is built; if one fails, CriarDadosGrafico never runs
    // and no page is generated.
    CdsDhsEntradaAnual->Data(TEntrada::DhsEntradaAnual(0, semData, semData, QString(), FAno, FMes));
    CdsDshEntraMesSetor->Data(TEntrada::DhsEntradaMesSetor(0, semData, semData, QString(), FAno, FMes));
    CdsDhsSaidaAnual->Data(TSaida::DhsSaidaAnual(FAno, FMes));
    CdsDhsDevolucaoMesSetor->Data(TEntrada::DhsDevolucaoMesSetor(0, semData, semData, QString(), FAno, FMes));
    CdsDshSegregadoMesSetor->Data(TEntrada::DhsSegregadoMesSetor(0, semData, semData, QString(), FAno, FMes));
    CriarDadosGrafico();
}

void TFrmDashBoardEntrada::SerieTrezeMeses(TClientDataSet& pFonte, const QString& pCampo, int pAno, int pMes,
                                           const QString& pRGB, TClientDataSet& pDestino)
{
    RecriarDataSetGrafico(pDestino);
    pFonte.First();
    // Day 1 keeps addMonths from clamping a day. For pAno 2024 and pMes 3, the labels run from
    // 03/2023 to 03/2024.
    const QDate primeiro(pAno - 1, pMes, 1);
    for (int i = 0; i < 13; ++i) {
        const QDate mes = primeiro.addMonths(i);
        const QString rotulo = mes.toString(QStringLiteral("MM/yyyy"));
        // The cursor moves only when a row matches the month, so source and months advance
        // together. An empty source is at Eof from the start, and all thirteen points are "0".
        if (!pFonte.Eof() && pFonte.FieldByName(QStringLiteral("MesBase")).AsInteger() == mes.month()
            && pFonte.FieldByName(QStringLiteral("AnoBase")).AsInteger() == mes.year()) {
            AdicionarPontoGrafico(pDestino, rotulo, pFonte.FieldByName(pCampo).AsString(), pRGB);
            pFonte.Next();
        } else {
            // A month with no row still gets a point, so the series always has exactly thirteen
            // labels.
            AdicionarPontoGrafico(pDestino, rotulo, QStringLiteral("0"), pRGB);
        }
    }
}

void TFrmDashBoardEntrada::CriarDadosGrafico()
{
    // Entries are drawn in green ("0, 128, 0") and shipments in red ("255, 0, 0").
    SerieTrezeMeses(*CdsDhsEntradaAnual, QStringLiteral("QtEntrada"), FAno, FMes, QStringLiteral("0, 128, 0"),
                    *CdsGraphEntradaAnual);
    SerieTrezeMeses(*CdsDhsSaidaAnual, QStringLiteral("QtAtendida"), FAno, FMes, QStringLiteral("255, 0, 0"),
                    *CdsGraphSaidaAnual);
    PorSetor(*CdsDshEntraMesSetor, QStringLiteral("QtEntrada"), *CdsGraphEntraMesSetor);
    PorSetor(*CdsDhsDevolucaoMesSetor, QStringLiteral("QtDevolvida"), *CdsGraphDevolucaoMesSetor);
    PorSetor(*CdsDshSegregadoMesSetor, QStringLiteral("QtSegregada"), *CdsGraphSegregadoMesSetor);
    GerarGraficos();
}

void TFrmDashBoardEntrada::GerarGraficos()
{
    // For example, "NomeMes(FMes)/2024", the prefix of all three month-chart titles.
    const QString referencia = NomeMes(FMes) + QLatin1Char('/') + QString::number(FAno);
    // Each ContinuosProject…HTML() call gives one chart's fragment; NewProject below assembles the
    // fragments into the page.
    const QString segregado =
        WebCharts1.ContinuosProject()
            .Charts(BarrasMes(QStringLiteral("Segregado"), referencia + QStringLiteral(" - Segregados"), CdsGraphSegregadoMesSetor))
            .HTML();
    const QString devolucao = WebCharts1.ContinuosProject()
                                  .Charts(BarrasMes(QStringLiteral("DevolucaoMensal"), referencia + QStringLiteral(" - Devoluções"),
                                                    CdsGraphDevolucaoMesSetor))
                                  .HTML();
    const QString entradaMes =
        WebCharts1.ContinuosProject()
            .Charts(BarrasMes(QStringLiteral("EntradaMensal"), referencia + QStringLiteral(" - Entradas"), CdsGraphEntraMesSetor))
            .HTML();
    // Shipments are drawn as an unfilled red line over the entry bars, in the same 12-wide,
    // 80-high chart.
    TSerieGrafico saidas{QStringLiteral("Ressuprimentos"), CdsGraphSaidaAnual->Data()};
    saidas.Types = QStringLiteral("line");
    saidas.Fill = false;
    saidas.BorderWidth = 2;
    saidas.BorderColor = QStringLiteral("255, 0, 0");
    const QString entrada =
        WebCharts1.ContinuosProject()
            .Charts({TTypeChart::bar, QStringLiteral("Entrada"), 12, 80,
                     {saidas, {QStringLiteral("Entradas"), CdsGraphEntradaAnual->Data()}}})
            .HTML();
    // The colours are set before NewProject so the assembled page uses them. The top row holds the
    // annual chart alone, and the second row holds the three month charts.
    WebCharts1.SetBackgroundColor(FundoPaginaEscura.name());
    WebCharts1.SetFontColor(TextoPaginaEscura.name());
    WebCharts1.NewProject()
        .Title(TTitulo::H1, QStringLiteral("Acompanhamento Anual das Entradas"))
        .Rows({entrada})
        .Rows({entradaMes, devolucao, segregado})
        .WebBrowser(WebBrowser1)
        .Generated();
}
