/*
 * Today's production panel. Ler reads four TEntrada reports (sectors, exclusions, volumes, worked
 * times) for one instant into a TDados. MontarIndicadores then loads them into the four datasets
 * and writes the sector grid and its totals, the volume tiles, the units per hour with an arrow
 * against earlier weeks, and the finish forecast. A refresh comes from the search action or from
 * the single-shot one-minute Timer2, which each refresh starts again until production counts as
 * finished; FAtualizando stops one refresh from running inside another. A failure shows a red
 * out-of-date banner with the last good time, and Posicionar centres every block after each build
 * and resize.
 */
#include "dashboards/TFrmIndicadorProducao.h"

#include "dashboards/uMarcaDesatualizado.h"
#include "dashboards/uJanelaPainel.h"
#include "foundation/core/EVexaErro.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/text/TFormatoExibicao.h"
#include "foundation/entity/TPadrao.h"
#include "foundation/data/TPrazoAtualizacao.h"
#include "foundation/text/TRelogio.h"
#include "foundation/text/uFuncoes.h"
#include "model/receiving/TEntrada.h"
#include "shell/TCatalogoJanelas.h"
#include "shell/TGuardaComando.h"
#include "shell/uCores.h"

#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>

// Set in FormCreate and cleared by FormClose or the destructor, each only while it still points to
// that window.
TFrmIndicadorProducao* FrmIndicadorProducao = nullptr;

// One refresh's four packets. All are read before any is shown, so a failed query leaves the
// screen as it was.
struct TFrmIndicadorProducao::TDados {
    DataPacket Setores, Exclusoes, Volumes, Tempos;
};

namespace {
// What a timed refresh gives each statement (the interval is a minute).
constexpr int PrazoBancoMs = 10000;

// Registers a factory under the class name, so the window catalogue can create the panel by that
// string.
[[maybe_unused]] const bool registrado = TCatalogoJanelas::Registrar(
    QStringLiteral("TFrmIndicadorProducao"), [](TSessao& s) { return TfrmPadrao::Criar<TFrmIndicadorProducao>(s); });

// Colours are written as BGR integers and turned into QColor by CorBGR.
const QColor CorFundo = CorBGR(0x00C08000);
const QColor CorTitulo = CorBGR(0x00B99D7F);
const QColor CorLinhaImpar = CorBGR(0x00F7EFE1);
const QColor CorLinhaPar = CorBGR(0x00FFF7DD);
const QString FormatoUnidades = QStringLiteral("#,###,##0");
// Column widths of the two grids: 5, 170 and 100 pixels in the design, or what the titles
// (10 points, bold) and the figures (12 points; 14 bold for "Atendimento") need in the fonts
// at hand. The grids are 22 pixels wider than their columns.
QList<int> LargurasColunas()
{
    // Width of the text in bold Tahoma at the given point size, plus 14 pixels of padding.
    auto largura = [](int pontos, const QString& texto) {
        QFont f(QStringLiteral("Tahoma"));
        f.setPointSize(pontos);
        f.setBold(true);
        return QFontMetrics(f).horizontalAdvance(texto) + 14;
    };
    // Column 0 is a 5-pixel spacer and column 1 the 170-pixel sector name; neither grows with the
    // fonts.
    QList<int> l = {5, 170};
    const QStringList titulos = {QStringLiteral("Demanda Unid"), QStringLiteral("Produzido"), QStringLiteral("Ñ Impresso"),
                                 QStringLiteral("Exclusões"), QStringLiteral("Atendimento")};
    for (int c = 0; c < titulos.size(); ++c)
        l << std::max({100, largura(10, titulos[c]),
                       c == 4 ? largura(14, QStringLiteral("100,00%")) : largura(12, QStringLiteral("9.999.999"))});
    return l;
}

int LarguraGrade()
{
    // Computed once and kept in the static; with every column at its minimum it is 22 + 5 + 170 +
    // 5 × 100 = 697 pixels.
    static const int largura = [] {
        int soma = 22;
        for (int c : LargurasColunas())
            soma += c;
        return soma;
    }();
    return largura;
}
constexpr int LadoTileL = 150;
constexpr int LadoTileA = 60;

// Unit counts use the grouping format unless a caller passes another.
QString Numero(double valor, const QString& formato = FormatoUnidades)
{
    return TFormatoExibicao::FormatFloat(formato, valor);
}

QString Percentual(double produzido, double demandado)
{
    // No demand gives "0%". Otherwise, for example, 450 produced of 600 demanded is 75 formatted
    // with "##0.00" and followed by '%'.
    if (demandado == 0)
        return QStringLiteral("0%");
    return TFormatoExibicao::FormatFloat(QStringLiteral("##0.00"), produzido * 100 / demandado) + QLatin1Char('%');
}

QLabel* Rotulo(QWidget* pai, const char* nome, const QString& texto, int pixels, bool negrito,
               Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter, const QColor& cor = Qt::black)
{
    auto* l = new QLabel(texto, pai);
    // A null name leaves the object name empty; fixed captions such as "TOTAL" are created this
    // way.
    if (nome)
        l->setObjectName(QString::fromLatin1(nome));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(pixels);
    f.setBold(negrito);
    l->setFont(f);
    l->setAlignment(alinhamento);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    // the program's style sheet gives every text its dark colour, over a palette
    l->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(cor.name()));
    return l;
}

