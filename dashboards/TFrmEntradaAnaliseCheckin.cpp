/*
 * Check-in analysis for a chosen month and year. Four tiles show the units checked, returned,
 * segregated and still pending out of the invoiced units, and a chart page shows check-ins per
 * operator against the month before, and per sector. AtualizarAnalise runs every query first, then
 * fills the tiles and the data sets, and CriarDadosGrafico builds the chart data and calls
 * GerarGraficos. The single-shot Timer1 is stopped during each refresh and restarted with CbTime's
 * interval unless that interval is zero. A box choice refreshes with the wait window and the error
 * box, while a tick refreshes silently under a database deadline.
 */
#include "dashboards/TFrmEntradaAnaliseCheckin.h"

#include "dashboards/uDataSetGrafico.h"
#include "dashboards/uJanelaPainel.h"
#include "foundation/core/EVexaErro.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/text/TFormatoExibicao.h"
#include "foundation/entity/TPadrao.h"
#include "foundation/data/TPrazoAtualizacao.h"
#include "foundation/text/TRelogio.h"
#include "foundation/text/uDataHora.h"
#include "foundation/text/uFuncoes.h"
#include "model/receiving/TEntrada.h"
#include "shell/TCatalogoJanelas.h"
#include "shell/TGuardaComando.h"
#include "shell/uCores.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <memory>

// FormClose and the destructor clear it only while it still names this instance.
TFrmEntradaAnaliseCheckin* FrmEntradaAnaliseCheckin = nullptr;

namespace {

[[maybe_unused]] const bool registrado =
    TCatalogoJanelas::Registrar(QStringLiteral("TFrmEntradaAnaliseCheckin"), [](TSessao& s) {
        return TfrmPadrao::Criar<TFrmEntradaAnaliseCheckin>(s);
    });

const QColor clNavy(0, 0, 128);

// What a statement of a timed refresh may wait for its answer: well under the shortest interval.
constexpr int PrazoBancoMs = 10000;

// The text shown in CbTime and its interval in milliseconds. Intervalo matches the exact text, so
// the box items come from this table; 0 means no automatic refresh.
const struct {
    const char* texto;
    int ms;
} Intervalos[] = {{"Desativado", 0},   {"1 min", 60000},   {"1,5 min", 90000}, {"2 min", 120000}, {"2,5 min", 150000},
                  {"3 min", 180000},   {"4 min", 240000},  {"5 min", 300000},  {"10 min", 600000}};

QComboBox* Lista(QWidget* pai, const QString& nome)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    c->setMinimumWidth(110);
    return c;
}

// Stacks a caption above the field with a stretch below it; the caption takes the field's parent,
// so the field must already have one.
QVBoxLayout* Rotulado(const QString& rotulo, QWidget* campo)
{
    auto* v = new QVBoxLayout;
    v->addWidget(new QLabel(rotulo, campo->parentWidget()));
    v->addWidget(campo);
    v->addStretch(1);
    return v;
}

} // namespace

