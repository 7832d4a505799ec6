/*
 * Shows today's picking as one web chart whose kind changes on each refresh: units picked per user
 * as vertical bars, the same as horizontal bars, then demand and checked volumes per route.
 * Pesquisar reads the figures for the current kind, and MontarDashBoard copies them into the chart
 * data sets, draws the page and advances FTpGrafico. The single-shot Timer1 is stopped while this
 * runs and started again afterwards. Timer1Timer wraps a refresh in a database deadline and
 * log-only reporting, while FormCreate sends the first refresh's errors to the error box.
 * showEvent and MolduraAlterada keep the window maximised inside the main window.
 */
#include "dashboards/TFrmDashSeparacao.h"

#include "dashboards/uDataSetGrafico.h"
#include "dashboards/uJanelaPainel.h"
#include "foundation/core/EVexaErro.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/data/TPrazoAtualizacao.h"
#include "foundation/text/TRelogio.h"
#include "foundation/text/uFuncoes.h"
#include "model/shipping/TSaidaVolume.h"
#include "shell/TCatalogoJanelas.h"
#include "shell/TGuardaComando.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <memory>

// Set in FormCreate; FormClose and the destructor clear it only while it still names this
// instance, so closing an older window leaves a newer one's pointer in place.
TFrmDashSeparacao* FrmDashSeparacao = nullptr;

namespace {

// Registers the window by class name during static initialisation; the flag exists only so the
// call runs.
[[maybe_unused]] const bool registrado = TCatalogoJanelas::Registrar(
    QStringLiteral("TFrmDashSeparacao"), [](TSessao& s) { return TfrmPadrao::Criar<TFrmDashSeparacao>(s); });

const QString TituloUsuario = QStringLiteral("Desempenho por usuário");
const QString TituloRota = QStringLiteral("Análise Volumes por Rota");
const QString LegendaSeparacao = QStringLiteral("Unidades(Sku) Separadas");
const QColor clNavy(0, 0, 128);
// How long a timed refresh waits for the database before it gives the interval up.
constexpr int PrazoBancoMs = 5000;

// Builds a Tahoma label of the given pixel size, vertically centred on top of whatever horizontal
// alignment is asked for.
QLabel* Rotulo(QWidget* pai, const QString& nome, const QString& texto, int tamanho, Qt::Alignment alinhamento)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(tamanho);
    l->setFont(f);
    l->setAlignment(alinhamento | Qt::AlignVCenter);
    return l;
}

