/*
 * Monthly production panel: Ler reads three per-day packets for Mes() and Ano() through TSaida,
 * and Mostrar loads them into the three datasets and calls PreencherPainelProducao. That method
 * writes the grid rows, derives each day's and the month's efficiency from the numbers just
 * written, then calls PreencherGraficos. PreencherGraficos refills chart series and axes that
 * MontarGraficos built once in the constructor. Timer1 is single-shot and is restarted by scope
 * guards when Pesquisar or AtualizarPorTempo ends, so each wait counts from the end of a load.
 * FAtualizando keeps timed refreshes from overlapping, and a double-click on a chart caption
 * toggles that chart between its normal size and the whole space below the grid.
 */
#include "dashboards/TFrmPainelProducao.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/text/TFormatoExibicao.h"
#include "foundation/data/TPrazoAtualizacao.h"
#include "model/shipping/TSaida.h"
#include "shell/TCatalogoJanelas.h"
#include "shell/TGuardaComando.h"
#include "shell/uCores.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QGraphicsLayout>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QTableWidget>
#include <QTimer>
#include <QValueAxis>

#include <cmath>
#include <map>

// The live panel: set in the constructor, and cleared by the destructor or FormClose only while it
// still points to that instance.
TFrmPainelProducao* FrmPainelProducao = nullptr;

namespace {
// What a timed refresh gives each statement (the interval is a minute).
constexpr int PrazoBancoMs = 10000;

// Runs during static initialisation; the catalog maps the class name to a factory that builds the
// form for a session through TfrmPadrao::Criar.
[[maybe_unused]] const bool registrado = TCatalogoJanelas::Registrar(
    QStringLiteral("TFrmPainelProducao"), [](TSessao& s) { return TfrmPadrao::Criar<TFrmPainelProducao>(s); });

// Grid rows
constexpr int LinhaPedido = 2;
// Each row from LinhaPedido (2) to LinhaEficiencia (12) takes, in order, one of the eleven row
// titles passed to the base in the constructor. Rows 2 to 4 are orders, 5 to 8 are volumes and 9
// to 12 are units.
constexpr int LinhaPedidoCanc = 3;
constexpr int LinhaPedidoProd = 4;
constexpr int LinhaGerados = 5;
constexpr int LinhaExtra = 6;
constexpr int LinhaCancelados = 7;
constexpr int LinhaTotalVolumes = 8;
// PreencherPainelProducao indexes EscreverMedias' result by row minus LinhaPedido, so LinhaDemanda
// (9) is index 7 and LinhaProduzido (11) is index 9.
constexpr int LinhaDemanda = 9;
constexpr int LinhaExclusoes = 10;
constexpr int LinhaProduzido = 11;
constexpr int LinhaEficiencia = 12;

// Blue marks the goal line and the demanded bars; green marks the efficiency line and the produced
// bars.
const QColor clBlue(0, 0, 255);
const QColor clGreen(0, 128, 0);

// The figures of the efficiency chart, in the order of its legend.
struct TFigura {
    QString Nome;
    QColor Cor;
};
// Index 0 is the goal and 1 the efficiency. MontarGraficos and PreencherGraficos loop f over these
// two, and only f == 1 skips days without demand.
const TFigura Figuras[2] = {{QStringLiteral("Meta"), clBlue}, {QStringLiteral("Eficiência"), clGreen}};

// The caption label drawn over a chart. adjustSize fixes its width now, because
// PosicionarControles centres it by width(), and the constructor installs the event filter that
// turns its double-click into Panel1DblClick.
QLabel* Legenda(QWidget* pai, const char* nome, const QString& texto)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setToolTip(QStringLiteral("Duplo click para ampliar o gráfico"));
    l->setStyleSheet(QStringLiteral("QLabel { background: #7f9db9; color: black; font: bold 12px 'Tahoma';"
                                    " padding: 2px 12px; border: 1px solid #5a6e82; }"));
    l->adjustSize();
    return l;
}

