/*
 * Builds an internal stock movement dashboard that cycles through three charts of movements per
 * user. The charts are 1 for today, 2 for the current month, and 3 for the top N of the month and
 * year chosen in the boxes. Each step in GirarGrafico loads the data for FGraph, rebuilds the
 * chart dataset, draws the page when there are rows, and moves FGraph on. A single-shot timer is
 * restarted at the end of every step, but only while "Animado" is checked, and FGirando keeps
 * steps from nesting. Choices in the boxes run a step at once with the wait window; timer steps
 * run without it.
 */
#include "dashboards/TFrmDashBoardMovInterna.h"

#include "dashboards/uDataSetGrafico.h"
#include "dashboards/uJanelaPainel.h"
#include "foundation/core/EVexaErro.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/data/TPrazoAtualizacao.h"
#include "foundation/text/TRelogio.h"
#include "foundation/text/uDataHora.h"
#include "foundation/text/uFuncoes.h"
#include "model/receiving/TMovimentacao.h"
#include "shell/TCatalogoJanelas.h"
#include "shell/TGuardaComando.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <memory>

// Points at the open window. FormCreate sets it; FormClose and the destructor clear it only while
// it still names that window.
TFrmDashBoardMovInterna* FrmDashBoardMovInterna = nullptr;

namespace {

// Registered during static initialisation under the class name, for creation through
// TfrmPadrao::Criar.
[[maybe_unused]] const bool registrado =
    TCatalogoJanelas::Registrar(QStringLiteral("TFrmDashBoardMovInterna"),
                                [](TSessao& s) { return TfrmPadrao::Criar<TFrmDashBoardMovInterna>(s); });

const QColor clNavy(0, 0, 128);
// The label of the single series in every chart.
const QString Legenda = QStringLiteral("SKU por Separador");
// Closes the parenthesis that each title opens, as in "Top 10 (<month>/<year>" + Sufixo.
const QString Sufixo = QStringLiteral(") por Colaborador. Movimentação de Estoque");

// The rotation intervals of the time box, in its order.
const std::pair<const char*, int> Tempos[] = {
    {"1 min", 60000},   {"1,5 min", 90000}, {"2 min", 120000}, {"2,5 min", 150000},
    {"3 min", 180000},  {"4 min", 240000},  {"5 min", 300000}, {"10 min", 600000},
};

// Adds a label and combo box to the top strip, with the label as the box's buddy and 12 pixels of
// spacing after the box.
QComboBox* Caixa(QWidget* pai, QHBoxLayout* faixa, const QString& nome, const QString& rotulo, int largura)
{
    auto* r = new QLabel(rotulo, pai);
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    c->setMinimumWidth(largura);
    r->setBuddy(c);
    faixa->addWidget(r);
    faixa->addWidget(c);
    faixa->addSpacing(12);
    return c;
}

} // namespace