// Today's date as dd/MM/yyyy from TRelogio, used both as the query bounds and as the text of
// LblDate.
QString Hoje() { return TRelogio::Agora().date().toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

TFrmDashSeparacao::TFrmDashSeparacao(TSessao& sessao, QWidget* parent) : TfrmPadrao(sessao, parent)
{
    setObjectName(QStringLiteral("FrmDashSeparacao"));
    setWindowTitle(QStringLiteral("DashBoard - Separação/Usuário"));
    resize(900, 560);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(34);
    Panel1->setAutoFillBackground(true);
    Panel1->setStyleSheet(QStringLiteral("#Panel1 { background-color: white; } QLabel { color: black; }"));
    LblDate = Rotulo(Panel1, QStringLiteral("LblDate"), QString(), 24, Qt::AlignHCenter);
    LblTitGrafico = Rotulo(Panel1, QStringLiteral("LblTitGrafico"), QStringLiteral("DashBoard - Separação/Usuário"), 24,
                           Qt::AlignHCenter);
    LblUltAtua = Rotulo(Panel1, QStringLiteral("LblUltAtua"), QStringLiteral("Ult.Atualização:"), 13, Qt::AlignRight);
    auto* faixa = new QHBoxLayout(Panel1);
    faixa->setContentsMargins(8, 0, 8, 0);
    faixa->addWidget(LblDate, 1);
    faixa->addWidget(LblTitGrafico, 3);
    faixa->addWidget(LblUltAtua, 1);

    WebBrowser1 = TWebCharts::NovoNavegador(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setContextMenuPolicy(Qt::NoContextMenu);
    auto* corpo = new QVBoxLayout(this);
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->setSpacing(0);
    corpo->addWidget(Panel1);
    corpo->addWidget(WebBrowser1, 1);

    CdsIndicadorSeparacao = new TClientDataSet(this);
    CdsIndicadorRota = new TClientDataSet(this);
    CdsGrafSeparacao = new TClientDataSet(this);
    CdsGrafRotaDemanda = new TClientDataSet(this);
    CdsGrafRotaConferido = new TClientDataSet(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Ten seconds between the end of one refresh and the start of the next, because each refresh
    // stops the timer and restarts it when it finishes.
    Timer1->setInterval(10000);
    Timer1->setSingleShot(true); // restarted at the end of each refresh
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // Armed here already; the first refresh in FormCreate stops it and restarts it, so the first
    // tick still comes ten seconds after that load.
    Timer1->start();
}

TFrmDashSeparacao::~TFrmDashSeparacao()
{
    if (FrmDashSeparacao == this)
        FrmDashSeparacao = nullptr;
}

void TFrmDashSeparacao::FormCreate()
{
    TfrmPadrao::FormCreate();
    FrmDashSeparacao = this;
    LblDate->setText(Hoje());
    // The first refresh always draws units per user as vertical bars.
    FTpGrafico = TTipoGrafico::boSeparacao;
    // An error of the first load reaches the error box; the window stays and tries again
    // on its timer.
    TGuardaComando::Executar([this] { Pesquisar(); });
}

bool TFrmDashSeparacao::FormClose()
{
    if (!TfrmPadrao::FormClose())
        return false;
    // Stopped once closing is agreed, so no tick refreshes a closing window.
    Timer1->stop();
    if (FrmDashSeparacao == this)
        FrmDashSeparacao = nullptr;
    return true;
}

void TFrmDashSeparacao::Timer1Timer()
{
    // prazo lives until this method returns, so its limit covers the whole refresh below.
    const TPrazoAtualizacao prazo(this, PrazoBancoMs);
    // An EVexaErro was already logged by LogErrorRaise and is dropped here; any other exception is
    // left to ExecutarRegistrando.
    TGuardaComando::ExecutarRegistrando([this] {
        try {
            Pesquisar();
        } catch (const EVexaErro&) {
            // already in the log, with the window's prefix
        }
    });
}

void TFrmDashSeparacao::Pesquisar()
{
    // Nothing in a refresh lets events through, and the timer is off while it runs; should a
    // refresh ever be asked for inside another, it does nothing.
    if (FAtualizando)
        return;
    FAtualizando = true;
    // Clears FAtualizando on every exit from this method, including the errors raised in the
    // catches, so a failed refresh does not block the next one.
    const std::unique_ptr<bool, void (*)(bool*)> fim(&FAtualizando, [](bool* b) { *b = false; });
    TfrmPadrao::Pesquisar();
    // Stopped once the guard is passed; the catch below and MontarDashBoard start it again.
    Timer1->stop();
    // Read once, so the query and LblDate use the same day even if midnight passes during the
    // refresh.
    const QString hoje = Hoje();
    try {
        CdsIndicadorSeparacao->Close();
        // Only the data set of the kind about to be drawn is reloaded: the route chart reads
        // CdsIndicadorRota, both user charts read CdsIndicadorSeparacao.
        if (FTpGrafico == TTipoGrafico::boRota)
            CdsIndicadorRota->Data(TSaidaVolume::IndicadorRota(hoje));
        else
            CdsIndicadorSeparacao->Data(TSaidaVolume::IndicadorSeparacao(hoje, hoje, 0, {}));
    } catch (const std::exception& e) {
        // Restarted before the error is raised, because the raise leaves the method and
        // MontarDashBoard, which normally restarts it, never runs; FTpGrafico also keeps its
        // value, so the next tick tries the same chart.
        Timer1->start();
        // An EVexaErro supplies its own message; any other exception falls back to what().
        const auto* erro = dynamic_cast<const EVexaErro*>(&e);
        LogErrorRaise(QStringLiteral("ocorreu um erro: ") + (erro ? erro->Mensagem() : QString::fromUtf8(e.what())));
    }
    // the day of the figures just read: a wall screen left open past midnight shows today's
    // date over today's figures
    LblDate->setText(hoje);
    LblUltAtua->setText(QStringLiteral("Ult.Atualização: ") + TRelogio::Agora().toString(QStringLiteral("hh:mm:ss")));
    MontarDashBoard();
}

void TFrmDashSeparacao::MontarDashBoard()
{
    try {
        if (FTpGrafico == TTipoGrafico::boRota) {
            // Both route series are rebuilt and filled in one pass, so each route has a demand
            // point and a checked point at the same position.
            RecriarDataSetGrafico(*CdsGrafRotaDemanda, 50);
            RecriarDataSetGrafico(*CdsGrafRotaConferido, 50);
            for (CdsIndicadorRota->First(); !CdsIndicadorRota->Eof(); CdsIndicadorRota->Next()) {
                // The route name is cut to 20 characters, and the same cut label names both of
                // that route's points.
                const QString rota = CdsIndicadorRota->FieldByName(QStringLiteral("NmRota")).AsString().left(20);
                AdicionarPontoGrafico(*CdsGrafRotaDemanda, rota,
                                      CdsIndicadorRota->FieldByName(QStringLiteral("Demanda")).AsString(),
                                      QStringLiteral("0, 128, 0"));
                AdicionarPontoGrafico(*CdsGrafRotaConferido, rota,
                                      CdsIndicadorRota->FieldByName(QStringLiteral("Conferido")).AsString(),
                                      VariarCor(clNavy));
            }
        } else {
            RecriarDataSetGrafico(*CdsGrafSeparacao);
            for (CdsIndicadorSeparacao->First(); !CdsIndicadorSeparacao->Eof(); CdsIndicadorSeparacao->Next())
                AdicionarPontoGrafico(
                    *CdsGrafSeparacao, CdsIndicadorSeparacao->FieldByName(QStringLiteral("NmUsuario")).AsString().left(15),
                    CdsIndicadorSeparacao->FieldByName(QStringLiteral("QtAtendida")).AsString(), VariarCor(clNavy));
        }
        // Draws the kind that was loaded in this refresh; the horizontal variant uses the
        // separation figures just read.
        switch (FTpGrafico) {
        case TTipoGrafico::boSeparacao: GerarGraficoUsuario(); break;
        case TTipoGrafico::boSeparacaoHorizontal: GerarGraficoUsuarioHorizontal(); break;
        case TTipoGrafico::boRota: GerarGraficoRota(); break;
        }
    } catch (const std::exception& e) {
        // As in Pesquisar, the raise that ends this catch skips the restart and the rotation
        // below, so the same kind is tried again on the next tick.
        Timer1->start();
        const auto* erro = dynamic_cast<const EVexaErro*>(&e);
        LogErrorRaise(QStringLiteral("Ocorreu um erro: ") + (erro ? erro->Mensagem() : QString::fromUtf8(e.what())));
    }
    Timer1->start();
    // Rotation order is vertical, horizontal, route, then vertical again; a refresh that drew
    // vertical bars leaves boSeparacaoHorizontal for the next tick.
    switch (FTpGrafico) {
    case TTipoGrafico::boSeparacao: FTpGrafico = TTipoGrafico::boSeparacaoHorizontal; break;
    case TTipoGrafico::boSeparacaoHorizontal: FTpGrafico = TTipoGrafico::boRota; break;
    case TTipoGrafico::boRota: FTpGrafico = TTipoGrafico::boSeparacao; break;
    }
}

void TFrmDashSeparacao::GerarPagina(TTypeChart tipo, const QString& nome, const QList<TSerieGrafico>& series)
{
    TGrafico grafico;
    grafico.ChartType = tipo;
    grafico.Name = nome;
    // A single chart with ColSpan 12; NewProject starts a new page on each refresh and Generated
    // puts it into WebBrowser1.
    grafico.ColSpan = 12;
    grafico.Series = series;
    WebCharts1.NewProject().Charts(grafico).WebBrowser(WebBrowser1).Generated();
}

void TFrmDashSeparacao::GerarGraficoUsuario()
{
    LblTitGrafico->setText(TituloUsuario);
    // The vertical and horizontal user charts share LegendaSeparacao and CdsGrafSeparacao and
    // differ only in chart type and name.
    GerarPagina(TTypeChart::bar, QStringLiteral("DashBoard"), {{LegendaSeparacao, CdsGrafSeparacao->Data()}});
}

void TFrmDashSeparacao::GerarGraficoUsuarioHorizontal()
{
    LblTitGrafico->setText(TituloUsuario);
    GerarPagina(TTypeChart::horizontalBar, QStringLiteral("Separação"), {{LegendaSeparacao, CdsGrafSeparacao->Data()}});
}

void TFrmDashSeparacao::GerarGraficoRota()
{
    LblTitGrafico->setText(TituloRota);
    // Two series over the same routes, demand first and checked second, in the order
    // MontarDashBoard filled them.
    GerarPagina(TTypeChart::bar, QStringLiteral("DashBoard"),
                {{QStringLiteral("Demanda"), CdsGrafRotaDemanda->Data()},
                 {QStringLiteral("Conferido"), CdsGrafRotaConferido->Data()}});
}

// Borderless and maximised inside the main window when it is shown and whenever the user
// activates it; never from a refresh: maximising a frame brings it to the front and
// activates it, which would take the place and the focus of the window the user works in.
void TFrmDashSeparacao::showEvent(QShowEvent* evento)
{
    TfrmPadrao::showEvent(evento);
    // UniqueConnection stops repeated shows from connecting the frame's signal more than once,
    // which would maximise several times on one activation.
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()))
        connect(moldura, &QMdiSubWindow::windowStateChanged, this, &TFrmDashSeparacao::MolduraAlterada,
                Qt::UniqueConnection);
    Maximizar();
}

void TFrmDashSeparacao::MolduraAlterada(Qt::WindowStates anterior, Qt::WindowStates atual)
{
    // Maximises only when the frame turns from inactive to active and is not minimised; other
    // state changes, such as maximising while already active, leave it alone.
    if (!(anterior & Qt::WindowActive) && (atual & Qt::WindowActive) && !(atual & Qt::WindowMinimized))
        Maximizar();
}

// Borderless and maximised inside the main window (once it sits in its frame there).
void TFrmDashSeparacao::Maximizar() { PreencherAreaPrincipal(this); }