TFrmEntradaAnaliseCheckin::TFrmEntradaAnaliseCheckin(TSessao& sessao, QWidget* parent) : TfrmPadrao(sessao, parent)
{
    setObjectName(QStringLiteral("FrmEntradaAnaliseCheckin"));
    setWindowTitle(QStringLiteral("Análise de CheckIn"));
    resize(1100, 700);

    auto* topo = new QHBoxLayout;
    CbMes = Lista(this, QStringLiteral("CbMes"));
    // Twelve month names, so the box index is the month minus one.
    for (int m = 1; m <= 12; ++m)
        CbMes->addItem(NomeMes(m));
    CbAnos = Lista(this, QStringLiteral("CbAnos"));
    CbTime = Lista(this, QStringLiteral("CbTime"));
    for (const auto& i : Intervalos)
        CbTime->addItem(QString::fromUtf8(i.texto));
    // Index 1 is "1 min", matching the 60000 ms set on the timer below.
    CbTime->setCurrentIndex(1);
    auto* filtros = new QGridLayout;
    filtros->addLayout(Rotulado(QStringLiteral("Mês Referência"), CbMes), 0, 0);
    filtros->addLayout(Rotulado(QStringLiteral("Ano Referência"), CbAnos), 1, 0);
    filtros->addLayout(Rotulado(QStringLiteral("Atualização"), CbTime), 2, 0);
    topo->addLayout(filtros);

    auto* blocos = new QGroupBox(QStringLiteral("SKU / Indíce"), this);
    auto* lb = new QHBoxLayout(blocos);
    // Each Bloco call also writes the number and percentage labels it creates into the two members
    // passed by reference.
    lb->addWidget(Bloco(QStringLiteral("Conferido"), 0x0062C400, LblConferido, LblPercConferido, QStringLiteral("Conferido")));
    lb->addWidget(Bloco(QStringLiteral("Devolvido"), 0x004A4AFF, LblDevolvido, LblPercDevolvido, QStringLiteral("Devolvido")));
    lb->addWidget(Bloco(QStringLiteral("Segregado"), 0x004A4AFF, LblSegregado, LblPercSegregado, QStringLiteral("Segregado")));
    lb->addWidget(Bloco(QStringLiteral("Pendente"), 0x0066FFFF, LblPendente, LblPercPendente, QStringLiteral("Pendente")));
    topo->addWidget(blocos, 1);

    auto* rodape = new QWidget(this);
    rodape->setObjectName(QStringLiteral("PnlGrafico"));
    auto* lr = new QVBoxLayout(rodape);
    lr->setContentsMargins(0, 0, 0, 0);
    WebBrowser1 = TWebCharts::NovoNavegador(rodape);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setContextMenuPolicy(Qt::NoContextMenu);
    lr->addWidget(WebBrowser1);

    auto* v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(rodape, 1);

    auto tabela = [this](const char* nome) {
        auto* t = new TClientDataSet(this);
        t->setObjectName(QString::fromLatin1(nome));
        return t;
    };
    CdsDhsEntrada01 = tabela("CdsDhsEntrada01");
    CdsDhsEntrPorUsuario = tabela("CdsDhsEntrPorUsuario");
    CdsDhsEntrPorUsuarioMesAnt = tabela("CdsDhsEntrPorUsuarioMesAnt");
    CdsDhsEntrPorSetor = tabela("CdsDhsEntrPorSetor");
    CdsGraphPorUsuario = tabela("CdsGraphPorUsuario");
    CdsGraphPorUsuarioMesAnt = tabela("CdsGraphPorUsuarioMesAnt");
    CdsGraphPorSetor = tabela("CdsGraphPorSetor");

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(60000);
    Timer1->setSingleShot(true); // started again at the end of each refresh
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    // Only the user's choices refresh (activated), not the changes the window makes itself.
    connect(CbMes, &QComboBox::activated, this, [this] { TGuardaComando::Executar([this] { CbMesClick(); }); });
    // Month and year both run CbMesClick, each wrapped in TGuardaComando::Executar so that a
    // failure reaches the error box.
    connect(CbAnos, &QComboBox::activated, this, [this] { TGuardaComando::Executar([this] { CbMesClick(); }); });
    connect(CbTime, &QComboBox::activated, this, [this] { TGuardaComando::Executar([this] { CbTimeClick(); }); });
}

// Builds one tile and returns it, storing its number label in numero and its percentage label in
// percentual; corBgr becomes the background colour through CorBGR.
QWidget* TFrmEntradaAnaliseCheckin::Bloco(const QString& titulo, quint32 corBgr, QLabel*& numero, QLabel*& percentual,
                                           const QString& nome)
{
    auto* bloco = new QFrame(this);
    bloco->setObjectName(QStringLiteral("Pnl") + nome);
    bloco->setAutoFillBackground(true);
    // The #Pnl selector colours only this frame, while the QLabel rule gives black text to every
    // label inside it.
    bloco->setStyleSheet(QStringLiteral("#Pnl%1 { background-color: %2; border-radius: 4px; } QLabel { color: black; }")
                             .arg(nome, CorBGR(corBgr).name()));
    bloco->setMinimumSize(170, 110);
    auto* l = new QVBoxLayout(bloco);
    auto* t = new QLabel(titulo, bloco);
    QFont ft = t->font();
    ft.setPixelSize(15);
    ft.setBold(true);
    t->setFont(ft);
    numero = new QLabel(QStringLiteral("0"), bloco);
    numero->setObjectName(QStringLiteral("Lbl") + nome);
    QFont fn = numero->font();
    fn.setPixelSize(30);
    fn.setBold(true);
    numero->setFont(fn);
    percentual = new QLabel(QStringLiteral("%"), bloco);
    percentual->setObjectName(QStringLiteral("LblPerc") + nome);
    QFont fp = percentual->font();
    fp.setPixelSize(18);
    percentual->setFont(fp);
    l->addWidget(t);
    l->addWidget(numero, 1, Qt::AlignRight);
    l->addWidget(percentual, 0, Qt::AlignRight);
    return bloco;
}