// A chart view with antialiasing and the legend on top. Animation is off, so each refresh shows
// the new values at once.
QChartView* Grafico(QWidget* pai, const char* nome)
{
    auto* v = new QChartView(pai);
    v->setObjectName(QString::fromLatin1(nome));
    v->setRenderHint(QPainter::Antialiasing);
    v->chart()->legend()->setAlignment(Qt::AlignTop);
    v->chart()->setMargins(QMargins(4, 22, 4, 0)); // room for the caption
    v->chart()->setBackgroundRoundness(0);
    v->chart()->layout()->setContentsMargins(0, 0, 0, 0);
    v->chart()->setAnimationOptions(QChart::NoAnimation);
    return v;
}

// The day categories of an axis: 1 to dias, set only when the month's length changes (the
// axis redraws its labels on every change).
void DefinirDias(QBarCategoryAxis* eixo, int dias)
{
    // A 31-day month followed by another 31-day month keeps the categories; a 30-day month
    // rebuilds them as "1" to "30".
    if (eixo->count() == dias)
        return;
    QStringList categorias;
    for (int d = 1; d <= dias; ++d)
        categorias << QString::number(d);
    eixo->setCategories(categorias);
}

// The values of a bar set, replaced in place (the bars are kept while their number holds).
void DefinirValores(QBarSet* conjunto, const QList<qreal>& valores)
{
    // When the count changes, every bar is removed and the new values are appended. Otherwise only
    // values that differ are replaced, so a refresh with unchanged data touches nothing.
    if (conjunto->count() != valores.size()) {
        conjunto->remove(0, conjunto->count());
        conjunto->append(valores);
        return;
    }
    for (int i = 0; i < valores.size(); ++i)
        if (conjunto->at(i) != valores[i])
            conjunto->replace(i, valores[i]);
}

} // namespace

