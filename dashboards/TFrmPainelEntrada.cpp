/*
 * Shows the month's receiving of goods as a grid of received and checked invoices, volumes and
 * units per day, with a daily efficiency row and month averages, above a web page of charts. Ler
 * fetches three reports through TEntrada: the day rows, the daily chart rows and the year's
 * monthly chart rows. Mostrar clears the panel, loads them into datasets, builds the chart series
 * and fills the grid. PreencherPainel stops Timer1 while it writes and starts it again at the end.
 * Each tick redraws the grid from the report already loaded, never reading the database itself.
 */
#include "dashboards/TFrmPainelEntrada.h"

#include "dashboards/uDataSetGrafico.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/text/TFormatoExibicao.h"
#include "foundation/data/TPrazoAtualizacao.h"
#include "foundation/text/uFuncoes.h"
#include "model/receiving/TEntrada.h"
#include "shell/TCatalogoJanelas.h"
#include "shell/TGuardaComando.h"

#include <QTableWidget>
#include <QTimer>
#include <QWebEngineView>

#include <cmath>

// Names the open panel and is null when there is none; the constructor sets it, and FormClose and
// the destructor clear it.
TFrmPainelEntrada* FrmPainelEntrada = nullptr;

namespace {
// What a timed refresh gives each statement.
constexpr int PrazoBancoMs = 10000;

// Registers a factory under the class name during static initialisation; only that side effect
// matters, hence [[maybe_unused]].
[[maybe_unused]] const bool registrado = TCatalogoJanelas::Registrar(
    QStringLiteral("TFrmPainelEntrada"), [](TSessao& s) { return TfrmPadrao::Criar<TFrmPainelEntrada>(s); });

// Grid rows
constexpr int LinhaNotas = 2;       // received invoices; 3 checked
constexpr int LinhaVolumes = 4;     // received volumes; 5 checked
constexpr int LinhaUnidades = 6;    // received units; 7 checked
constexpr int LinhaEficiencia = 8;

// Given with every point of every chart series, daily and monthly alike.
const QString CorPonto = QStringLiteral("227,233,235");

} // namespace

