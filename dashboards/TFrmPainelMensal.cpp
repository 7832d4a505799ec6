/*
 * Builds and fills the month grid shared by the wall panels and runs their search. MontarPainel
 * lays the grid out for the month chosen in the combo and spin box and records it as the month
 * shown; LimparPainel empties it; derived panels write cells through the Escrever methods, which
 * also keep each day's number in FValores for MediasPainel. PesquisarMes blocks a search inside
 * another and reads through the derived Ler before touching the screen. It then rebuilds the grid
 * only when the chosen month differs from the one shown, and calls Mostrar; on failure it puts the
 * controls back and may show the stale label. A resize refits the day columns, then places the
 * month controls and stale label over the title row, whose font shrinks to the room left.
 */
#include "dashboards/TFrmPainelMensal.h"

#include "dashboards/uMarcaDesatualizado.h"
#include "foundation/core/EVexaErro.h"
#include "foundation/text/TFormatoExibicao.h"
#include "foundation/entity/TPadrao.h"
#include "foundation/text/TRelogio.h"
#include "foundation/text/uFuncoes.h"
#include "shell/TGuardaComando.h"
#include "shell/uCores.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {

// clGray is the background of the fixed column, the header row, the captions and the averages
// column; clNavy is the header's and the averages' text colour; CorTitulo is the title row's
// background.
const QColor clGray(128, 128, 128);
const QColor clNavy(0, 0, 128); // $00800000
const QColor CorTitulo = CorBGR(0x00B99D7F);
// Written by EscreverQuantidade for a quantity below 1 or one not shown; the number kept for it is
// 0.
const QString SemValor = QStringLiteral("--  ");

// Cell texts keep the "\r" the panels write; they are drawn as line breaks. A cell draws its
// text a pixel from each side (the style keeps three), so that a month of day columns fits a
// display 1366 pixels wide.
class TDelegadoPainel : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // LarguraTextos adds this twice to every measured width, so changing it changes the column
    // widths too.
    static constexpr int Margem = 1;

    // The style draws the item with an empty text, then the text is drawn here with the narrower
    // margin, word wrap and the item's own alignment, font and text colour; save and restore leave
    // the painter as it was for the next cell.
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        QStyleOptionViewItem o(opcao);
        initStyleOption(&o, indice);
        const QString texto = o.text;
        o.text.clear(); // the style draws the background only
        const QWidget* grade = o.widget;
        QStyle* estilo = grade ? grade->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &o, pintor, grade);
        pintor->save();
        pintor->setFont(o.font);
        pintor->setPen(o.palette.color(QPalette::Text));
        pintor->drawText(o.rect.adjusted(Margem, 0, -Margem, 0), static_cast<int>(o.displayAlignment) | Qt::TextWordWrap,
                         texto);
        pintor->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        QStyleOptionViewItem o(opcao);
        initStyleOption(&o, indice);
        const QSize texto = QFontMetrics(o.font).size(0, o.text);
        return QSize(texto.width() + 2 * Margem, texto.height());
    }

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        // QChar::LineSeparator breaks a line in Qt's text drawing, so a "\r" written by a panel
        // shows as a new line in paint and is measured as one in sizeHint.
        opcao->text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    }
};

} // namespace

QColor CorEficiencia(double valor, double meta, double aceitavel)
{
    // The goal is tested first and a value equal to a bound reaches it: valor 95 with meta 98 and
    // aceitavel 90 misses the goal and gets yellow.
    if (valor >= meta)
        return QColor(0, 128, 0); // clGreen
    if (valor >= aceitavel)
        return QColor(255, 255, 0); // clYellow
    return QColor(255, 0, 0); // clRed
}