TFrmEntradaAnaliseCheckin::~TFrmEntradaAnaliseCheckin()
{
    if (FrmEntradaAnaliseCheckin == this)
        FrmEntradaAnaliseCheckin = nullptr;
}

void TFrmEntradaAnaliseCheckin::FormCreate()
{
    TfrmPadrao::FormCreate();
    FrmEntradaAnaliseCheckin = this;
    const QDate hoje = TRelogio::Agora().date();
    // Opens on the current month and, below, on the current year.
    CbMes->setCurrentIndex(hoje.month() - 1);
    CbAnos->clear();
    // Ten years with the newest first, the current year and the nine before it, so index 0 is the
    // current year.
    for (int a = hoje.year(); a > hoje.year() - 10; --a)
        CbAnos->addItem(QString::number(a));
    CbAnos->setCurrentIndex(0);
    CbTime->setCurrentIndex(1);
    // For "1 min" this is 60000; the timer is first started by the refresh below, through
    // ReiniciarTimer.
    Timer1->setInterval(Intervalo(CbTime->currentText()));
    // A failure of the first load reaches the error box; the window stays and tries again on
    // its timer.
    TGuardaComando::Executar([this] { AtualizarAnalise(false); });
}

bool TFrmEntradaAnaliseCheckin::FormClose()
{
    if (!TfrmPadrao::FormClose())
        return false;
    Timer1->stop();
    if (FrmEntradaAnaliseCheckin == this)
        FrmEntradaAnaliseCheckin = nullptr;
    return true;
}

void TFrmEntradaAnaliseCheckin::showEvent(QShowEvent* evento)
{
    TfrmPadrao::showEvent(evento);
    PreencherAreaPrincipal(this);
}

// Returns the chosen month and the month before, each from its first to its last day. For month 1
// of year A the month before is 12 of A-1, labelled NomeMes(12)/A-1; for month 5 it is month 4 of
// A.
TFrmEntradaAnaliseCheckin::TPeriodos TFrmEntradaAnaliseCheckin::Periodos(int pMes, int pAno)
{
    TPeriodos p;
    p.Inicial = QDate(pAno, pMes, 1);
    p.Final = QDate(pAno, pMes, DiasNoMes(pMes, pAno));
    const int mesAnterior = pMes == 1 ? 12 : pMes - 1;
    const int anoAnterior = pMes == 1 ? pAno - 1 : pAno;
    p.InicialAnterior = QDate(anoAnterior, mesAnterior, 1);
    p.FinalAnterior = QDate(anoAnterior, mesAnterior, DiasNoMes(mesAnterior, anoAnterior));
    p.RotuloAnterior = NomeMes(mesAnterior) + QLatin1Char('/') + QString::number(anoAnterior);
    return p;
}

int TFrmEntradaAnaliseCheckin::Intervalo(const QString& pEntrada)
{
    for (const auto& i : Intervalos)
        if (pEntrada == QString::fromUtf8(i.texto))
            return i.ms;
    // Text that is not in the table gives 0, the same as "Desativado".
    return 0;
}

QString TFrmEntradaAnaliseCheckin::Percentual(double pValor, double pTotal)
{
    // A month without invoiced units has no share to show.
    const double p = pTotal == 0 ? 0 : pValor / pTotal * 100;
    // E.g. 35 of 200 gives 17.5, formatted with two decimals and a percent sign.
    return TFormatoExibicao::FormatFloat(QStringLiteral("##0.00"), p) + QLatin1Char('%');
}

// A month or year choice refreshes with the wait window and without the timer's deadline.
void TFrmEntradaAnaliseCheckin::CbMesClick() { AtualizarAnalise(false); }

void TFrmEntradaAnaliseCheckin::CbTimeClick()
{
    // "Desativado" only stops the timer; any other interval refreshes at once, and that refresh
    // restarts the timer with the new interval.
    Timer1->setInterval(Intervalo(CbTime->currentText()));
    if (Timer1->interval() == 0)
        Timer1->stop();
    else
        AtualizarAnalise(false);
}