QWidget* Painel(QWidget* pai, const char* nome)
{
    auto* w = new QWidget(pai);
    w->setObjectName(QString::fromLatin1(nome));
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
    return w;
}

// The caption picture over a tile: its name in white on the panel's blue band.
QPixmap FiguraLegenda(const QString& texto, int largura)
{
    // 22 pixels high, the caption row Tile reserves; the half-pixel offset keeps the antialiased
    // rounded edge inside the pixmap.
    QPixmap pm(largura, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(CorBGR(0x00804000));
    p.drawRoundedRect(QRectF(0.5, 0.5, largura - 1, 21), 4, 4);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, largura, 22), Qt::AlignCenter, texto);
    return pm;
}

// The arrows beside the units per hour: up in green, down in red.
QPixmap FiguraSeta(bool acima)
{
    // A 44 × 44 transparent square; the two arrows are mirror images of each other top to bottom.
    QPixmap pm(44, 44);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(acima ? QColor(0, 160, 60) : QColor(210, 30, 30));
    QPainterPath seta;
    if (acima) {
        seta.moveTo(22, 2);
        seta.lineTo(42, 24);
        seta.lineTo(30, 24);
        seta.lineTo(30, 42);
        seta.lineTo(14, 42);
        seta.lineTo(14, 24);
        seta.lineTo(2, 24);
    } else {
        seta.moveTo(22, 42);
        seta.lineTo(42, 20);
        seta.lineTo(30, 20);
        seta.lineTo(30, 2);
        seta.lineTo(14, 2);
        seta.lineTo(14, 20);
        seta.lineTo(2, 20);
    }
    seta.closeSubpath();
    p.drawPath(seta);
    return pm;
}

// A tile: its caption picture and, under it, a 150 x 60 frame with the number right-aligned.
QLabel* Tile(QWidget* pai, const char* nome, const QString& legenda, int x, int y, int largura = LadoTileL)
{
    auto* figura = new QLabel(pai);
    figura->setPixmap(FiguraLegenda(legenda, largura));
    figura->setGeometry(x, y, largura, 22);
    // The number sits 2 pixels below the 22-pixel caption; the style sheet set here replaces the
    // colour-only one Rotulo gave it.
    auto* numero = Rotulo(pai, nome, QString(), 43, true, Qt::AlignRight | Qt::AlignVCenter);
    numero->setGeometry(x, y + 24, largura, LadoTileA);
    numero->setFrameShape(QFrame::Box);
    // A 6-pixel right margin keeps the right-aligned figure off the 2-pixel border.
    numero->setContentsMargins(0, 0, 6, 0);
    numero->setStyleSheet(QStringLiteral("QLabel { border: 2px solid #406080; background: white; color: black; }"));
    return numero;
}

QTableWidget* Grade(QWidget* pai, const char* nome)
{
    // A read-only display grid with no headers, selection, focus or scroll bars; its seven columns
    // take the widths from LargurasColunas.
    auto* g = new QTableWidget(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->setFocusPolicy(Qt::NoFocus);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setColumnCount(7);
    const QList<int> larguras = LargurasColunas();
    for (int c = 0; c < 7; ++c)
        g->setColumnWidth(c, larguras[c]);
    // Fixed to the columns' sum plus the 22 extra pixels, so the header grid, the sector grid and
    // the totals panel line up.
    g->setFixedWidth(LarguraGrade());
    g->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: #a0a0a0; background: white; }"));
    return g;
}

QTableWidgetItem* Celula(QTableWidget* g, int linha, int coluna, const QString& texto, int pontos, bool negrito,
                         Qt::Alignment alinhamento, const QColor& fundo, const char* familia = "Tahoma")
{
    // Every cell is a new item with its own font and colours; setItem replaces whatever item the
    // cell held before.
    auto* item = new QTableWidgetItem(texto);
    QFont f(QString::fromLatin1(familia));
    f.setPointSize(pontos);
    f.setBold(negrito);
    item->setFont(f);
    item->setTextAlignment(alinhamento);
    item->setBackground(fundo);
    item->setForeground(Qt::black);
    g->setItem(linha, coluna, item);
    return item;
}

} // namespace