// The seven row labels pair received and checked for invoices, volumes and units, then the
// efficiency row that LinhaEficiencia addresses.
TFrmPainelEntrada::TFrmPainelEntrada(TSessao& sessao, QWidget*)
    : TFrmPainelMensal(sessao, QStringLiteral("PAINEL VEXA - VISÃO RECEBIMENTO DE MERCADORIAS"),
                       {{1, 3, QStringLiteral("\r\rNotas")}, {4, 5, QStringLiteral("\r\rVolumes")},
                        {6, -1, QStringLiteral("\r\rUnidades")}},
                       {QStringLiteral("Recebido"), QStringLiteral("Conferido"), QStringLiteral("Recebido"),
                        QStringLiteral("Conferido"), QStringLiteral("Recebido"), QStringLiteral("Conferido"),
                        QStringLiteral("Eficiência")},
                       227, 30000)
{
    setObjectName(QStringLiteral("FrmPainelEntrada"));
    setWindowTitle(QStringLiteral("Painel Recebimento"));
    FrmPainelEntrada = this;

    WebBrowser1 = TWebCharts::NovoNavegador(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setContextMenuPolicy(Qt::NoContextMenu);
    WebBrowser1->setFocusPolicy(Qt::NoFocus);

    auto tabela = [this](const char* nome) {
        auto* t = new TClientDataSet(this);
        t->setObjectName(QString::fromLatin1(nome));
        return t;
    };
    cdsRelatorio = tabela("cdsRelatorio");
    CdsDataGraph = tabela("CdsDataGraph");
    cdsDataGraphMensal = tabela("cdsDataGraphMensal");
    CdsMeta = tabela("CdsMeta");
    CdsAceitavel = tabela("CdsAceitavel");
    cdsEficiencia = tabela("cdsEficiencia");
    CdsUnid = tabela("CdsUnid");
    CdsUnidConf = tabela("CdsUnidConf");
    CdsMetaMensal = tabela("CdsMetaMensal");
    CdsAceitavelMensal = tabela("CdsAceitavelMensal");
    CdsEficienciaMensal = tabela("CdsEficienciaMensal");

    // Timer1 is stopped and restarted by PreencherPainel, not by the handler.
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

TFrmPainelEntrada::~TFrmPainelEntrada()
{
    // Cleared only when it still names this window, so a newer panel's pointer is left alone.
    if (FrmPainelEntrada == this)
        FrmPainelEntrada = nullptr;
}

bool TFrmPainelEntrada::FormClose()
{
    // When the base refuses to close, false is passed on and the pointer is kept.
    if (!TFrmPainelMensal::FormClose())
        return false;
    if (FrmPainelEntrada == this)
        FrmPainelEntrada = nullptr;
    return true;
}

void TFrmPainelEntrada::resizeEvent(QResizeEvent* evento)
{
    // the grid across the top (with margins), the chart page below it
    AdvStringGrid1->setGeometry(4, 4, width() - 8, AdvStringGrid1->height());
    // The chart page starts 5 px under the grid and ends 4 px above the bottom: a 600 px high
    // window with the grid's bottom at 150 gives y 155 and height 441, the last pixel row being
    // 595.
    WebBrowser1->setGeometry(4, AdvStringGrid1->geometry().bottom() + 5, width() - 8,
                             height() - AdvStringGrid1->geometry().bottom() - 9);
    TFrmPainelMensal::resizeEvent(evento);
}

double TFrmPainelEntrada::EficienciaDia(qint64 qtUnidadesConferidas, qint64 qtUnidades)
{
    // Zero or negative received units give 0 instead of a division.
    if (qtUnidades < 1)
        return 0;
    // A percentage rounded to two decimals: 2 checked of 3 received gives 66.666…, times 100 is
    // 6666.67, rounded to 6667, divided by 100 is 66.67.
    return std::round(static_cast<double>(qtUnidadesConferidas) * 100.0 / static_cast<double>(qtUnidades) * 100.0) / 100.0;
}

void TFrmPainelEntrada::LimparPainel()
{
    TFrmPainelMensal::LimparPainel();
    cdsRelatorio->Close();
}

void TFrmPainelEntrada::Pesquisar() { PesquisarMes(); }

void TFrmPainelEntrada::Ler()
{
    // The same month and year feed the day grid and the daily chart; the monthly chart covers the
    // whole year.
    FDias = TEntrada::RelatorioEficienciaDiario(Mes(), Ano(), -1);
    FGraficoDias = TEntrada::RelatorioEficienciaDiario(Mes(), Ano(), 1);
    FGraficoMeses = TEntrada::RelatorioEficienciaMensal(Ano(), 2);
}

void TFrmPainelEntrada::Mostrar()
{
    // a day that left the rows must not keep the figures it had
    const bool timer = Timer1->isActive();
    TFrmPainelMensal::LimparPainel();
    if (timer)
        Timer1->start();
    cdsRelatorio->Close();
    // The day report is loaded before the charts and the grid, because PreencherPainel reads
    // cdsRelatorio and returns early when it is not open.
    cdsRelatorio->Data(FDias);
    CarregarDados();
    PreencherPainel();
}

void TFrmPainelEntrada::CarregarDados()
{
    CdsDataGraph->Close();
    CdsDataGraph->Data(FGraficoDias);
    cdsDataGraphMensal->Close();
    cdsDataGraphMensal->Data(FGraficoMeses);
    CriarDadosGrafico();
    PreencherDadosGrafico();
    GerarGraficos();
}

void TFrmPainelEntrada::CriarDadosGrafico()
{
    // All eight series datasets are rebuilt before each fill, so points from an earlier month
    // never accumulate.
    for (TClientDataSet* t : {CdsMeta, CdsAceitavel, cdsEficiencia, CdsUnid, CdsUnidConf, CdsMetaMensal,
                              CdsAceitavelMensal, CdsEficienciaMensal})
        RecriarDataSetGrafico(*t, 50);
}

void TFrmPainelEntrada::PreencherDadosGrafico()
{
    const QList<QPair<TClientDataSet*, const char*>> diarios = {{CdsMeta, "VlMeta"},
                                                                {CdsAceitavel, "VlAceitavel"},
                                                                {cdsEficiencia, "Eficiencia"},
                                                                {CdsUnid, "QtUnid"},
                                                                {CdsUnidConf, "QtUnidConf"}};
    // Each daily chart row adds one point, labelled by its Label field, to each of the five daily
    // series.
    for (CdsDataGraph->First(); !CdsDataGraph->Eof(); CdsDataGraph->Next()) {
        const QString rotulo = CdsDataGraph->FieldByName(QStringLiteral("Label")).AsString();
        for (const auto& [tabela, campo] : diarios)
            AdicionarPontoGrafico(*tabela, rotulo, CdsDataGraph->FieldByName(QString::fromLatin1(campo)).AsString(),
                                  CorPonto);
    }
    const QList<QPair<TClientDataSet*, const char*>> mensais = {
        {CdsMetaMensal, "VlMeta"}, {CdsAceitavelMensal, "VlAceitavel"}, {CdsEficienciaMensal, "Eficiencia"}};
    for (cdsDataGraphMensal->First(); !cdsDataGraphMensal->Eof(); cdsDataGraphMensal->Next()) {
        // Monthly points are labelled with the month's name built from the integer in Data.
        const QString mes = NomeMes(cdsDataGraphMensal->FieldByName(QStringLiteral("Data")).AsInteger(), true);
        for (const auto& [tabela, campo] : mensais)
            AdicionarPontoGrafico(*tabela, mes,
                                  cdsDataGraphMensal->FieldByName(QString::fromLatin1(campo)).AsString(), CorPonto);
    }
}

void TFrmPainelEntrada::GerarGraficos()
{
    // the efficiency charts: goal and acceptable level as lines, the efficiency filled
    auto serie = [](const QString& legenda, TClientDataSet* dados, const QString& cor, bool preenchida) {
        TSerieGrafico s;
        s.textLabel = legenda;
        s.DataSet = dados->Data();
        s.BackgroundColor = cor;
        s.BorderColor = cor;
        s.Fill = preenchida;
        return s;
    };
    auto eficiencia = [&](TClientDataSet* meta, TClientDataSet* aceitavel, TClientDataSet* valor) {
        return QList<TSerieGrafico>{serie(QStringLiteral("Meta"), meta, QStringLiteral("0, 100, 0"), false),
                                    serie(QStringLiteral("Aceitável"), aceitavel, QStringLiteral("255, 255, 0"), false),
                                    serie(QStringLiteral("Eficiência"), valor, QStringLiteral("192,192,192"), true)};
    };

    // The three rows share the height under the grid (free height) rather than keep the shapes
    // of 300 by 50, 45 and 60: kept, they were taller than the display (a scroll bar, the month
    // labels cut off at the bottom).
    TGrafico diario;
    diario.ChartType = TTypeChart::line;
    diario.ColSpan = 12;
    diario.Heigth = 0;
    diario.Name = QStringLiteral("Eficiência. ") + NomeMes(Mes()) + QLatin1Char('/') + QString::number(Ano());
    diario.Series = eficiencia(CdsMeta, CdsAceitavel, cdsEficiencia);

    TGrafico unidades;
    unidades.ChartType = TTypeChart::bar;
    unidades.ColSpan = 12;
    unidades.Heigth = 0;
    unidades.Name = QStringLiteral("Unidades");
    TSerieGrafico recebidas;
    recebidas.textLabel = QStringLiteral("Unidades");
    recebidas.DataSet = CdsUnid->Data();
    recebidas.BackgroundColor = QStringLiteral("47, 79, 79");
    TSerieGrafico conferidas;
    conferidas.textLabel = QStringLiteral("Unidades - Conferidas");
    conferidas.DataSet = CdsUnidConf->Data();
    conferidas.BackgroundColor = QStringLiteral("0, 100, 0");
    unidades.Series = {recebidas, conferidas};

    TGrafico mensal;
    mensal.ChartType = TTypeChart::line;
    mensal.ColSpan = 8;
    mensal.Heigth = 0;
    mensal.Name = QStringLiteral("Eficiência Mensal - ") + QString::number(Ano());
    mensal.Series = eficiencia(CdsMetaMensal, CdsAceitavelMensal, CdsEficienciaMensal);

    // The units and monthly charts are rendered to fragments first, so the new project can place
    // them as rows under the daily chart.
    const QString fragUnidades = WebCharts1.ContinuosProject().Charts(unidades).HTML();
    const QString fragMensal = WebCharts1.ContinuosProject().Charts(mensal).HTML();
    // Layout: the daily chart, then a row holding the units chart, then a row with an empty first
    // cell and the monthly chart.
    WebCharts1.NewProject().Charts(diario).Rows({fragUnidades}).Rows({QString(), fragMensal});
    WebCharts1.WebBrowser(WebBrowser1).Generated();
}

void TFrmPainelEntrada::PreencherPainel()
{
    Timer1->stop();
    // With no open report it returns before the restart at the end, leaving the timer stopped
    // until a later fill succeeds.
    if (!cdsRelatorio->Active())
        return;
    double meta = 0, aceitavel = 0;
    const char* campos[] = {"QtNotas", "QtNotasConferidas", "QtCaixa", "QtCaixaConferidas", "QtUnidades",
                            "qtUnidadesConferidas"};
    for (cdsRelatorio->First(); !cdsRelatorio->Eof(); cdsRelatorio->Next()) {
        const int dia = cdsRelatorio->FieldByName(QStringLiteral("Data")).AsInteger();
        for (int i = 0; i < 6; ++i)
            EscreverQuantidade(LinhaNotas + i, dia, cdsRelatorio->FieldByName(QString::fromLatin1(campos[i])).AsLargeInt());
        // Goal and acceptable level are overwritten on each row, so the month's efficiency is
        // judged against the last day's values.
        meta = cdsRelatorio->FieldByName(QStringLiteral("vlMeta")).AsFloat();
        aceitavel = cdsRelatorio->FieldByName(QStringLiteral("vlAceitavel")).AsFloat();
        const qint64 recebidas = cdsRelatorio->FieldByName(QStringLiteral("QtUnidades")).AsLargeInt();
        const double eficiencia =
            EficienciaDia(cdsRelatorio->FieldByName(QStringLiteral("qtUnidadesConferidas")).AsLargeInt(), recebidas);
        // a day with nothing received (the days still to come) has no efficiency to show
        EscreverEficienciaDia(LinhaEficiencia, dia, static_cast<double>(recebidas), eficiencia,
                              TFormatoExibicao::FloatToStr(eficiencia) + QLatin1Char('%'), meta, aceitavel);
    }
    // The vector is indexed from LinhaNotas, so index 4 is row 6 (received units) and index 5 is
    // row 7 (checked units).
    const QVector<double> medias = EscreverMedias(LinhaNotas, LinhaEficiencia);
    const double recebidas = medias[LinhaUnidades - LinhaNotas];
    const double conferidas = medias[LinhaUnidades + 1 - LinhaNotas];
    // Month efficiency is checked over received averages: 380 checked against 400 received gives
    // 95; no units received gives 0.
    EscreverEficienciaMes(LinhaEficiencia, recebidas == 0 ? 0 : conferidas * 100 / recebidas, recebidas, meta, aceitavel);
    Timer1->start();
}

void TFrmPainelEntrada::Timer1Timer()
{
    TGuardaComando::ExecutarRegistrando([this] {
        // the timed redraw reads nothing; it runs under the timed refreshes' deadline all the
        // same, so nothing it may come to call can hold the wall screen
        const TPrazoAtualizacao prazo(this, PrazoBancoMs);
        // A tick that arrives while FAtualizando is set draws nothing; the timer is left running,
        // so the next tick tries again.
        if (!FAtualizando)
            PreencherPainel();
    });
}