void TFrmEntradaAnaliseCheckin::Timer1Timer()
{
    // prazo lives until this method returns, so its limit covers every query of the refresh.
    const TPrazoAtualizacao prazo(this, PrazoBancoMs);
    // An EVexaErro was already logged by LogErrorRaise and is dropped here; any other exception is
    // left to ExecutarRegistrando.
    TGuardaComando::ExecutarRegistrando([this] {
        try {
            AtualizarAnalise(true);
        } catch (const EVexaErro&) {
            // already in the log, with the window's prefix
        }
    });
}

void TFrmEntradaAnaliseCheckin::ReiniciarTimer()
{
    // "Desativado": no tick at all (a timer of 0 ms would tick without pause).
    if (Timer1->interval() > 0)
        Timer1->start();
}

void TFrmEntradaAnaliseCheckin::AtualizarAnalise(bool pPeloTimer)
{
    // A tick that arrives while a refresh runs (the wait window lets timers through) does nothing.
    if (FAtualizando)
        return;
    FAtualizando = true;
    // Clears FAtualizando on every exit, including the error raised in the catch, so a failed
    // refresh does not block later ones.
    const std::unique_ptr<bool, void (*)(bool*)> fim(&FAtualizando, [](bool* b) { *b = false; });
    // Stopped so no tick falls due during this refresh; ReiniciarTimer starts it again on both the
    // success and the error path.
    Timer1->stop();
    if (!pPeloTimer) {
        // Only a refresh the user started shows the wait window and fills the main area again.
        MostrarAguarde();
        PreencherAreaPrincipal(this);
    }
    try {
        // The month comes from the box index and the year from the box text.
        const int mes = CbMes->currentIndex() + 1;
        const int ano = CbAnos->currentText().toInt();
        const TPeriodos p = Periodos(mes, ano);
        auto dia = [](const QDate& d) { return DataHoraParede(d); };
        // every figure first: a failure leaves the tiles and the page as they were
        const DataPacket totais = TEntrada::DshEntrada01(0, dia(p.Inicial), dia(p.Final));
        const DataPacket porUsuario = TEntrada::DhsEntrPorUsuario(0, dia(p.Inicial), dia(p.Final));
        // The month before uses the same per-operator query with the bounds from Periodos, while
        // the sector query takes the month and year directly.
        const DataPacket anterior = TEntrada::DhsEntrPorUsuario(0, dia(p.InicialAnterior), dia(p.FinalAnterior));
        const DataPacket porSetor = TEntrada::DhsEntrPorSetor(mes, ano);

        CdsDhsEntrada01->Close();
        CdsDhsEntrada01->Data(totais);
        // Empty totals read as 0 for every figure, so the tiles show 0 and Percentual shows 0 for
        // a zero total.
        auto valor = [this](const char* campo) {
            return CdsDhsEntrada01->IsEmpty() ? 0.0 : CdsDhsEntrada01->FieldByName(QString::fromLatin1(campo)).AsFloat();
        };
        const double n = valor("QtNotaFiscal");
        const double c = valor("QtEntrada");
        const double s = valor("QtSegregado");
        const double d = valor("QtDevolvida");
        // Pending is invoiced minus checked, segregated and returned: n 200, c 150, s 10 and d 5
        // give 35, shown as 17.50 percent. It drops below zero when those three exceed n.
        const double pendente = n - c - s - d;
        const QString inteiro = QStringLiteral("0");
        LblConferido->setText(TFormatoExibicao::FormatFloat(inteiro, c));
        LblSegregado->setText(TFormatoExibicao::FormatFloat(inteiro, s));
        LblDevolvido->setText(TFormatoExibicao::FormatFloat(inteiro, d));
        LblPendente->setText(TFormatoExibicao::FormatFloat(inteiro, pendente));
        // Every percentage is a share of the invoiced units n.
        LblPercConferido->setText(Percentual(c, n));
        LblPercDevolvido->setText(Percentual(d, n));
        LblPercSegregado->setText(Percentual(s, n));
        LblPercPendente->setText(Percentual(pendente, n));

        CdsDhsEntrPorUsuario->Close();
        CdsDhsEntrPorUsuario->Data(porUsuario);
        CdsDhsEntrPorUsuarioMesAnt->Close();
        CdsDhsEntrPorUsuarioMesAnt->Data(anterior);
        CdsDhsEntrPorSetor->Close();
        CdsDhsEntrPorSetor->Data(porSetor);
        // The previous month's label is stored only after every query has succeeded, together with
        // its data, so the legend and the bars always refer to the same month.
        FRotuloAnterior = p.RotuloAnterior;
        CriarDadosGrafico();
    } catch (const std::exception& e) {
        // The wait window is closed and the timer restarted here because the raise that follows
        // leaves the method and skips the same steps below.
        if (!pPeloTimer)
            FecharAguarde();
        ReiniciarTimer();
        LogErrorRaise(QStringLiteral("Ocorreu um erro: ") + TPadrao::MensagemDe(e));
    }
    if (!pPeloTimer)
        FecharAguarde();
    ReiniciarTimer();
}