TFrmIndicadorProducao::TFrmIndicadorProducao(TSessao& sessao, QWidget* parent) : TfrmPadrao(sessao, parent)
{
    setObjectName(QStringLiteral("FrmIndicadorProducao"));
    setWindowTitle(QStringLiteral("Painel de Produção"));
    // The start size only; Posicionar centres the blocks in whatever size the window ends up with.
    resize(1400, 800);
    setAutoFillBackground(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, CorFundo);
    setPalette(fundo);
    // the blue holds under the program's style too, whose child windows are light grey
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#FrmIndicadorProducao { background-color: %1; }").arg(CorFundo.name()));

    // One dataset per report; each build closes them and loads the new packets.
    cdsRelatorio = new TClientDataSet(this);
    CdsRelatorioExcl = new TClientDataSet(this);
    CdsRelatorioVolume = new TClientDataSet(this);
    CdsRelatorioTempo = new TClientDataSet(this);

    // AdvStringGrid1 holds only the two header rows; AdvStringGrid2 holds the sector rows and is
    // placed right below it.
    AdvStringGrid1 = Grade(this, "AdvStringGrid1");
    AdvStringGrid2 = Grade(this, "AdvStringGrid2");

    // totals under the grids, each right-aligned under its column
    Panel5 = Painel(this, "Panel5");
    Panel5->setFixedSize(LarguraGrade(), 44);
    auto* total = Rotulo(Panel5, nullptr, QStringLiteral("TOTAL"), 24, true);
    total->setGeometry(10, 0, 160, 44);
    LblTotDem = Rotulo(Panel5, "LblTotDem", QString(), 24, true, Qt::AlignRight | Qt::AlignVCenter);
    LblTotPro = Rotulo(Panel5, "LblTotPro", QString(), 24, true, Qt::AlignRight | Qt::AlignVCenter);
    LblTotNImp = Rotulo(Panel5, "LblTotNImp", QString(), 24, true, Qt::AlignRight | Qt::AlignVCenter);
    LblTotExc = Rotulo(Panel5, "LblTotExc", QString(), 24, true, Qt::AlignRight | Qt::AlignVCenter);
    LblTotEfi = Rotulo(Panel5, "LblTotEfi", QString(), 24, true, Qt::AlignRight | Qt::AlignVCenter);
    // each total ends 2 pixels before its column's right edge ("Atendimento" 22 pixels before the
    // panel's, which is the same edge)
    const QList<QLabel*> totais = {LblTotDem, LblTotPro, LblTotNImp, LblTotExc, LblTotEfi};
    // The first total spans the widths of columns 0 and 1, 175 pixels at the minimum widths. With
    // "Demanda Unid" at 100 pixels, LblTotDem covers x 175 to 273 and the next total starts at
    // 275.
    const QList<int> larguras = LargurasColunas();
    int direita = larguras[0] + larguras[1];
    for (int i = 0; i < totais.size(); ++i) {
        direita += larguras[i + 2];
        totais[i]->setGeometry(direita - larguras[i + 2], 0, larguras[i + 2] - 2, 44);
    }

    // tiles
    Panel1 = Painel(this, "Panel1");
    constexpr int margem = 10;
    // Four tiles and five 10-pixel gaps: 4 × 150 + 50 = 650 pixels.
    const int largura = 4 * LadoTileL + 5 * margem;
    Panel1->setFixedWidth(largura);
    auto titulo = [this](const QString& texto, int y) {
        auto* l = Rotulo(Panel1, nullptr, texto, 18, true, Qt::AlignCenter);
        l->setGeometry(0, y, Panel1->width(), 26);
    };
    titulo(QStringLiteral("VOLUMES"), 6);
    int x = margem;
    // The first row's tiles start at x = 10, 170, 330 and 490 at y = 34, the second row at y =
    // 156. "Pedidos não processados" spans 650 − 20 = 630 pixels at y = 256.
    LblDemanda = Tile(Panel1, "LblDemanda", QStringLiteral("Processados"), x, 34);
    LblCancelado = Tile(Panel1, "LblCancelado", QStringLiteral("Cancelado"), x += LadoTileL + margem, 34);
    LblExtra = Tile(Panel1, "LblExtra", QStringLiteral("Extra"), x += LadoTileL + margem, 34);
    LblTotalVolume = Tile(Panel1, "LblTotalVolume", QStringLiteral("Total"), x += LadoTileL + margem, 34);
    titulo(QStringLiteral("STATUS DOS VOLUMES"), 128);
    x = margem;
    LblImpresso = Tile(Panel1, "LblImpresso", QStringLiteral("Impresso"), x, 156);
    LblSeparacao = Tile(Panel1, "LblSeparacao", QStringLiteral("Em Separação"), x += LadoTileL + margem, 156);
    LblConferencia = Tile(Panel1, "LblConferencia", QStringLiteral("Em Conferência"), x += LadoTileL + margem, 156);
    LblProd = Tile(Panel1, "LblProd", QStringLiteral("Produzidos"), x += LadoTileL + margem, 156);
    LblNProcessado = Tile(Panel1, "LblNProcessado", QStringLiteral("Pedidos não processados"), margem, 256,
                          largura - 2 * margem);

    // units per hour, last refresh, forecast
    Panel2 = Painel(this, "Panel2");
    // Four pixels wider than the grids; Posicionar moves it 2 pixels left of them, so it overhangs
    // both sides.
    Panel2->setFixedSize(LarguraGrade() + 4, 110);
    auto* media = Rotulo(Panel2, nullptr, QStringLiteral("MÉDIA DE UNIDADES PRODUZIDAS POR HORA:"), 22, true,
                         Qt::AlignRight | Qt::AlignVCenter);
    media->setGeometry(8, 8, Panel2->width() - 16, 50);
    LblUltAtualizacao = Rotulo(Panel2, "LblUltAtualizacao", QStringLiteral("Última atualização: "), 14, false);
    LblUltAtualizacao->setGeometry(8, 70, 260, 30);
    LblDesatualizado = Rotulo(Panel2, "LblDesatualizado", QString(), 14, true, Qt::AlignCenter, Qt::white);
    LblDesatualizado->setStyleSheet(QStringLiteral("QLabel { background: #c00000; color: white; padding: 0 8px; }"));
    LblDesatualizado->setGeometry(270, 70, Panel2->width() - 278, 30);
    // Hidden until a refresh fails; the next successful one hides it again.
    LblDesatualizado->hide();

    Panel3 = Painel(this, "Panel3");
    Panel3->setFixedSize(300, 110);
    LblMedProd = Rotulo(Panel3, "LblMedProd", QStringLiteral("0"), 64, true, Qt::AlignLeft | Qt::AlignVCenter);
    LblMedProd->setGeometry(10, 10, 220, 90);
    // Both arrows start hidden; the first build shows exactly one of them.
    ImgUp = new QLabel(Panel3);
    ImgUp->setObjectName(QStringLiteral("ImgUp"));
    ImgUp->setPixmap(FiguraSeta(true));
    ImgUp->setToolTip(QStringLiteral("Acima da Média Geral"));
    ImgUp->adjustSize();
    ImgUp->hide();
    ImgDown = new QLabel(Panel3);
    ImgDown->setObjectName(QStringLiteral("ImgDown"));
    ImgDown->setPixmap(FiguraSeta(false));
    ImgDown->setToolTip(QStringLiteral("Abaixo da Média Geral"));
    ImgDown->adjustSize();
    ImgDown->hide();

    Panel4 = Painel(this, "Panel4");
    // The forecast panel takes what Panel3 leaves of the tile width: 650 − 300 − 4 = 346 pixels.
    Panel4->setFixedSize(largura - Panel3->width() - 4, 110);
    auto* previsao = Rotulo(Panel4, nullptr, QStringLiteral("Previsão de Término"), 16, true, Qt::AlignCenter);
    previsao->setGeometry(0, 4, Panel4->width(), 24);
    LblPrevTermino = Rotulo(Panel4, "LblPrevTermino", QString(), 48, true, Qt::AlignCenter, QColor(255, 0, 0));
    LblPrevTermino->setGeometry(0, 30, Panel4->width(), 76);

    // A child of the window, not of a panel; Posicionar places it above the grids and raises it
    // over them.
    LblAtualizando = Rotulo(this, "LblAtualizando", QStringLiteral("Atualizando..."), 16, true,
                            Qt::AlignLeft | Qt::AlignVCenter, Qt::white);
    LblAtualizando->adjustSize();

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(60000);
    Timer2->setSingleShot(true); // started again at the end of each refresh until production is finished
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
}