QVector<double> MediasPainel(const QVector<QVector<double>>& valores, int primeira, int ultima)
{
    // Row indexes outside the vector, and days past a shorter row, read as 0, which lets r - 1 and
    // r + 1 reach past the first and last rows.
    auto valor = [&](int linha, int dia) {
        return linha >= 0 && linha < valores.size() && dia < valores[linha].size() ? valores[linha][dia] : 0.0;
    };
    int dias = 0;
    for (const QVector<double>& linha : valores)
        dias = std::max(dias, static_cast<int>(linha.size()));
    QVector<double> medias;
    for (int r = primeira; r <= ultima; ++r) {
        double soma = 0;
        int contados = 0;
        for (int d = 0; d < dias; ++d) {
            soma += valor(r, d);
            // && binds before ||, so an even row counts a day when either neighbour test holds, an
            // odd row only through r - 1. Example for odd r = 3 with row 2 = {10, 0, 0} and row 3
            // = {5, 0, 3}: days 0 and 2 count, the sum is 8, the average 4.
            const bool conta = (r % 2 == 0 && valor(r, d) + valor(r + 1, d) != 0) || valor(r, d) + valor(r - 1, d) != 0;
            if (conta)
                ++contados;
        }
        medias.append(contados == 0 ? 0.0 : soma / contados);
    }
    return medias;
}

TFrmPainelMensal::TFrmPainelMensal(TSessao& sessao, const QString& titulo, const QList<TGrupo>& grupos,
                                   const QStringList& rotulos, int alturaGrade, int intervalo)
    : TfrmPadrao(sessao), FTitulo(titulo), FGrupos(grupos), FRotulos(rotulos)
{
    DefinirJanelaSeparada();
    // A top-level window with no frame, so the grid can reach the screen's edges once
    // AlinharNaTela sets its geometry.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); // wall displays are often larger than 2000 pixels
    setAutoFillBackground(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, Qt::white);
    setPalette(fundo);

    // Headers hidden, no editing, selection or focus and no vertical scroll bar (the height is
    // fixed); a horizontal scroll bar stays possible for AjustarColunas' narrowest case.
    AdvStringGrid1 = new QTableWidget(this);
    AdvStringGrid1->setObjectName(QStringLiteral("AdvStringGrid1"));
    AdvStringGrid1->setItemDelegate(new TDelegadoPainel(AdvStringGrid1));
    AdvStringGrid1->horizontalHeader()->hide();
    AdvStringGrid1->verticalHeader()->hide();
    AdvStringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AdvStringGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    AdvStringGrid1->setFocusPolicy(Qt::NoFocus);
    AdvStringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AdvStringGrid1->setWordWrap(true);
    AdvStringGrid1->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: #a0a0a0; background: white; }"));
    QFont fonte(QStringLiteral("Tahoma"));
    // The pixel size is only the base; Estilizar and AjustarColunas set point sizes per item on
    // top of it.
    fonte.setPixelSize(11);
    AdvStringGrid1->setFont(fonte);
    AdvStringGrid1->setFixedHeight(alturaGrade);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    for (int m = 1; m <= 12; ++m)
        ComboBox1->addItem(NomeMes(m));
    // No month chosen at start: Mes() returns 0 and ComboBox1Change does nothing until
    // SelecionarMes picks one.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setFixedWidth(110);
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(1900, 2999);
    SpinEdit1->setKeyboardTracking(false); // a year typed digit by digit is one change
    SpinEdit1->setFixedWidth(70);

    LblDesatualizado = new QLabel(this);
    LblDesatualizado->setObjectName(QStringLiteral("LblDesatualizado"));
    LblDesatualizado->setStyleSheet(
        QStringLiteral("QLabel { background: #c00000; color: white; font: bold 13px 'Tahoma'; padding: 2px 8px; }"));
    LblDesatualizado->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Only the interval is set here; LimparPainel and FormClose stop the timer.
    Timer1->setInterval(intervalo);

    // the user's choices; SelecionarMes sets both controls and runs the change once itself
    connect(ComboBox1, &QComboBox::activated, this, [this] { TGuardaComando::Executar([this] { ComboBox1Change(); }); });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] {
        if (!FSelecionando)
            TGuardaComando::Executar([this] { ComboBox1Change(); });
    });
}

TFrmPainelMensal::~TFrmPainelMensal() = default;