void TFrmEntradaAnaliseCheckin::CriarDadosGrafico()
{
    // The month before is matched to this month's operators by the full name: an operator who
    // checked nothing then gets 0, and one who checked only then has no bar.
    QHash<QString, QString> anterior;
    // QHash::insert keeps the last row when a name appears twice.
    for (CdsDhsEntrPorUsuarioMesAnt->First(); !CdsDhsEntrPorUsuarioMesAnt->Eof(); CdsDhsEntrPorUsuarioMesAnt->Next())
        anterior.insert(CdsDhsEntrPorUsuarioMesAnt->FieldByName(QStringLiteral("NmUsuario")).AsString(),
                        CdsDhsEntrPorUsuarioMesAnt->FieldByName(QStringLiteral("Entrada")).AsString());
    RecriarDataSetGrafico(*CdsGraphPorUsuario);
    RecriarDataSetGrafico(*CdsGraphPorUsuarioMesAnt);
    for (CdsDhsEntrPorUsuario->First(); !CdsDhsEntrPorUsuario->Eof(); CdsDhsEntrPorUsuario->Next()) {
        const QString nome = CdsDhsEntrPorUsuario->FieldByName(QStringLiteral("NmUsuario")).AsString();
        // Labels are cut to 15 characters, but the month before is looked up by the full name, so
        // two operators with the same 15-character prefix keep their own values.
        AdicionarPontoGrafico(*CdsGraphPorUsuario, nome.left(15),
                              CdsDhsEntrPorUsuario->FieldByName(QStringLiteral("Entrada")).AsString(),
                              QStringLiteral("0, 128, 0"));
        // Both series get one point per operator of this month, in the same order, so each pair of
        // bars lines up.
        AdicionarPontoGrafico(*CdsGraphPorUsuarioMesAnt, nome.left(15), anterior.value(nome, QStringLiteral("0")),
                              QStringLiteral("255, 0, 0"));
    }
    RecriarDataSetGrafico(*CdsGraphPorSetor);
    // Sector names are cut to 15 characters, one navy-based colour per point.
    for (CdsDhsEntrPorSetor->First(); !CdsDhsEntrPorSetor->Eof(); CdsDhsEntrPorSetor->Next())
        AdicionarPontoGrafico(*CdsGraphPorSetor,
                              CdsDhsEntrPorSetor->FieldByName(QStringLiteral("NmEnderecoSetor")).AsString().left(15),
                              CdsDhsEntrPorSetor->FieldByName(QStringLiteral("QtEntra")).AsString(), VariarCor(clNavy));
    GerarGraficos();
}

void TFrmEntradaAnaliseCheckin::GerarGraficos()
{
    // The boxes' month name and year joined by a slash, used as the legend of this month's series
    // and in the page title.
    const QString referencia = CbMes->currentText() + QLatin1Char('/') + CbAnos->currentText();
    // Two fragments of 6 columns each; Rows below puts the operator chart before the sector chart.
    const QString setor = WebCharts1.ContinuosProject()
                              .Charts({TTypeChart::bar, QStringLiteral("CheckInSetor"), 6, 0,
                                       {{QStringLiteral("CheckIn por Setor"), CdsGraphPorSetor->Data()}}})
                              .HTML();
    const QString usuario = WebCharts1.ContinuosProject()
                                .Charts({TTypeChart::horizontalBar, QStringLiteral("CheckInUsuario"), 6, 0,
                                         {{referencia, CdsGraphPorUsuario->Data()},
                                          {FRotuloAnterior, CdsGraphPorUsuarioMesAnt->Data()}}})
                                .HTML();
    // NewProject renders the title and the two fragments into WebBrowser1, which is what a refresh
    // leaves on screen.
    WebCharts1.NewProject()
        .Title(TTitulo::H4, QStringLiteral("CheckIn por Colaborador. Ref: ") + referencia)
        .Rows({usuario, setor})
        .WebBrowser(WebBrowser1)
        .Generated();
}