TFrmIndicadorProducao::~TFrmIndicadorProducao()
{
    if (FrmIndicadorProducao == this)
        FrmIndicadorProducao = nullptr;
}

void TFrmIndicadorProducao::FormCreate()
{
    TfrmPadrao::FormCreate();
    // Set before the first search, so the panel is reachable while that search runs.
    FrmIndicadorProducao = this;
    DefinirAtalhos(aPesquisar);
    LblAtualizando->hide();
    LblPrevTermino->clear();
    // The wait window covers the header and the first search; FecharAguarde runs whether that
    // search succeeds or fails.
    MostrarAguarde();
    MontarCabecalho();
    // A failure of the first search is shown; the window stays and its timer tries again.
    TGuardaComando::Executar([this] { Pesquisar(); });
    FecharAguarde();
}

bool TFrmIndicadorProducao::FormClose()
{
    if (!TfrmPadrao::FormClose())
        return false;
    // Stopped before the pointer is cleared, so no tick refreshes a closing window.
    Timer2->stop();
    if (FrmIndicadorProducao == this)
        FrmIndicadorProducao = nullptr;
    return true;
}

// ---- calculations ----

double TFrmIndicadorProducao::HorasDoTempo(const QString& tempo)
{
    // Reads "hh:mm:ss" by position (0, 3, 6); a part that is not a number counts 0. Example:
    // "02:30:36" is 2 + 30/60 + 36/3600 = 2.51 hours.
    auto parte = [&tempo](int inicio) {
        bool ok = false;
        const int n = tempo.mid(inicio, 2).toInt(&ok);
        return ok ? n : 0;
    };
    return parte(0) + parte(3) / 60.0 + parte(6) / 3600.0;
}