void TFrmPainelMensal::FormCreate()
{
    TfrmPadrao::FormCreate();
    AlinharNaTela();
    const QDate hoje = TRelogio::Agora().date();
    // A failure of the first search is shown; the panel stays open and its timer tries again.
    TGuardaComando::Executar([this, hoje] { SelecionarMes(hoje.month(), hoje.year()); });
}

bool TFrmPainelMensal::FormClose()
{
    if (!TfrmPadrao::FormClose())
        return false;
    // The timer stops only when the base class agrees to close; a refused close leaves it running.
    Timer1->stop();
    return true;
}

// Index -1 (no month) gives 0; index 0, the first name added, gives 1.
int TFrmPainelMensal::Mes() const { return ComboBox1->currentIndex() + 1; }

int TFrmPainelMensal::Ano() const { return SpinEdit1->value(); }

void TFrmPainelMensal::SelecionarMes(int mes, int ano)
{
    // The flag silences the year's valueChanged while both controls are set, so the change runs
    // once, with both new values; otherwise a new year could search with the old month.
    FSelecionando = true;
    ComboBox1->setCurrentIndex(mes - 1);
    SpinEdit1->setValue(ano);
    FSelecionando = false;
    ComboBox1Change();
}

void TFrmPainelMensal::ComboBox1Change()
{
    // A year changed before any month is chosen searches nothing.
    if (Mes() < 1)
        return;
    Pesquisar();
}

void TFrmPainelMensal::VoltarAoMesMostrado()
{
    // Puts the controls back without a search; PesquisarMes calls it only when FMesMostrado is
    // above 0.
    FSelecionando = true;
    ComboBox1->setCurrentIndex(FMesMostrado - 1);
    SpinEdit1->setValue(FAnoMostrado);
    FSelecionando = false;
}

QTableWidgetItem* TFrmPainelMensal::Item(int coluna, int linha)
{
    // Items are created on first use, so any cell can be written or styled after clear(); the
    // arguments are column then row, the reverse of QTableWidget's.
    QTableWidgetItem* item = AdvStringGrid1->item(linha, coluna);
    if (!item) {
        item = new QTableWidgetItem;
        AdvStringGrid1->setItem(linha, coluna, item);
    }
    return item;
}

void TFrmPainelMensal::Estilizar(int coluna, int linha, const QColor& fundo, const QColor& frente, int pontos,
                                 bool negrito, Qt::Alignment alinhamento)
{
    QTableWidgetItem* item = Item(coluna, linha);
    item->setBackground(fundo);
    item->setForeground(frente);
    // Each item gets its own copy of the grid's font with its point size and weight.
    QFont f = AdvStringGrid1->font();
    f.setPointSize(pontos);
    f.setBold(negrito);
    item->setFont(f);
    item->setTextAlignment(alinhamento);
}

// White for every row here; a derived panel may return its own per row.
QColor TFrmPainelMensal::FundoDia(int) const { return QColor(Qt::white); }

