#include "dashboards/TFrmPainelProducao.h"

#include "foundation/EVexaErro.h"
#include "foundation/TClientDataSet.h"
#include "foundation/TFormatoExibicao.h"
#include "foundation/TPrazoAtualizacao.h"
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

TFrmPainelProducao* FrmPainelProducao = nullptr;

namespace {
// What a timed refresh gives each statement (the interval is a minute).
constexpr int PrazoBancoMs = 10000;

[[maybe_unused]] const bool registrado = TCatalogoJanelas::Registrar(
    QStringLiteral("TFrmPainelProducao"), [](TSessao& s) { return TfrmPadrao::Criar<TFrmPainelProducao>(s); });

// Grid rows
constexpr int LinhaPedido = 2;
constexpr int LinhaPedidoCanc = 3;
constexpr int LinhaPedidoProd = 4;
constexpr int LinhaGerados = 5;
constexpr int LinhaExtra = 6;
constexpr int LinhaCancelados = 7;
constexpr int LinhaTotalVolumes = 8;
constexpr int LinhaDemanda = 9;
constexpr int LinhaExclusoes = 10;
constexpr int LinhaProduzido = 11;
constexpr int LinhaEficiencia = 12;

const QColor clBlue(0, 0, 255);
const QColor clGreen(0, 128, 0);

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

// Empties a chart for a new fill: its series and its axes freed (a chart releases the axes it
// drops without freeing them; a panel refilled every minute must not keep them).
void RecriarGrafico(QChart* grafico)
{
    grafico->removeAllSeries();
    for (QAbstractAxis* eixo : grafico->axes()) {
        grafico->removeAxis(eixo);
        delete eixo;
    }
}

// The category axis of the days of the month, titled "Dias".
QBarCategoryAxis* EixoDias(int dias)
{
    auto* eixo = new QBarCategoryAxis;
    for (int d = 1; d <= dias; ++d)
        eixo->append(QString::number(d));
    eixo->setTitleText(QStringLiteral("Dias"));
    return eixo;
}

} // namespace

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
    Panel1->installEventFilter(this);
    Panel2->installEventFilter(this);

    Timer1->setSingleShot(true); // started again at the end of each load
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

TFrmPainelProducao::~TFrmPainelProducao()
{
    if (FrmPainelProducao == this)
        FrmPainelProducao = nullptr;
}

bool TFrmPainelProducao::FormClose()
{
    if (!TFrmPainelMensal::FormClose())
        return false;
    if (FrmPainelProducao == this)
        FrmPainelProducao = nullptr;
    return true;
}

double TFrmPainelProducao::EficienciaDia(qint64 qtAtendida, qint64 qtSolicitada)
{
    if (qtAtendida < 1 || qtSolicitada < 1)
        return 0;
    return std::round(static_cast<double>(qtAtendida) * 100.0 / static_cast<double>(qtSolicitada) * 100.0) / 100.0;
}

QColor TFrmPainelProducao::FundoDia(int linha) const
{
    return linha % 2 == 1 ? CorBGR(0x00F7EFE1) : CorBGR(0x00FFF7DD);
}

void TFrmPainelProducao::LimparPainel()
{
    TFrmPainelMensal::LimparPainel();
    cdsRelatorio->Close();
}

void TFrmPainelProducao::Pesquisar()
{
    // the timer goes on whatever the load's outcome
    Timer1->stop();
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
    const TPrazoAtualizacao prazo(this, PrazoBancoMs);
    if (FAtualizando)
        return;
    FAtualizando = true;
    const std::unique_ptr<bool, void (*)(bool*)> fim(&FAtualizando, [](bool* b) { *b = false; });
    Timer1->stop();
    const std::unique_ptr<QTimer, void (*)(QTimer*)> reiniciar(Timer1, [](QTimer* t) { t->start(); });
    try {
        Carregar();
        MarcarAtualizado();
    } catch (const std::exception& e) {
        FalhaPorTempo(e);
    }
}