qint64 TFrmIndicadorProducao::UnidadesPorHora(qint64 produzido, double horas)
{
    // No hours gives 0; otherwise the fraction is cut off. Example: 1000 units in 2.51 hours is
    // 398.4, shown as 398.
    return horas == 0 ? 0 : static_cast<qint64>(std::trunc(static_cast<double>(produzido) / horas));
}

QString TFrmIndicadorProducao::PrevisaoTermino(const QTime& agora, qint64 pendente, qint64 porHora)
{
    if (porHora == 0)
        return QString();
    // hours, then the whole minutes of the rest, then the whole seconds of what remains: the
    // whole seconds of the remaining time, counted without rounding
    const qint64 segundos = pendente * 3600 / porHora;
    const QString restante = QStringLiteral("%1:%2:%3")
                                 .arg(segundos / 3600, 2, 10, QLatin1Char('0'))
                                 .arg(segundos % 3600 / 60, 2, 10, QLatin1Char('0'))
                                 .arg(segundos % 60, 2, 10, QLatin1Char('0'));
    return SomarHoras(agora.toString(QStringLiteral("hh:mm:ss")), restante) + QLatin1Char('h');
}

bool TFrmIndicadorProducao::ProducaoFinalizada(qint64 volumes, qint64 cancelados, qint64 produzidos)
{
    // Example: 100 volumes, 10 cancelled and 90 produced gives 90 ≤ 90, finished. If every volume
    // is cancelled, nothing is left to produce, and that never counts as finished.
    const qint64 aProduzir = volumes - cancelados;
    return aProduzir > 0 && aProduzir <= produzidos;
}

// ---- refresh ----

void TFrmIndicadorProducao::Pesquisar() { Atualizar(false); }

void TFrmIndicadorProducao::Timer2Timer()
{
    // A tick runs through ExecutarRegistrando, while a search runs through the window's own
    // handling.
    TGuardaComando::ExecutarRegistrando([this] { AtualizarPorTempo(); });
}

void TFrmIndicadorProducao::AtualizarPorTempo()
{
    // The deadline object lives exactly as long as the timed Atualizar call below.
    const TPrazoAtualizacao prazo(this, PrazoBancoMs);
    Atualizar(true);
}

TFrmIndicadorProducao::TDados TFrmIndicadorProducao::Ler() const
{
    // The same instant goes to all four reports, so they describe the same moment.
    const QDateTime agora = TRelogio::Agora();
    TDados d;
    d.Setores = TEntrada::RelatorioProducao(agora);
    d.Exclusoes = TEntrada::RelatorioProducaoExcl(agora);
    d.Volumes = TEntrada::RelatorioProducaoVolume(agora);
    d.Tempos = TEntrada::RelatorioProducaoTempo(agora);
    return d;
}

void TFrmIndicadorProducao::Atualizar(bool porTempo)
{
    if (FAtualizando)
        return; // the wait window lets a tick through: never a refresh inside another
    FAtualizando = true;
    // Clears the flag on every way out, exceptions included, so a failure never blocks later
    // refreshes.
    const std::unique_ptr<bool, void (*)(bool*)> fim(&FAtualizando, [](bool* b) { *b = false; });
    TfrmPadrao::Pesquisar();
    // Stopped so no tick lands during the refresh; each way out below starts it again, except a
    // success once production is finished.
    Timer2->stop();
    if (porTempo) {
        LblAtualizando->show();
        LblAtualizando->repaint(); // drawn now, without letting any event through
    }
    // Hides the "Atualizando..." label on every exit, also for a search that never showed it.
    const std::unique_ptr<QLabel, void (*)(QLabel*)> oculta(LblAtualizando, [](QLabel* l) { l->hide(); });

    TDados dados;
    try {
        dados = Ler();
    } catch (const std::exception& e) {
        // the production queries have written the failure to the log themselves
        MarcarDesatualizado(e);
        // Started again on failure even if production was finished before, so the next minute
        // retries.
        Timer2->start();
        // A timed read failure ends quietly here; a search passes it on to its caller.
        if (porTempo)
            return;
        throw;
    }
    try {
        MontarIndicadores(dados);
    } catch (const std::exception& e) {
        MarcarDesatualizado(e);
        Timer2->start();
        // A timed build failure becomes an EVexaErro with the class prefix; a search's failure
        // goes through LogErrorRaise with the plain message.
        if (porTempo)
            throw EVexaErro(TPadrao::Prefixo(NomeClasse()) + QStringLiteral("Falha na atualização automática: ")
                            + TPadrao::MensagemDe(e));
        LogErrorRaise(TPadrao::MensagemDe(e));
    }
    // Only a successful build records the time and hides the banner.
    FUltimaAtualizacao = TRelogio::Agora();
    LblUltAtualizacao->setText(QStringLiteral("Última atualização: ") + FUltimaAtualizacao.toString(QStringLiteral("hh:mm"))
                               + QLatin1Char('h'));
    LblDesatualizado->hide();
    // Once finished, no further timed refresh runs; a search can still run one and start the timer
    // again if production is no longer finished.
    if (!FFinalizado)
        Timer2->start();
}