// The base takes the title, three row groups, one title per grid row 2 to 12 and two numbers. The
// datasets and both chart views must exist before MontarGraficos, which works on their charts.
TFrmPainelProducao::TFrmPainelProducao(TSessao& sessao, QWidget*)
    : TFrmPainelMensal(sessao, QStringLiteral("PAINEL VEXA - PAINEL DE PRODUÇÃO DIÁRIA"),
                       {{1, 4, QStringLiteral("\r\rPEDIDOS")}, {5, 8, QStringLiteral("\r\rVolumes")},
                        {9, -1, QStringLiteral("\r\rUnidades")}},
                       {QStringLiteral("Demanda"), QStringLiteral("Cancelado"), QStringLiteral("Produzido"),
                        QStringLiteral("Gerados"), QStringLiteral("Extra"), QStringLiteral("Cancelado"),
                        QStringLiteral("Tot.Vol.Dia"), QStringLiteral("Demanda"), QStringLiteral("Exclusões"),
                        QStringLiteral("Produzido"), QStringLiteral("Eficiência")},
                       313, 60000)
{
    setObjectName(QStringLiteral("FrmPainelProducao"));
    setWindowTitle(QStringLiteral("Indicadores Produção"));
    FrmPainelProducao = this;

    cdsRelatorio = new TClientDataSet(this);
    CdsRelatorioItem = new TClientDataSet(this);
    CdsRelatorioExcl = new TClientDataSet(this);

    grdRelatorio = Grafico(this, "grdRelatorio");
    GrdRecebido = Grafico(this, "GrdRecebido");
    Panel1 = Legenda(this, "Panel1", QStringLiteral("Indíce de Eficiência"));
    Panel2 = Legenda(this, "Panel2", QStringLiteral("Demanda X Produzido"));
    // Must follow the creation of grdRelatorio and GrdRecebido, whose charts receive the axes and
    // series.
    MontarGraficos();
    // Both captions pass through eventFilter, which handles only their double-click.
    Panel1->installEventFilter(this);
    Panel2->installEventFilter(this);

    Timer1->setSingleShot(true); // started again at the end of each load
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

TFrmPainelProducao::~TFrmPainelProducao()
{
    // The comparison keeps the pointer when it already belongs to another instance.
    if (FrmPainelProducao == this)
        FrmPainelProducao = nullptr;
}

bool TFrmPainelProducao::FormClose()
{
    // The base can refuse the close; in that case the global pointer is kept.
    if (!TFrmPainelMensal::FormClose())
        return false;
    if (FrmPainelProducao == this)
        FrmPainelProducao = nullptr;
    return true;
}

// Example: 37 produced of 45 demanded gives 82.222…, times 100 is 8222.2, rounded to 8222, over
// 100 is 82.22. Zero or negative inputs give 0.
double TFrmPainelProducao::EficienciaDia(qint64 qtAtendida, qint64 qtSolicitada)
{
    if (qtAtendida < 1 || qtSolicitada < 1)
        return 0;
    return std::round(static_cast<double>(qtAtendida) * 100.0 / static_cast<double>(qtSolicitada) * 100.0) / 100.0;
}

QColor TFrmPainelProducao::FundoDia(int linha) const
{
    // Alternates two background shades by grid row parity.
    return linha % 2 == 1 ? CorBGR(0x00F7EFE1) : CorBGR(0x00FFF7DD);
}

void TFrmPainelProducao::LimparPainel()
{
    TFrmPainelMensal::LimparPainel();
    // Only cdsRelatorio is closed here; CdsRelatorioItem and CdsRelatorioExcl keep their data.
    cdsRelatorio->Close();
}

void TFrmPainelProducao::Pesquisar()
{
    // the timer goes on whatever the load's outcome
    Timer1->stop();
    // The custom deleter starts Timer1 when the scope ends, also when PesquisarMes throws, so the
    // next wait counts from the end of this load and resize.
    const std::unique_ptr<QTimer, void (*)(QTimer*)> reiniciar(Timer1, [](QTimer* t) { t->start(); });
    PesquisarMes();
    DimensionarGraficos();
}

void TFrmPainelProducao::Timer1Timer()
{
    TGuardaComando::ExecutarRegistrando([this] { AtualizarPorTempo(); });
}

void TFrmPainelProducao::AtualizarPorTempo()
{
    // Built before the re-entry check, so it spans the whole call, including an early return.
    const TPrazoAtualizacao prazo(this, PrazoBancoMs);
    // A tick that arrives while a refresh is still running returns at once; the running refresh
    // restarts the timer itself.
    if (FAtualizando)
        return;
    FAtualizando = true;
    // Guards are destroyed in reverse order: the timer is restarted first, then the flag is
    // cleared.
    const std::unique_ptr<bool, void (*)(bool*)> fim(&FAtualizando, [](bool* b) { *b = false; });
    Timer1->stop();
    const std::unique_ptr<QTimer, void (*)(QTimer*)> reiniciar(Timer1, [](QTimer* t) { t->start(); });
    // MarcarAtualizado runs only when Carregar returns normally. A std::exception goes to
    // FalhaPorTempo instead, and the guards still run.
    try {
        Carregar();
        MarcarAtualizado();
    } catch (const std::exception& e) {
        FalhaPorTempo(e);
    }
}

void TFrmPainelProducao::Ler()
{
    // The packets are kept in members, so Mostrar can load them into the datasets separately from
    // the read.
    FPedidos = TSaida::ProducaoDiaria(Mes(), Ano());
    FItens = TSaida::ProdDiaItem(Mes(), Ano());
    FExclusoes = TSaida::ProducaoDiariaExcl(Mes(), Ano());
}

void TFrmPainelProducao::Mostrar()
{
    // Each dataset is closed before it takes its new packet.
    cdsRelatorio->Close();
    cdsRelatorio->Data(FPedidos);
    CdsRelatorioItem->Close();
    CdsRelatorioItem->Data(FItens);
    CdsRelatorioExcl->Close();
    CdsRelatorioExcl->Data(FExclusoes);
    PreencherPainelProducao();
}

void TFrmPainelProducao::PreencherPainelProducao()
{
    // a day that left the rows must not keep the figures it had
    const bool timer = Timer1->isActive();
    // Calls the base clear and not this class's override, which would also close cdsRelatorio
    // right after it was loaded. Timer1's running state is saved first and, if it was running, it
    // is started again, which resets its countdown.
    TFrmPainelMensal::LimparPainel();
    if (timer)
        Timer1->start();

    // One row per day. Example: demand 120, extra 15 and cancelled 8 give Gerados 105 and
    // Tot.Vol.Dia 112; Gerados' last argument is true only when demand is at least 1.
    for (cdsRelatorio->First(); !cdsRelatorio->Eof(); cdsRelatorio->Next()) {
        const int dia = cdsRelatorio->FieldByName(QStringLiteral("Dia")).AsInteger();
        const qint64 demanda = cdsRelatorio->FieldByName(QStringLiteral("Demanda")).AsLargeInt();
        const qint64 extra = cdsRelatorio->FieldByName(QStringLiteral("VolExtra")).AsLargeInt();
        const qint64 cancelados = cdsRelatorio->FieldByName(QStringLiteral("Cancelados")).AsLargeInt();
        EscreverQuantidade(LinhaPedido, dia, cdsRelatorio->FieldByName(QStringLiteral("Pedido")).AsLargeInt());
        EscreverQuantidade(LinhaPedidoCanc, dia, cdsRelatorio->FieldByName(QStringLiteral("PedidoCanc")).AsLargeInt());
        EscreverQuantidade(LinhaPedidoProd, dia, cdsRelatorio->FieldByName(QStringLiteral("PedidoProd")).AsLargeInt());
        EscreverQuantidade(LinhaGerados, dia, demanda - extra, demanda >= 1);
        EscreverQuantidade(LinhaExtra, dia, extra);
        EscreverQuantidade(LinhaCancelados, dia, cancelados);
        EscreverQuantidade(LinhaTotalVolumes, dia, demanda - cancelados);
    }
    // Goal and acceptable level are reset, then overwritten by each row, so the month keeps the
    // last row's values; with no rows both stay 0.
    FMeta = 0;
    FAceitavel = 0;
    for (CdsRelatorioItem->First(); !CdsRelatorioItem->Eof(); CdsRelatorioItem->Next()) {
        const int dia = CdsRelatorioItem->FieldByName(QStringLiteral("Dia")).AsInteger();
        EscreverQuantidade(LinhaDemanda, dia, CdsRelatorioItem->FieldByName(QStringLiteral("QtSolicitada")).AsLargeInt());
        EscreverQuantidade(LinhaProduzido, dia, CdsRelatorioItem->FieldByName(QStringLiteral("qtAtendida")).AsLargeInt());
        FMeta = CdsRelatorioItem->FieldByName(QStringLiteral("vlMeta")).AsFloat();
        FAceitavel = CdsRelatorioItem->FieldByName(QStringLiteral("vlAceitavel")).AsFloat();
    }
    for (CdsRelatorioExcl->First(); !CdsRelatorioExcl->Eof(); CdsRelatorioExcl->Next()) {
        const int dia = CdsRelatorioExcl->FieldByName(QStringLiteral("Dia")).AsInteger();
        const qint64 automatica = CdsRelatorioExcl->FieldByName(QStringLiteral("QtFaltaAutomatica")).AsLargeInt();
        const qint64 conferencia = CdsRelatorioExcl->FieldByName(QStringLiteral("QtFaltaConferencia")).AsLargeInt();
        const qint64 cancelada = CdsRelatorioExcl->FieldByName(QStringLiteral("QtCancelada")).AsLargeInt();
        // Example: 3 automatic, 2 at checking and 1 cancelled write 6. The flag depends only on
        // automatic plus checking.
        EscreverQuantidade(LinhaExclusoes, dia, automatica + conferencia + cancelada, automatica + conferencia >= 1);
    }
    // every day's efficiency, from the numbers written: a day with nothing demanded yet (the
    // days still to come) stays blank; a day with demand and nothing produced is 0
    for (int dia = 1; dia <= vDias; ++dia) {
        const double demanda = Valor(LinhaDemanda, dia);
        const double produzido = Valor(LinhaProduzido, dia);
        // Read back from the grid and not rounded, unlike EficienciaDia. Example: 90 produced of
        // 120 demanded gives 75, shown as "75.00%".
        const double eficiencia = produzido >= 1 && demanda >= 1 ? produzido / demanda * 100 : 0;
        EscreverEficienciaDia(LinhaEficiencia, dia, demanda, eficiencia,
                              TFormatoExibicao::FormatFloat(QStringLiteral("##0.00"), eficiencia) + QLatin1Char('%'),
                              FMeta, FAceitavel);
    }
    // Index 0 of the averages is LinhaPedido. The month's efficiency is produced average × 100
    // over demanded average, and 0 when the demand average is 0.
    const QVector<double> medias = EscreverMedias(LinhaPedido, LinhaProduzido);
    const double demanda = medias[LinhaDemanda - LinhaPedido];
    const double produzido = medias[LinhaProduzido - LinhaPedido];
    EscreverEficienciaMes(LinhaEficiencia, demanda == 0 ? 0 : produzido * 100 / demanda, demanda, FMeta, FAceitavel);
    PreencherGraficos();
}

void TFrmPainelProducao::PreencherGraficos()
{
    // the day rows of CdsRelatorioItem, by day
    struct TDia {
        double Meta, Eficiencia, Solicitada, Atendida;
    };
    // std::map keeps the days in ascending order, which the run detection below relies on. A
    // repeated day keeps its last row.
    std::map<int, TDia> dias;
    for (CdsRelatorioItem->First(); !CdsRelatorioItem->Eof(); CdsRelatorioItem->Next()) {
        const qint64 solicitada = CdsRelatorioItem->FieldByName(QStringLiteral("QtSolicitada")).AsLargeInt();
        const qint64 atendida = CdsRelatorioItem->FieldByName(QStringLiteral("qtAtendida")).AsLargeInt();
        dias[CdsRelatorioItem->FieldByName(QStringLiteral("Dia")).AsInteger()] = {
            CdsRelatorioItem->FieldByName(QStringLiteral("vlMeta")).AsFloat(), EficienciaDia(atendida, solicitada),
            static_cast<double>(solicitada), static_cast<double>(atendida)};
    }

    // efficiency: one line per run of consecutive days (a gap where a day has no row), square
    // markers on the points; the lines a fill does not need are left empty
    DefinirDias(FEixoDiasLinhas, vDias);
    for (int f = 0; f < 2; ++f) {
        QList<QList<QPointF>> trechos;
        QList<QPointF> pontos;
        int anterior = -1;
        for (const auto& [dia, valores] : dias) {
            // Days outside 1..vDias are ignored.
            if (dia < 1 || dia > vDias)
                continue;
            if (f == 1 && valores.Solicitada < 1)
                continue; // nothing demanded yet: no efficiency point (a gap, not a drop to 0)
            // A new run starts when a day does not follow the previous one. Days 1, 2, 3, 5, 6
            // give the runs 1–3 and 5–6. x is day − 1 because category index 0 is day 1.
            if (trechos.isEmpty() || dia != anterior + 1)
                trechos.append(QList<QPointF>());
            const QPointF ponto(dia - 1, f == 0 ? valores.Meta : valores.Eficiencia);
            trechos.last().append(ponto);
            pontos.append(ponto);
            anterior = dia;
        }
        // Line series only grow. Lines left over from a month with more runs are emptied rather
        // than removed from the chart.
        while (FTrechos[f].size() < trechos.size())
            NovoTrecho(f);
        for (int t = 0; t < FTrechos[f].size(); ++t)
            FTrechos[f][t]->replace(t < trechos.size() ? trechos[t] : QList<QPointF>());
        // The scatter series carries every point of the figure, to draw its square markers.
        FPontos[f]->replace(pontos);
        // one legend entry per figure that has a line: its first one
        grdRelatorio->chart()->legend()->markers(FTrechos[f].first()).value(0)->setVisible(!trechos.isEmpty());
        for (int t = 1; t < FTrechos[f].size(); ++t)
            grdRelatorio->chart()->legend()->markers(FTrechos[f][t]).value(0)->setVisible(false);
    }

    // demanded against produced units
    QList<qreal> solicitadas, atendidas;
    double maior = 0;
    // Days without a row get 0 in both bar sets. maior is the largest demanded or produced value
    // in the month.
    for (int dia = 1; dia <= vDias; ++dia) {
        const auto it = dias.find(dia);
        solicitadas << (it == dias.end() ? 0.0 : it->second.Solicitada);
        atendidas << (it == dias.end() ? 0.0 : it->second.Atendida);
        if (it != dias.end())
            maior = std::max({maior, it->second.Solicitada, it->second.Atendida});
    }
    DefinirDias(FEixoDiasColunas, vDias);
    DefinirValores(FRecebido, solicitadas);
    DefinirValores(FConferido, atendidas);
    // The range is at least 0..1, so a month without data still has a valid axis; applyNiceNumbers
    // then rounds the bounds to tidy tick values.
    FEixoQuantidade->setRange(0, maior > 0 ? maior : 1);
    FEixoQuantidade->applyNiceNumbers();
}

// The charts' series and axes, made once: a panel refilled every minute for days replaces
// their points and values (series and axes dropped from a chart leave their drawing behind
// until the event loop deletes it).
void TFrmPainelProducao::MontarGraficos()
{
    QChart* linhas = grdRelatorio->chart();
    FEixoDiasLinhas = new QBarCategoryAxis;
    FEixoDiasLinhas->setTitleText(QStringLiteral("Dias"));
    FEixoEficiencia = new QValueAxis;
    // The efficiency axis is fixed at 0 to 100 with three ticks, labelled without decimals.
    FEixoEficiencia->setRange(0, 100);
    FEixoEficiencia->setTickCount(3);
    FEixoEficiencia->setLabelFormat(QStringLiteral("%.0f"));
    linhas->addAxis(FEixoDiasLinhas, Qt::AlignBottom);
    linhas->addAxis(FEixoEficiencia, Qt::AlignLeft);
    for (int f = 0; f < 2; ++f) {
        // The axes must already be on the chart: NovoTrecho and the scatter series attach to them
        // after being added.
        NovoTrecho(f);
        FPontos[f] = new QScatterSeries;
        FPontos[f]->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        FPontos[f]->setMarkerSize(5);
        FPontos[f]->setColor(Figuras[f].Cor);
        FPontos[f]->setBorderColor(Figuras[f].Cor);
        linhas->addSeries(FPontos[f]);
        FPontos[f]->attachAxis(FEixoDiasLinhas);
        FPontos[f]->attachAxis(FEixoEficiencia);
        // Scatter markers are hidden from the legend, which lists only the lines.
        linhas->legend()->markers(FPontos[f]).value(0)->setVisible(false);
    }

    QChart* colunas = GrdRecebido->chart();
    // PreencherGraficos puts demanded units in FRecebido and produced units in FConferido.
    FRecebido = new QBarSet(QStringLiteral("Recebido"));
    FRecebido->setColor(clBlue);
    FConferido = new QBarSet(QStringLiteral("Conferido"));
    FConferido->setColor(clGreen);
    auto* barras = new QBarSeries;
    barras->append(FRecebido);
    barras->append(FConferido);
    colunas->addSeries(barras);
    FEixoDiasColunas = new QBarCategoryAxis;
    FEixoDiasColunas->setTitleText(QStringLiteral("Dias"));
    FEixoQuantidade = new QValueAxis;
    // A placeholder range until the first fill sets it from the data.
    FEixoQuantidade->setRange(0, 1);
    FEixoQuantidade->setLabelFormat(QStringLiteral("%.0f"));
    colunas->addAxis(FEixoDiasColunas, Qt::AlignBottom);
    colunas->addAxis(FEixoQuantidade, Qt::AlignLeft);
    barras->attachAxis(FEixoDiasColunas);
    barras->attachAxis(FEixoQuantidade);
}

// One more line for a run of days of a figure ("Meta" or "Eficiência").
void TFrmPainelProducao::NovoTrecho(int figura)
{
    auto* trecho = new QLineSeries;
    trecho->setName(Figuras[figura].Nome);
    trecho->setPen(QPen(Figuras[figura].Cor, 2));
    // The series is added to the chart before attachAxis, which needs both on the same chart;
    // PreencherGraficos sets its legend entry's visibility.
    grdRelatorio->chart()->addSeries(trecho);
    trecho->attachAxis(FEixoDiasLinhas);
    trecho->attachAxis(FEixoEficiencia);
    FTrechos[figura].append(trecho);
}

void TFrmPainelProducao::resizeEvent(QResizeEvent* evento)
{
    // The grid spans the width with 4-pixel margins and keeps its height; the charts are then laid
    // out below it.
    AdvStringGrid1->setGeometry(4, 4, width() - 8, AdvStringGrid1->height());
    DimensionarGraficos();
    TFrmPainelMensal::resizeEvent(evento);
}

void TFrmPainelProducao::DimensionarGraficos()
{
    // Efficiency chart: 190 pixels high, directly below the grid. Column chart: 10 pixels lower,
    // half the remaining height. Example: form height 700 and grid bottom 299 give restante 400
    // and a 200-pixel column chart. This also shows again anything Panel1DblClick hid.
    const QRect grade = AdvStringGrid1->geometry();
    const int restante = height() - grade.bottom() - 1;
    vTamGr1 = grdRelatorio->height();
    vTamGr2 = GrdRecebido->height();
    grdRelatorio->setGeometry(grade.left(), grade.bottom() + 1, grade.width(), 190);
    GrdRecebido->setGeometry(grade.left(), grdRelatorio->geometry().bottom() + 11, grade.width(), restante / 2);
    grdRelatorio->show();
    GrdRecebido->show();
    Panel1->show();
    Panel2->show();
    PosicionarControles();
}

void TFrmPainelProducao::PosicionarControles()
{
    TFrmPainelMensal::PosicionarControles();
    auto sobre = [](QLabel* legenda, const QWidget* grafico) {
        // Each caption is centred horizontally 3 pixels below its chart's top and raised above the
        // chart.
        legenda->move(grafico->geometry().center().x() - legenda->width() / 2, grafico->geometry().top() + 3);
        legenda->raise();
    };
    sobre(Panel1, grdRelatorio);
    sobre(Panel2, GrdRecebido);
}

void TFrmPainelProducao::Panel1DblClick(QLabel* painel)
{
    const QRect grade = AdvStringGrid1->geometry();
    // From just below the grid down to 4 pixels above the form's bottom edge.
    const QRect espaco(grade.left(), grade.bottom() + 1, grade.width(), height() - grade.bottom() - 5);
    // the other chart and its caption give way; a second double-click brings them back
    QChartView* ampliado = painel == Panel1 ? grdRelatorio : GrdRecebido;
    QChartView* outro = painel == Panel1 ? GrdRecebido : grdRelatorio;
    QLabel* outraLegenda = painel == Panel1 ? Panel2 : Panel1;
    // The other chart's visibility decides the direction: visible means enlarge; hidden means
    // restore through DimensionarGraficos, which shows every chart and caption.
    if (!outro->isHidden()) {
        (painel == Panel1 ? vTamGr1 : vTamGr2) = ampliado->height();
        outro->hide();
        outraLegenda->hide();
        ampliado->setGeometry(espaco);
        PosicionarControles();
    } else {
        DimensionarGraficos();
    }
}

bool TFrmPainelProducao::eventFilter(QObject* alvo, QEvent* evento)
{
    // A double-click on either caption is consumed; every other event goes to the base filter.
    if ((alvo == Panel1 || alvo == Panel2) && evento->type() == QEvent::MouseButtonDblClick) {
        Panel1DblClick(static_cast<QLabel*>(alvo));
        return true;
    }
    return TFrmPainelMensal::eventFilter(alvo, evento);
}