void TFrmPainelProducao::Carregar()
{
    // every row is read before anything on screen changes
    const DataPacket pedidos = TSaida::ProducaoDiaria(Mes(), Ano());
    const DataPacket itens = TSaida::ProdDiaItem(Mes(), Ano());
    const DataPacket exclusoes = TSaida::ProducaoDiariaExcl(Mes(), Ano());
    cdsRelatorio->Close();
    cdsRelatorio->Data(pedidos);
    CdsRelatorioItem->Close();
    CdsRelatorioItem->Data(itens);
    CdsRelatorioExcl->Close();
    CdsRelatorioExcl->Data(exclusoes);
    PreencherPainelProducao();
}

void TFrmPainelProducao::PreencherPainelProducao()
{
    // a day that left the rows must not keep the figures it had
    const bool timer = Timer1->isActive();
    TFrmPainelMensal::LimparPainel();
    if (timer)
        Timer1->start();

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
        EscreverQuantidade(LinhaExclusoes, dia, automatica + conferencia + cancelada, automatica + conferencia >= 1);
    }
    // every day's efficiency, from the numbers written (0 where either is missing)
    for (int dia = 1; dia <= vDias; ++dia) {
        const double demanda = Valor(LinhaDemanda, dia);
        const double produzido = Valor(LinhaProduzido, dia);
        const double eficiencia = demanda >= 1 && produzido >= 1 ? produzido / demanda * 100 : 0;
        EscreverEficiencia(LinhaEficiencia, dia,
                           TFormatoExibicao::FormatFloat(QStringLiteral("##0.00"), eficiencia) + QLatin1Char('%'),
                           CorEficiencia(eficiencia, FMeta, FAceitavel));
    }
    const QVector<double> medias = EscreverMedias(LinhaPedido, LinhaProduzido);
    const double demanda = medias[LinhaDemanda - LinhaPedido];
    const double produzido = medias[LinhaProduzido - LinhaPedido];
    EscreverEficienciaMes(LinhaEficiencia, demanda == 0 ? 0 : produzido * 100 / demanda, FMeta, FAceitavel);
    PreencherGraficos();
}