void TFrmIndicadorProducao::MarcarDesatualizado(const std::exception& falha)
{
    // Before the first success the time part is empty, and the text carries only the cause.
    LblDesatualizado->setText(TextoDesatualizado(
        CausaDesatualizado(falha),
        FUltimaAtualizacao.isValid() ? FUltimaAtualizacao.toString(QStringLiteral("hh:mm")) + QLatin1Char('h') : QString()));
    LblDesatualizado->show();
}

void TFrmIndicadorProducao::Preencher(const DataPacket& setores, const DataPacket& exclusoes, const DataPacket& volumes,
                                      const DataPacket& tempos)
{
    // Builds the screen from packets given by the caller without querying; the timer, the banner
    // and the last-refresh time are left as they were.
    MontarIndicadores(TDados{setores, exclusoes, volumes, tempos});
}

// True from a failure until the next successful refresh.
bool TFrmIndicadorProducao::Desatualizado() const { return !LblDesatualizado->isHidden(); }

// ---- screen ----

void TFrmIndicadorProducao::MontarCabecalho()
{
    QTableWidget* g = AdvStringGrid1;
    // The title spans columns 1 to 6 of the first row; column 0 of both rows is the title-coloured
    // spacer.
    g->setRowCount(2);
    g->setRowHeight(0, 30);
    g->setRowHeight(1, 26);
    g->setSpan(0, 1, 1, 6);
    Celula(g, 0, 0, QString(), 8, false, Qt::AlignCenter, CorTitulo);
    QTableWidgetItem* titulo = Celula(g, 0, 1, QStringLiteral("VISÃO - DEMANDA DE UNIDADES POR SETOR"), 14, true,
                                      Qt::AlignCenter, CorTitulo);
    QFont f = titulo->font();
    f.setItalic(true);
    titulo->setFont(f);
    const QStringList colunas = {QStringLiteral("Setor"), QStringLiteral("Demanda Unid"), QStringLiteral("Produzido"),
                                 QStringLiteral("Ñ Impresso"), QStringLiteral("Exclusões"), QStringLiteral("Atendimento")};
    Celula(g, 1, 0, QString(), 8, false, Qt::AlignCenter, CorTitulo);
    for (int c = 0; c < colunas.size(); ++c)
        Celula(g, 1, c + 1, colunas[c], 10, true, Qt::AlignCenter, CorTitulo);
    // Two rows of 30 and 26 pixels plus 2 pixels of frame: 58.
    g->setFixedHeight(30 + 26 + 2);
    // Both grids have seven columns, so the sector rows line up with the headings.
    AdvStringGrid2->setColumnCount(g->columnCount());
    Posicionar();
}