TFrmDashBoardMovInterna::TFrmDashBoardMovInterna(TSessao& sessao, QWidget* parent) : TfrmPadrao(sessao, parent)
{
    setObjectName(QStringLiteral("FrmDashBoardMovInterna"));
    setWindowTitle(QStringLiteral("DashBoard -  Movimentação Interna"));
    resize(900, 560);

    auto* topo = new QWidget(this);
    topo->setObjectName(QStringLiteral("PnlTopo"));
    auto* faixa = new QHBoxLayout(topo);
    faixa->setContentsMargins(8, 4, 8, 4);
    CbReferencia = Caixa(topo, faixa, QStringLiteral("CbReferencia"), QStringLiteral("Mês Referência"), 110);
    // Month N sits at index N-1, which FormCreate and CarregarDados rely on.
    for (int mes = 1; mes <= 12; ++mes)
        CbReferencia->addItem(NomeMes(mes));
    // Stays empty here; FormCreate fills it with years counted from TRelogio's current date.
    CbAno = Caixa(topo, faixa, QStringLiteral("CbAno"), QStringLiteral("Ano Referência"), 70);
    CbTop = Caixa(topo, faixa, QStringLiteral("CbTop"), QStringLiteral("Exibir Top "), 50);
    CbTop->addItems({QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("10")});
    CbTime = Caixa(topo, faixa, QStringLiteral("CbTime"), QStringLiteral("Tempo Animação"), 80);
    // Each item carries its interval in milliseconds as item data, which is read back into Timer1.
    for (const auto& [texto, ms] : Tempos)
        CbTime->addItem(QString::fromUtf8(texto), ms);
    ChkAnimate = new QCheckBox(QStringLiteral("Animado"), topo);
    ChkAnimate->setObjectName(QStringLiteral("ChkAnimate"));
    ChkAnimate->setChecked(true);
    faixa->addWidget(ChkAnimate);
    faixa->addStretch(1);

    // Takes all the height the top strip leaves, through stretch factor 1 below.
    PnlGrafico = new QWidget(this);
    PnlGrafico->setObjectName(QStringLiteral("PnlGrafico"));
    WebBrowser1 = TWebCharts::NovoNavegador(PnlGrafico);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setContextMenuPolicy(Qt::NoContextMenu);
    auto* grafico = new QVBoxLayout(PnlGrafico);
    grafico->setContentsMargins(0, 0, 0, 0);
    grafico->addWidget(WebBrowser1);

    auto* corpo = new QVBoxLayout(this);
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->setSpacing(0);
    corpo->addWidget(topo);
    corpo->addWidget(PnlGrafico, 1);

    CdsDshMovDiaria = new TClientDataSet(this);
    CdsGraphMovDiaria = new TClientDataSet(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true); // started again at the end of each step
    // Only a starting value; FormCreate replaces it with the interval of the selected item.
    Timer1->setInterval(60000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    // Qt emits activated only on a user's choice, so the programmatic selections in FormCreate do
    // not trigger steps.
    const auto passo = [this](int) { TGuardaComando::Executar([this] { CbReferenciaClick(); }); };
    connect(CbReferencia, &QComboBox::activated, this, passo);
    connect(CbAno, &QComboBox::activated, this, passo);
    connect(CbTop, &QComboBox::activated, this, passo);
    connect(CbTime, &QComboBox::activated, this, [this](int) { TGuardaComando::Executar([this] { CbTimeClick(); }); });
    // clicked also comes only from the user; the setChecked in CbTimeClick does not call
    // ChkAnimateClick.
    connect(ChkAnimate, &QCheckBox::clicked, this, [this] { ChkAnimateClick(); });
}

TFrmDashBoardMovInterna::~TFrmDashBoardMovInterna()
{
    if (FrmDashBoardMovInterna == this)
        FrmDashBoardMovInterna = nullptr;
}

void TFrmDashBoardMovInterna::FormCreate()
{
    TfrmPadrao::FormCreate();
    FrmDashBoardMovInterna = this;
    const QDate hoje = TRelogio::Agora().date();
    // The current year and the nine before it, newest first, so index 0 is the current year.
    for (int ano = hoje.year(); ano > hoje.year() - 10; --ano)
        CbAno->addItem(QString::number(ano));
    CbAno->setCurrentIndex(0);
    CbReferencia->setCurrentIndex(hoje.month() - 1);
    CbTime->setCurrentText(QStringLiteral("2 min"));
    CbTop->setCurrentText(QStringLiteral("10"));
    // the interval the time box shows
    Timer1->setInterval(CbTime->currentData().toInt());
    // The first step shows the month chart; the rotation then runs 3, 1, 2 and so on.
    FGraph = 2;
    // A failing first step reaches the error box; the rotation tries again.
    TGuardaComando::Executar([this] { GirarGrafico(false); });
}

bool TFrmDashBoardMovInterna::FormClose()
{
    if (!TfrmPadrao::FormClose())
        return false;
    // Stopped so that no tick reaches a closing window.
    Timer1->stop();
    if (FrmDashBoardMovInterna == this)
        FrmDashBoardMovInterna = nullptr;
    return true;
}

void TFrmDashBoardMovInterna::showEvent(QShowEvent* evento)
{
    TfrmPadrao::showEvent(evento);
    PreencherAreaPrincipal(this);
}

// ---------------------------------------------------------------------------------------------
// Handlers

void TFrmDashBoardMovInterna::CbReferenciaClick() { GirarGrafico(false); }

void TFrmDashBoardMovInterna::CbTimeClick()
{
    // The new interval only takes effect when the timer restarts, which happens at the end of the
    // step below.
    if (CbTime->currentIndex() >= 0)
        Timer1->setInterval(CbTime->currentData().toInt());
    // Choosing an interval turns the rotation back on; the step's closing restarts the timer
    // because the box is checked.
    ChkAnimate->setChecked(true);
    GirarGrafico(false);
}

void TFrmDashBoardMovInterna::ChkAnimateClick()
{
    // start runs a full interval from now; unchecking the box stops any pending tick.
    if (ChkAnimate->isChecked())
        Timer1->start();
    else
        Timer1->stop();
}

void TFrmDashBoardMovInterna::Timer1Timer()
{
    // Held for the whole timed step and released when the step returns.
    const TPrazoAtualizacao prazo(this, PrazoBancoMs);
    TGuardaComando::ExecutarRegistrando([this] { GirarGrafico(true); });
}

// ---------------------------------------------------------------------------------------------
// Rotation

void TFrmDashBoardMovInterna::ReiniciarTimer()
{
    // With the box unchecked, the rotation ends after the step that is running.
    if (ChkAnimate->isChecked())
        Timer1->start();
}

void TFrmDashBoardMovInterna::GirarGrafico(bool pTemporizado)
{
    // A tick that arrives while a step lets events through (the wait window, a timed step
    // waiting for the database) does nothing.
    if (FGirando)
        return;
    // The timer is stopped for the duration of the step, so a step can never overlap the next one.
    FGirando = true;
    Timer1->stop();
    // Its deleter runs on every exit, including the rethrow below: it clears FGirando and restarts
    // the timer, so a failed step still leads to the next tick.
    const std::unique_ptr<TFrmDashBoardMovInterna, void (*)(TFrmDashBoardMovInterna*)> fim(
        this, [](TFrmDashBoardMovInterna* j) {
            j->FGirando = false;
            j->ReiniciarTimer();
        });
    const auto passo = [this] {
        CarregarDados();
        RecriarDataSetGrafico(*CdsGraphMovDiaria);
        for (CdsDshMovDiaria->First(); !CdsDshMovDiaria->Eof(); CdsDshMovDiaria->Next())
            AdicionarPontoGrafico(*CdsGraphMovDiaria, CdsDshMovDiaria->FieldByName(QStringLiteral("Usuario")).AsString(),
                                  CdsDshMovDiaria->FieldByName(QStringLiteral("QtMovimentacao")).AsString(),
                                  VariarCor(clNavy, FundoPaginaEscura));
        // With no rows, the page keeps its previous chart, but FGraph still advances.
        if (CdsDshMovDiaria->RecordCount() > 0) {
            switch (FGraph) {
            case 1: GerarGraficoDia(); break;
            case 2: GerarGraficoMes(); break;
            default: GerarGraficoTop(); break;
            }
        }
        // Maps 1 to 2, 2 to 3 and 3 to 1. If CarregarDados throws, FGraph is not advanced, so the
        // next step retries the same chart.
        FGraph = FGraph % 3 + 1;
    };
    try {
        if (pTemporizado)
            passo(); // unattended: no wait window, nothing taken from the window in use
        else
            ExecutarComAguarde(passo);
    } catch (const std::exception& e) {
        // Any standard exception is wrapped in EVexaErro with the window's prefix before it
        // reaches TGuardaComando.
        throw EVexaErro(QStringLiteral("[TFrmDashBoardMovInterna] Ocorreu um erro: ") + TPadrao::MensagemDe(e));
    }
}

void TFrmDashBoardMovInterna::CarregarDados()
{
    const QDateTime agora = TRelogio::Agora();
    switch (FGraph) {
    case 1: CdsDshMovDiaria->Data(TMovimentacao::DshMovDiaria(agora, agora, 0)); break;
    case 2:
        // Covers the current month from midnight of its first day, as a wall-clock date through
        // DataHoraParede, up to now.
        CdsDshMovDiaria->Data(TMovimentacao::DshMovMensal(
            DataHoraParede(QDate(agora.date().year(), agora.date().month(), 1)), agora, 0));
        break;
    default:
        // The month is the box index plus 1, so March at index 2 gives 3; the year and the N are
        // read from the boxes' text.
        CdsDshMovDiaria->Data(TMovimentacao::DshMovMensalTop10(CbReferencia->currentIndex() + 1,
                                                                CbAno->currentText().toInt(),
                                                                CbTop->currentText().toInt()));
        break;
    }
}

// Each chart takes the height the window leaves under the title (pAltura 0): shapes of 300 by
// 120 or 140 made the page taller than the window, with a scroll bar.
void TFrmDashBoardMovInterna::GerarPagina(const QString& pTitulo, TTypeChart pTipo, const QString& pNome, int pAltura)
{
    // The only chart is 12 wide; a height of 0 leaves it the height under the title.
    const QString fragmento = WebCharts1.ContinuosProject()
                                  .Charts(TGrafico{pTipo, pNome, 12, pAltura, {TSerieGrafico{Legenda, CdsGraphMovDiaria->Data()}}})
                                  .HTML();
    // The colours are set before NewProject so the page uses them.
    WebCharts1.SetBackgroundColor(FundoPaginaEscura.name());
    WebCharts1.SetFontColor(TextoPaginaEscura.name());
    WebCharts1.NewProject().Title(TTitulo::H4, pTitulo).Rows({fragmento}).WebBrowser(WebBrowser1).Generated();
}

void TFrmDashBoardMovInterna::GerarGraficoDia()
{
    // The title takes today's date as dd/MM/yyyy, with Sufixo closing the parenthesis.
    GerarPagina(QStringLiteral("Desempenho Diário(") + TRelogio::Agora().date().toString(QStringLiteral("dd/MM/yyyy")) +
                    Sufixo,
                TTypeChart::horizontalBar, QStringLiteral("MovDia"), 0);
}

// The month chart shows the current month, and its title names it (not the month of the boxes).
void TFrmDashBoardMovInterna::GerarGraficoMes()
{
    // Uses the month and year from TRelogio, independent of the boxes, matching the data
    // CarregarDados loads for FGraph 2.
    const QDate hoje = TRelogio::Agora().date();
    GerarPagina(QStringLiteral("Desempenho Mensal(") + NomeMes(hoje.month()) + QLatin1Char('/') +
                    QString::number(hoje.year()) + Sufixo,
                TTypeChart::bar, QStringLiteral("MovMes"), 0);
}

void TFrmDashBoardMovInterna::GerarGraficoTop()
{
    // Built from the boxes' current text, the same values CarregarDados read for this step.
    GerarPagina(QStringLiteral("Top ") + CbTop->currentText() + QStringLiteral(" (") + CbReferencia->currentText() +
                    QLatin1Char('/') + CbAno->currentText() + Sufixo,
                TTypeChart::horizontalBar, QStringLiteral("MovMesTop10"), 0);
}