void TFrmPainelProducao::PreencherGraficos()
{
    // the day rows of CdsRelatorioItem, by day
    struct TDia {
        double Meta, Eficiencia, Solicitada, Atendida;
    };
    std::map<int, TDia> dias;
    for (CdsRelatorioItem->First(); !CdsRelatorioItem->Eof(); CdsRelatorioItem->Next()) {
        const qint64 solicitada = CdsRelatorioItem->FieldByName(QStringLiteral("QtSolicitada")).AsLargeInt();
        const qint64 atendida = CdsRelatorioItem->FieldByName(QStringLiteral("qtAtendida")).AsLargeInt();
        dias[CdsRelatorioItem->FieldByName(QStringLiteral("Dia")).AsInteger()] = {
            CdsRelatorioItem->FieldByName(QStringLiteral("vlMeta")).AsFloat(), EficienciaDia(atendida, solicitada),
            static_cast<double>(solicitada), static_cast<double>(atendida)};
    }

    // efficiency: one line per run of consecutive days (a gap where a day has no row), square
    // markers on the points, one legend entry per figure
    QChart* linhas = grdRelatorio->chart();
    RecriarGrafico(linhas);
    QBarCategoryAxis* eixoX = EixoDias(vDias);
    auto* eixoY = new QValueAxis;
    eixoY->setRange(0, 100);
    eixoY->setTickCount(3);
    eixoY->setLabelFormat(QStringLiteral("%.0f"));
    linhas->addAxis(eixoX, Qt::AlignBottom);
    linhas->addAxis(eixoY, Qt::AlignLeft);
    const QList<QPair<QString, QColor>> figuras = {{QStringLiteral("Meta"), clBlue},
                                                   {QStringLiteral("Eficiência"), clGreen}};
    for (int f = 0; f < figuras.size(); ++f) {
        QLineSeries* trecho = nullptr;
        auto* pontos = new QScatterSeries;
        pontos->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        pontos->setMarkerSize(5);
        pontos->setColor(figuras[f].second);
        pontos->setBorderColor(figuras[f].second);
        int anterior = -1;
        for (const auto& [dia, valores] : dias) {
            if (dia < 1 || dia > vDias)
                continue;
            if (!trecho || dia != anterior + 1) {
                trecho = new QLineSeries;
                trecho->setName(figuras[f].first);
                trecho->setPen(QPen(figuras[f].second, 2));
                linhas->addSeries(trecho);
                trecho->attachAxis(eixoX);
                trecho->attachAxis(eixoY);
            }
            const double y = f == 0 ? valores.Meta : valores.Eficiencia;
            trecho->append(dia - 1, y);
            pontos->append(dia - 1, y);
            anterior = dia;
        }
        linhas->addSeries(pontos);
        pontos->attachAxis(eixoX);
        pontos->attachAxis(eixoY);
    }
    // one legend entry per figure: its first line
    QStringList legendas;
    for (QLegendMarker* m : linhas->legend()->markers()) {
        const bool linha = m->series()->type() == QAbstractSeries::SeriesTypeLine;
        m->setVisible(linha && !legendas.contains(m->series()->name()));
        if (linha)
            legendas << m->series()->name();
    }

    // demanded against produced units
    QChart* colunas = GrdRecebido->chart();
    RecriarGrafico(colunas);
    auto* recebido = new QBarSet(QStringLiteral("Recebido"));
    recebido->setColor(clBlue);
    auto* conferido = new QBarSet(QStringLiteral("Conferido"));
    conferido->setColor(clGreen);
    double maior = 0;
    for (int dia = 1; dia <= vDias; ++dia) {
        const auto it = dias.find(dia);
        *recebido << (it == dias.end() ? 0.0 : it->second.Solicitada);
        *conferido << (it == dias.end() ? 0.0 : it->second.Atendida);
        if (it != dias.end())
            maior = std::max({maior, it->second.Solicitada, it->second.Atendida});
    }
    auto* barras = new QBarSeries;
    barras->append(recebido);
    barras->append(conferido);
    colunas->addSeries(barras);
    QBarCategoryAxis* eixoDias = EixoDias(vDias);
    auto* eixoQtd = new QValueAxis;
    eixoQtd->setRange(0, maior > 0 ? maior : 1);
    eixoQtd->applyNiceNumbers();
    eixoQtd->setLabelFormat(QStringLiteral("%.0f"));
    colunas->addAxis(eixoDias, Qt::AlignBottom);
    colunas->addAxis(eixoQtd, Qt::AlignLeft);
    barras->attachAxis(eixoDias);
    barras->attachAxis(eixoQtd);
}

void TFrmPainelProducao::resizeEvent(QResizeEvent* evento)
{
    AdvStringGrid1->setGeometry(4, 4, width() - 8, AdvStringGrid1->height());
    DimensionarGraficos();
    TFrmPainelMensal::resizeEvent(evento);
}

void TFrmPainelProducao::DimensionarGraficos()
{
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
        legenda->move(grafico->geometry().center().x() - legenda->width() / 2, grafico->geometry().top() + 3);
        legenda->raise();
    };
    sobre(Panel1, grdRelatorio);
    sobre(Panel2, GrdRecebido);
}

void TFrmPainelProducao::Panel1DblClick(QLabel* painel)
{
    const QRect grade = AdvStringGrid1->geometry();
    const QRect espaco(grade.left(), grade.bottom() + 1, grade.width(), height() - grade.bottom() - 5);
    // the other chart and its caption give way; a second double-click brings them back
    QChartView* ampliado = painel == Panel1 ? grdRelatorio : GrdRecebido;
    QChartView* outro = painel == Panel1 ? GrdRecebido : grdRelatorio;
    QLabel* outraLegenda = painel == Panel1 ? Panel2 : Panel1;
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
    if ((alvo == Panel1 || alvo == Panel2) && evento->type() == QEvent::MouseButtonDblClick) {
        Panel1DblClick(static_cast<QLabel*>(alvo));
        return true;
    }
    return TFrmPainelMensal::eventFilter(alvo, evento);
}