void TFrmIndicadorProducao::MontarIndicadores(const TDados& d)
{
    cdsRelatorio->Close();
    cdsRelatorio->Data(d.Setores);
    CdsRelatorioExcl->Close();
    CdsRelatorioExcl->Data(d.Exclusoes);
    CdsRelatorioVolume->Close();
    CdsRelatorioVolume->Data(d.Volumes);
    CdsRelatorioTempo->Close();
    CdsRelatorioTempo->Data(d.Tempos);

    // today's worked time and pending units: from today's row only (earlier rows are the
    // same weekday of earlier weeks)
    const QDate hoje = TRelogio::Agora().date();
    // Reset first, so a day without a row for today shows 0 hours and 0 pending units.
    HoraProd = 0;
    vPendente = 0;
    QString finalProd;
    qint64 somaHistorico = 0;
    int anteriores = 0;
    for (CdsRelatorioTempo->First(); !CdsRelatorioTempo->Eof(); CdsRelatorioTempo->Next()) {
        const double horas = HorasDoTempo(CdsRelatorioTempo->FieldByName(QStringLiteral("Tempo")).AsString());
        // A row is today's only if it is the first row and dated today; any other row goes into
        // the history. Example: rows for today and the same weekday 1 and 2 weeks back set
        // HoraProd from the first row and give anteriores = 2.
        if (CdsRelatorioTempo->FieldByName(QStringLiteral("Data")).AsDateTime().date() == hoje && CdsRelatorioTempo->RecNo() == 1) {
            HoraProd = horas;
            vPendente = CdsRelatorioTempo->FieldByName(QStringLiteral("PrdPend")).AsLargeInt();
            const QDateTime fim = CdsRelatorioTempo->FieldByName(QStringLiteral("FinalProd")).AsDateTime();
            finalProd = fim.isValid() ? fim.toString(QStringLiteral("hh:mm")) : QString();
            continue;
        }
        ++anteriores;
        // A past row with 0 hours still counts in anteriores but adds nothing, which lowers the
        // average.
        if (horas != 0)
            somaHistorico += static_cast<qint64>(
                std::trunc(static_cast<double>(CdsRelatorioTempo->FieldByName(QStringLiteral("PrdAtendida")).AsLargeInt())
                           / horas));
    }
    // Example: past rates of 400 and 300 give 350; with no past rows the divisor is 1 and the
    // average is 0.
    const qint64 mediaHistorica = somaHistorico / std::max(anteriores, 1);

    // sectors: every row written anew, so no row keeps another sector's figures
    QHash<qint64, QPair<qint64, qint64>> exclusoes; // sector -> not printed, exclusions
    // One entry per sector; if a sector appears twice, insert keeps the last row.
    for (CdsRelatorioExcl->First(); !CdsRelatorioExcl->Eof(); CdsRelatorioExcl->Next())
        exclusoes.insert(CdsRelatorioExcl->FieldByName(QStringLiteral("CdEnderecoSetor")).AsLargeInt(),
                         {CdsRelatorioExcl->FieldByName(QStringLiteral("QtNaoImpressa")).AsLargeInt(),
                          CdsRelatorioExcl->FieldByName(QStringLiteral("QtFaltaTotal")).AsLargeInt()});
    QTableWidget* g = AdvStringGrid2;
    g->clearContents();
    // Cleared and resized to the sector count, so no row is left over from a longer earlier list.
    g->setRowCount(cdsRelatorio->RecordCount());
    qint64 demandado = 0, produzido = 0, naoImpresso = 0, excluido = 0;
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    for (cdsRelatorio->First(); !cdsRelatorio->Eof(); cdsRelatorio->Next()) {
        const int l = cdsRelatorio->RecNo() - 1;
        // Row 0 is the first row and takes the odd-row colour, then the colours alternate.
        const QColor fundo = (l + 1) % 2 == 1 ? CorLinhaImpar : CorLinhaPar;
        const qint64 solicitada = cdsRelatorio->FieldByName(QStringLiteral("QtSolicitada")).AsLargeInt();
        const qint64 atendida = cdsRelatorio->FieldByName(QStringLiteral("QtAtendida")).AsLargeInt();
        g->setRowHeight(l, 35);
        Celula(g, l, 0, QString(), 8, false, Qt::AlignCenter, fundo);
        Celula(g, l, 1, cdsRelatorio->FieldByName(QStringLiteral("NmEnderecoSetor")).AsString(), 10, true,
               Qt::AlignLeft | Qt::AlignVCenter, fundo, "Arial");
        Celula(g, l, 2, Numero(solicitada), 12, false, direita, fundo);
        Celula(g, l, 3, Numero(atendida), 12, false, direita, fundo);
        QString colunaNaoImpressa, colunaExclusao;
        const auto it = exclusoes.constFind(cdsRelatorio->FieldByName(QStringLiteral("CdEnderecoSetor")).AsLargeInt());
        if (it != exclusoes.constEnd()) {
            naoImpresso += it->first;
            excluido += it->second;
            // A zero is left blank in the cell but still added to the totals; a sector with no
            // exclusion row adds nothing.
            colunaNaoImpressa = it->first == 0 ? QString() : Numero(it->first);
            colunaExclusao = it->second == 0 ? QString() : Numero(it->second);
        }
        Celula(g, l, 4, colunaNaoImpressa, 12, false, direita, fundo);
        Celula(g, l, 5, colunaExclusao, 12, false, direita, fundo);
        Celula(g, l, 6, Percentual(atendida, solicitada), 14, true, direita, fundo);
        demandado += solicitada;
        produzido += atendida;
    }
    // Never shorter than 280 pixels: 5 sectors give 177 and are raised to 280, while 10 give 352.
    g->setFixedHeight(std::max(g->rowCount() * 35 + 2, 280));
    LblTotDem->setText(Numero(demandado));
    LblTotPro->setText(Numero(produzido));
    LblTotNImp->setText(Numero(naoImpresso));
    LblTotExc->setText(Numero(excluido));
    LblTotEfi->setText(Percentual(produzido, demandado));

    // tiles (no row: no order today, every figure 0)
    auto volume = [this](const char* campo) {
        // Only the first row counts; an empty packet makes every tile 0.
        return CdsRelatorioVolume->RecordCount() == 0
                   ? qint64(0)
                   : CdsRelatorioVolume->CampoNaLinha(0, QString::fromLatin1(campo)).AsLargeInt();
    };
    const qint64 volumes = volume("Volumes");
    const qint64 cancelados = volume("Cancelados");
    const qint64 extra = volume("VolExtra");
    // Produced volumes are the sum of the four statuses from "in dispatch" to "delivered".
    const qint64 produzidos = volume("EmExpedicao") + volume("EmTransito") + volume("Carregados") + volume("Entregues");
    const QString formatoTile = QStringLiteral("##,###,##0");
    // "Processados" excludes extra volumes; "Total" excludes cancelled ones.
    LblDemanda->setText(Numero(volumes - extra));
    LblCancelado->setText(Numero(cancelados, formatoTile));
    LblExtra->setText(Numero(extra, formatoTile));
    LblTotalVolume->setText(Numero(volumes - cancelados, formatoTile));
    LblImpresso->setText(Numero(volume("Impressos"), formatoTile));
    LblSeparacao->setText(Numero(volume("EmSeparacao") + volume("Separados"), formatoTile));
    LblConferencia->setText(Numero(volume("EmConferencia") + volume("Conferidos"), formatoTile));
    LblProd->setText(Numero(produzidos, formatoTile));
    LblNProcessado->setText(Numero(volume("PedNaoProc"), formatoTile));

    // units per hour, its arrow against earlier weeks, the forecast
    const qint64 porHora = UnidadesPorHora(produzido, HoraProd);
    LblMedProd->setText(porHora == 0 ? QStringLiteral("0") : Numero(porHora, QStringLiteral("###,###,##0")));
    LblMedProd->adjustSize();
    // A tie, or no past weeks (average 0), shows the up arrow.
    const bool abaixo = mediaHistorica > porHora;
    ImgDown->setVisible(abaixo);
    ImgUp->setVisible(!abaixo);
    // Placed after adjustSize, so both arrows sit 5 pixels right of the figure's new width.
    for (QLabel* seta : {ImgUp, ImgDown})
        seta->move(LblMedProd->geometry().right() + 5, LblMedProd->geometry().top() + 15);

    QFont fonte = LblPrevTermino->font();
    // Stored because Atualizar uses it to decide whether the timer starts again.
    FFinalizado = ProducaoFinalizada(volumes, cancelados, produzidos);
    QRect area(0, 30, Panel4->width(), 76);
    // Finished shows the end time in 24 pixels, 10 pixels lower; a known rate shows the forecast
    // in 48 pixels; no rate shows "Sem Previsão..." in 24 pixels.
    if (FFinalizado) {
        LblPrevTermino->setText(QStringLiteral("Finalizado ") + finalProd);
        fonte.setPixelSize(24);
        area.translate(0, 10);
    } else if (porHora != 0) {
        LblPrevTermino->setText(PrevisaoTermino(TRelogio::Agora().time(), vPendente, porHora));
        fonte.setPixelSize(48);
    } else {
        LblPrevTermino->setText(QStringLiteral("Sem Previsão..."));
        fonte.setPixelSize(24);
    }
    LblPrevTermino->setFont(fonte);
    LblPrevTermino->setGeometry(area);
    Posicionar();
}