void TFrmPainelMensal::MontarPainel()
{
    const int mes = Mes();
    const int ano = Ano();
    // The month is recorded as shown before any figure is written, so PesquisarMes compares the
    // controls against the grid actually built.
    vDias = DiasNoMes(mes, ano);
    FMesMostrado = mes;
    FAnoMostrado = ano;
    QTableWidget* g = AdvStringGrid1;
    // Spans and items are dropped so a shorter month keeps no cells of a longer one.
    g->clearSpans();
    g->clear();
    g->setRowCount(Linhas());
    // Column 0 is the narrow fixed strip, 1 the captions, 2 the row names, 3 to vDias + 2 the
    // days, vDias + 3 the averages: a 30-day month has 34 columns and UltimaColuna 33.
    g->setColumnCount(vDias + 4);
    const int ultima = UltimaColuna();
    const int ultimaLinha = Linhas() - 1;

    // the widths of the design (45 pixels), or what the texts need in the fonts at hand; the
    // day columns are fitted to the grid's width (AjustarColunas)
    QStringList grupos;
    for (const TGrupo& grupo : FGrupos)
        grupos << grupo.Texto;
    g->setColumnWidth(0, 5);
    g->setColumnWidth(1, LarguraTextos(45, 6, true, grupos));
    g->setColumnWidth(2, LarguraTextos(45, 6, true, FRotulos));
    g->setRowHeight(0, 30);
    for (int l = 1; l <= ultimaLinha; ++l)
        g->setRowHeight(l, 22);
    // The last row is set to 20 after the loop gave every row from 1 on 22.
    g->setRowHeight(ultimaLinha, 20);
    for (int l = 0; l <= ultimaLinha; ++l)
        Estilizar(0, l, clGray, Qt::black, 7, false, Qt::AlignCenter); // the fixed column

    // title
    g->setSpan(0, 1, 1, ultima);
    Item(1, 0)->setText(FTitulo);
    Estilizar(1, 0, CorTitulo, Qt::black, 14, true, Qt::AlignCenter);
    QFont titulo = Item(1, 0)->font();
    titulo.setItalic(true);
    Item(1, 0)->setFont(titulo);

    // header row: month and year, the days, the averages
    Item(2, 1)->setText(NomeMes(mes, true) + QLatin1Char('/') + DireitaAnsi(QString::number(ano), 2));
    Estilizar(2, 1, clGray, Qt::black, 7, true, Qt::AlignCenter);
    for (int d = 1; d <= vDias; ++d) {
        const QDate data(ano, mes, d);
        Item(d + 2, 1)->setText(QStringLiteral("%1-%2").arg(d, 2, 10, QLatin1Char('0'))
                                    .arg(NomeDiaSemana(data.dayOfWeek() % 7 + 1, true)));
        Estilizar(d + 2, 1, clGray, clNavy, FPontosDia, false, Qt::AlignCenter);
    }
    Item(ultima, 1)->setText(QStringLiteral("MÉDIA"));
    Estilizar(ultima, 1, clGray, clNavy, FPontosDia, false, Qt::AlignCenter);

    // captions of column 1 and row names of column 2
    for (const TGrupo& grupo : FGrupos) {
        // A group whose Ultima is -1 spans down to the last row.
        const int fim = grupo.Ultima < 0 ? ultimaLinha : grupo.Ultima;
        g->setSpan(grupo.Primeira, 1, fim - grupo.Primeira + 1, 1);
        Item(1, grupo.Primeira)->setText(grupo.Texto);
        Estilizar(1, grupo.Primeira, clGray, Qt::black, 6, true, Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (int i = 0; i < FRotulos.size(); ++i) {
        const int linha = i + 2;
        Item(2, linha)->setText(FRotulos[i]);
        Estilizar(2, linha, Qt::white, Qt::black, 6, linha == ultimaLinha, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The numbers kept beside the cells start at 0 for every row and day of the new month.
    FValores = QVector<QVector<double>>(Linhas(), QVector<double>(vDias, 0.0));
    // The day columns are fitted only now, once the fixed columns have their widths.
    AjustarColunas();
    PosicionarControles();
}

int TFrmPainelMensal::LarguraTextos(int minimo, int pontos, bool negrito, const QStringList& textos) const
{
    QFont f = AdvStringGrid1->font();
    f.setPointSize(pontos);
    f.setBold(negrito);
    const QFontMetrics m(f);
    // the cell's margins, the grid line drawn inside the column and a pixel for rounding
    int maior = minimo;
    for (const QString& t : textos)
        maior = std::max(maior, m.horizontalAdvance(QString(t).remove(QLatin1Char('\r'))) + 2 * TDelegadoPainel::Margem + 2);
    return maior;
}

void TFrmPainelMensal::AjustarColunas()
{
    QTableWidget* g = AdvStringGrid1;
    // Before the first MontarPainel, or while the column count belongs to another month, nothing
    // is fitted.
    if (vDias < 1 || g->columnCount() != vDias + 4)
        return;
    // The design's 7 points (40 pixels at least) where every day and the averages fit the
    // grid's width; on a narrower display (1366 pixels) smaller text, down to 5 points; below
    // that the grid scrolls rather than cut a figure. The columns share the width left.
    const int livre = g->maximumViewportSize().width();
    const int fixas = g->columnWidth(0) + g->columnWidth(1) + g->columnWidth(2);
    // Every day and the averages column share the width.
    const int colunas = vDias + 1;
    const QStringList maiores = {QStringLiteral("00-Sáb"), QStringLiteral("00-Dom"), QStringLiteral("00-Qua"),
                                 QStringLiteral("100,00%"), QStringLiteral("9999999"), QStringLiteral("MÉDIA")};
    int pontos = 7;
    int largura = LarguraTextos(40, pontos, false, maiores);
    // Below 7 points the 40-pixel minimum no longer applies. Example: livre 1300, fixas 145 and a
    // 31-day month (32 columns) fit only at 36 pixels or less; 40 pixels at 7 points is too wide,
    // so smaller sizes are tried down to 5.
    while (pontos > 5 && fixas + colunas * largura > livre) {
        --pontos;
        largura = LarguraTextos(0, pontos, false, maiores);
    }
    // what is left of the width is shared among the columns
    if (fixas + colunas * largura < livre)
        largura = (livre - fixas) / colunas;
    for (int c = 3; c <= UltimaColuna(); ++c)
        g->setColumnWidth(c, largura);
    // Fonts are rewritten only when the size changes; FPontosDia is the size later Estilizar calls
    // give the day cells.
    if (pontos == FPontosDia)
        return;
    FPontosDia = pontos;
    for (int c = 3; c <= UltimaColuna(); ++c)
        for (int l = 1; l < Linhas(); ++l)
            if (QTableWidgetItem* item = g->item(l, c)) {
                QFont f = item->font();
                f.setPointSize(pontos);
                item->setFont(f);
            }
}

void TFrmPainelMensal::AjustarTitulo()
{
    QTableWidget* g = AdvStringGrid1;
    QTableWidgetItem* titulo = g->item(0, 1);
    if (!titulo)
        return;
    // centred over its row, between the month and year on its left and the stale mark on its
    // right: 14 points where it fits, smaller on a narrow display
    const QRect faixa = g->visualRect(g->model()->index(0, 1)).intersected(g->viewport()->rect());
    const int centro = g->viewport()->mapTo(this, faixa.center()).x();
    const int esquerda = std::max(SpinEdit1->geometry().right(), g->viewport()->mapTo(this, faixa.topLeft()).x()) + 8;
    const int direita = (LblDesatualizado->isHidden() ? g->viewport()->mapTo(this, faixa.topRight()).x()
                                                      : LblDesatualizado->geometry().left()) - 8;
    // Twice the smaller distance from the centre keeps the centred text clear of both bounds.
    // Example: centre 700, esquerda 250, direita 1100 give 2 × min(450, 400) = 800 pixels.
    const int espaco = 2 * std::min(centro - esquerda, direita - centro);
    QFont f = titulo->font();
    // If even 6 points does not fit, the loop ends at 6.
    for (int pontos = 14; pontos >= 6; --pontos) {
        f.setPointSize(pontos);
        if (QFontMetrics(f).horizontalAdvance(titulo->text()) <= espaco)
            break;
    }
    // The item's font is set only when the size differs.
    if (f != titulo->font())
        titulo->setFont(f);
}

void TFrmPainelMensal::LimparPainel()
{
    Timer1->stop();
    // Rows 0 and 1 (title and header) are kept; every day cell and average from row 2 on is
    // emptied and restyled.
    for (int linha = 2; linha < Linhas(); ++linha) {
        for (int d = 1; d <= vDias; ++d) {
            Item(d + 2, linha)->setText(QString());
            Estilizar(d + 2, linha, FundoDia(linha), Qt::black, FPontosDia, false, Qt::AlignRight | Qt::AlignVCenter);
        }
        Item(UltimaColuna(), linha)->setText(QString());
        Estilizar(UltimaColuna(), linha, clGray, clNavy, FPontosDia, false, Qt::AlignRight | Qt::AlignVCenter);
    }
    FValores = QVector<QVector<double>>(Linhas(), QVector<double>(vDias, 0.0));
}

QString TFrmPainelMensal::Celula(int coluna, int linha) const
{
    const QTableWidgetItem* item = AdvStringGrid1->item(linha, coluna);
    return item ? item->text() : QString();
}

QColor TFrmPainelMensal::CorCelula(int coluna, int linha) const
{
    const QTableWidgetItem* item = AdvStringGrid1->item(linha, coluna);
    return item ? item->background().color() : QColor();
}

double TFrmPainelMensal::Valor(int linha, int dia) const
{
    // dia is 1-based; a row or day out of range reads 0.
    return linha >= 0 && linha < FValores.size() && dia >= 1 && dia <= FValores[linha].size() ? FValores[linha][dia - 1] : 0.0;
}

void TFrmPainelMensal::EscreverQuantidade(int linha, int dia, qint64 valor, bool mostrar)
{
    // Days past the month are ignored; linha is not checked and must be a grid row.
    if (dia < 1 || dia > vDias)
        return;
    // Example: valor 0, or mostrar false, writes "--  " and keeps 0; valor 12 writes "12" and
    // keeps 12.
    const bool numero = mostrar && valor >= 1;
    Item(dia + 2, linha)->setText(numero ? QString::number(valor) : SemValor);
    FValores[linha][dia - 1] = numero ? static_cast<double>(valor) : 0.0;
}

void TFrmPainelMensal::EscreverEficienciaDia(int linha, int dia, double base, double valor, const QString& texto,
                                             double meta, double aceitavel)
{
    if (dia < 1 || dia > vDias)
        return;
    const bool medido = base >= 1;
    Item(dia + 2, linha)->setText(medido ? texto : QString());
    Item(dia + 2, linha)->setBackground(medido ? CorEficiencia(valor, meta, aceitavel) : FundoDia(linha));
    // Only text and background change; the kept 0 adds nothing to MediasPainel's sums and leaves
    // its neighbour tests to the other row.
    FValores[linha][dia - 1] = 0.0;
}

QVector<double> TFrmPainelMensal::EscreverMedias(int primeira, int ultima)
{
    QVector<double> escritas;
    // The averages come from the kept numbers, not from cell texts.
    const QVector<double> medias = MediasPainel(FValores, primeira, ultima);
    for (int i = 0; i < medias.size(); ++i) {
        const QString texto = TFormatoExibicao::FormatFloat(QStringLiteral("0"), medias[i]);
        Item(UltimaColuna(), primeira + i)->setText(texto);
        // The text is parsed back, so callers get the rounded figure shown rather than the exact
        // average.
        escritas.append(texto.toDouble());
    }
    return escritas;
}

void TFrmPainelMensal::EscreverEficienciaMes(int linha, double valor, double base, double meta, double aceitavel)
{
    QTableWidgetItem* item = Item(UltimaColuna(), linha);
    item->setText(TFormatoExibicao::FormatFloat(QStringLiteral("##0.00"), valor) + QLatin1Char('%'));
    // Example: base 0 with valor 0 and meta 0 keeps grey; base 0, valor 0 and meta 95 turns red.
    const bool semMedida = base <= 0 && valor >= meta;
    item->setBackground(semMedida ? clGray : CorEficiencia(valor, meta, aceitavel));
}

void TFrmPainelMensal::Carregar()
{
    // No wait window, no guard against a search inside another and no stale mark: a failure of
    // either step reaches the caller.
    Ler();
    Mostrar();
}

void TFrmPainelMensal::PesquisarMes()
{
    if (FAtualizando)
        return; // the wait window lets a tick through: never a search inside another
    FAtualizando = true;
    // The deleter clears FAtualizando on every way out of the function, exceptions included.
    const std::unique_ptr<bool, void (*)(bool*)> fim(&FAtualizando, [](bool* b) { *b = false; });
    TfrmPadrao::Pesquisar();
    MostrarAguarde();
    try {
        // Ler changes nothing on screen, so a failure here leaves the grid as it was.
        Ler();
    } catch (const std::exception& e) {
        FecharAguarde();
        if (FMesMostrado > 0) {
            VoltarAoMesMostrado();
        } else {
            // With no month shown yet, the chosen month's grid is built and emptied, which also
            // stops the timer.
            MontarPainel();
            LimparPainel();
        }
        // a cancel leaves the figures shown as fresh as they were
        const auto* erro = dynamic_cast<const EVexaErro*>(&e);
        // Any other failure, including one that is not an EVexaErro, marks the figures stale.
        if (!erro || erro->SqlState() != QLatin1String("57014"))
            MarcarDesatualizado(e);
        LogErrorRaise(TPadrao::MensagemDe(e));
    }
    try {
        // MontarPainel records the month it builds, so the grid is rebuilt only when the controls
        // moved off the month on screen.
        if (Mes() != FMesMostrado || Ano() != FAnoMostrado) {
            // the grid is rebuilt out of sight and shown once, whole
            AdvStringGrid1->setUpdatesEnabled(false);
            MontarPainel();
            LimparPainel();
            AdvStringGrid1->setUpdatesEnabled(true);
        }
        Mostrar();
        FecharAguarde();
        // The figures count as fresh only after Mostrar succeeded.
        MarcarAtualizado();
    } catch (const std::exception& e) {
        // Updates are turned on again in case MontarPainel or LimparPainel raised while they were
        // off.
        AdvStringGrid1->setUpdatesEnabled(true);
        FecharAguarde();
        MarcarDesatualizado(e);
        LogErrorRaise(TPadrao::MensagemDe(e));
    }
    // Reached only when no step raised out of the function.
    AlinharNaTela();
}

void TFrmPainelMensal::FalhaPorTempo(const std::exception& e)
{
    MarcarDesatualizado(e);
    // The message carries the window's class prefix ahead of the failure's own message.
    throw EVexaErro(TPadrao::Prefixo(NomeClasse()) + QStringLiteral("Falha na atualização automática: ")
                    + TPadrao::MensagemDe(e));
}

void TFrmPainelMensal::MarcarAtualizado()
{
    // A later MarcarDesatualizado shows this time in its label.
    FUltimaAtualizacao = TRelogio::Agora();
    LblDesatualizado->hide();
    // Repositioned so AjustarTitulo can let the title use the label's former space.
    PosicionarControles();
}

void TFrmPainelMensal::MarcarDesatualizado(const std::exception& falha)
{
    LblDesatualizado->setText(TextoDesatualizado(
        CausaDesatualizado(falha),
        FUltimaAtualizacao.isValid() ? FUltimaAtualizacao.toString(QStringLiteral("dd/MM/yyyy hh:mm")) : QString()));
    // Sized to its new text before PosicionarControles right-aligns it by its width.
    LblDesatualizado->adjustSize();
    LblDesatualizado->show();
    PosicionarControles();
}

// isHidden follows only explicit hide and show, so the answer holds even while the window itself
// is not visible.
bool TFrmPainelMensal::Desatualizado() const { return !LblDesatualizado->isHidden(); }

void TFrmPainelMensal::AlinharNaTela()
{
    // With no screen the geometry stays as it is.
    if (const QScreen* tela = screen())
        setGeometry(tela->availableGeometry());
}

void TFrmPainelMensal::resizeEvent(QResizeEvent* evento)
{
    TfrmPadrao::resizeEvent(evento);
    // Columns first, then the controls and title placed over them.
    AjustarColunas();
    PosicionarControles();
}

void TFrmPainelMensal::PosicionarControles()
{
    const QRect g = AdvStringGrid1->geometry();
    ComboBox1->move(g.left() + 20, g.top() + 1);
    SpinEdit1->move(ComboBox1->geometry().right() + 10, g.top() + 1);
    // Right-aligned 8 pixels inside the grid and centred in the 30-pixel title row: a
    // 20-pixel-high label sits 5 pixels down.
    LblDesatualizado->move(g.right() - LblDesatualizado->width() - 8, g.top() + (30 - LblDesatualizado->height()) / 2);
    // Raised so the controls draw over the grid they sit on.
    ComboBox1->raise();
    SpinEdit1->raise();
    LblDesatualizado->raise();
    // The title's room depends on where the controls just went.
    AjustarTitulo();
}