void TFrmIndicadorProducao::Posicionar()
{
    // Example: a 58-pixel header grid overlapping by 3, a 280-pixel sector grid and the 44-pixel
    // totals give 379, so the tile panel becomes 379 pixels high rather than the minimum 340.
    const int alturaGrades = AdvStringGrid1->height() - 3 + AdvStringGrid2->height() + Panel5->height();
    Panel1->setFixedHeight(std::max(alturaGrades, 340));
    // Centres grids plus tiles: a 1400-pixel window with a 697-pixel grid gives (1400 − 697 − 650
    // − 22) / 2 = 15; a narrower window clamps at 0.
    const int esquerda = std::max(0, (width() - LarguraGrade() - Panel1->width() - 22) / 2);
    const int topo = std::max(0, (height() - Panel1->height() - 15 - Panel2->height()) / 2);
    AdvStringGrid1->move(esquerda, topo);
    // bottom() is y + height − 1, so the sector grid starts 3 pixels up into the header grid,
    // matching the −3 above.
    AdvStringGrid2->move(esquerda, AdvStringGrid1->geometry().bottom() - 2);
    Panel5->move(esquerda, AdvStringGrid2->geometry().bottom() + 1);
    // The tile panel sits 22 pixels right of the grids, level with the header grid.
    Panel1->move(esquerda + LarguraGrade() + 22, topo);
    Panel2->move(esquerda - 2, Panel1->geometry().bottom() + 15);
    // Panels 3 and 4 share Panel2's row under the tiles, with Panel4 right after Panel3.
    Panel3->move(Panel1->x() + 4, Panel2->y());
    Panel4->move(Panel3->geometry().right() + 1, Panel2->y());
    // Six pixels above the grids, or at the top edge when there is no room.
    LblAtualizando->move(esquerda, std::max(0, topo - LblAtualizando->height() - 6));
    LblAtualizando->raise();
}

void TFrmIndicadorProducao::resizeEvent(QResizeEvent* evento)
{
    TfrmPadrao::resizeEvent(evento);
    // Positions depend on the window's size, so every resize places the blocks again.
    Posicionar();
}

void TFrmIndicadorProducao::showEvent(QShowEvent* evento)
{
    TfrmPadrao::showEvent(evento);
    // Runs on every show, so the window is filled into the main area each time it appears.
    Maximizar();
}

// Borderless and maximised inside the main window, once it sits in its frame there (when it
// is shown, never from a refresh).
void TFrmIndicadorProducao::Maximizar() { PreencherAreaPrincipal(this); }
