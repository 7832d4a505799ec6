/*
 * Shows a shipping monitor: six tiles with totals per status for the filters (period, load range,
 * route range, client), and five tabs that list orders, volumes, products, loads and clients for
 * the same filters. Pesquisar reads the totals into CdsMonitor, sums them into the tiles and then
 * loads the orders tab. Choosing another tab loads that tab through CarregarAba, and a click on a
 * column title sorts that tab's dataset. Timer1 repeats Pesquisar every 30 seconds as a timed
 * refresh, which shows no wait window or message box and keeps the orders' column widths. Once the
 * window is built, a change to any filter closes the totals, orders and volumes and stops the
 * timer until the next search. The flags FPesquisando, FAtualizacaoAutomatica and FSelecionandoAba
 * stop a search from starting inside another, mark a timed run, and stop a tab switch made by the
 * code from loading that tab a second time.
 */
#include "dashboards/TFrmMonitorExpedicao.h"

#include "dashboards/TModeloTitulosAlinhados.h"
#include "foundation/core/EVexaErro.h"
#include "foundation/core/TPrograma.h"
#include "foundation/core/TCaixaMensagem.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/data/TClientDataSetModel.h"
#include "foundation/text/TFormatoExibicao.h"
#include "foundation/data/TPrazoAtualizacao.h"
#include "foundation/text/uFuncoes.h"
#include "foundation/export/uFuncoesGrade.h"
#include "model/shipping/TCliente.h"
#include "model/receiving/TEstoqueExpedicao.h"
#include "shell/TCatalogoJanelas.h"
#include "shell/TGuardaComando.h"
#include "shell/TfrmClientePesquisar.h"
#include "shell/uCores.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

// Set by the constructor. The destructor and FormClose set it back to null, but only while it
// still points to the instance being closed, so a newer window is never unset.
TFrmMonitorExpedicao* TFrmMonitorExpedicao::FrmMonitorExpedicao = nullptr;

namespace {
// The constant exists only so that the registration runs during static initialisation. It makes
// the catalogue able to create this window by its class name, and its value is never read.
[[maybe_unused]] const bool registrado = TCatalogoJanelas::Registrar(
    QStringLiteral("TFrmMonitorExpedicao"), [](TSessao& s) { return TfrmPadrao::Criar<TFrmMonitorExpedicao>(s); });

const QString DataVazia = QStringLiteral("  /  /    ");
// How long a timed refresh waits for the database before it gives the interval up.
constexpr int PrazoBancoMs = 10000;

// Row colours
const QColor CorCancelado = CorBGR(0x000000FF);  // red
const QColor CorLinhaImpar = CorBGR(0x00EBEBEB);
const QColor CorCorteParcial = CorBGR(0x0051FFFF); // light yellow
const QColor CorCorteTotal = QColor(255, 0, 0);    // clRed

// Gives the background for a load's status. Both the Cargas legend and that grid's row styler call
// it, so the two always show the same colours. Statuses 2 to 7 have their own colours, 1 gives
// white, and any other value gives an invalid QColor, which leaves the cell to the grid's own
// colours.
QColor CorCarga(int status)
{
    switch (status) {
    case 1: return QColor(Qt::white);
    case 2: return CorBGR(0x00BBFFFF);
    case 3: return QColor(255, 255, 0); // clYellow
    case 4: return CorBGR(0x00FFFFC4);
    case 5: return QColor(0, 255, 255); // clAqua
    case 6: return CorBGR(0x00BBFFBB);
    case 7: return CorBGR(0x0000BB00);
    default: return QColor(); // the grid's own
    }
}

// Uses the program's own error text when the exception is an EVexaErro; otherwise it uses what(),
// read as UTF-8.
QString Mensagem(const std::exception& e)
{
    const auto* erro = dynamic_cast<const EVexaErro*>(&e);
    return erro ? erro->Mensagem() : QString::fromUtf8(e.what());
}

// An edit's text as a whole number; 0 when empty or not a number.
int Numero(const QLineEdit* edit)
{
    // The text is trimmed before conversion, so "  42 " gives 42. The numeric validator allows at
    // most nine digits, so a value typed into these edits always fits an int.
    bool ok = false;
    const int n = edit->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Builds one column definition for DeclararCampos or DataPacket::Construtor. Columns built with
// visivel false hold the status and package fields that the stylers and ComCamposCalculados read
// but the grids do not show.
TCampoDef Campo(const char* nome, TTipoCampo tipo, const QString& titulo = QString(), const QString& formato = QString(),
                bool visivel = true)
{
    TCampoDef c;
    c.Nome = QString::fromLatin1(nome);
    c.Tipo = tipo;
    c.Rotulo = titulo;
    c.Formato = formato;
    c.Visivel = visivel;
    return c;
}

// ---- pictures, drawn in code ----

enum class TFigura { Demanda, Cancelado, Pendente, EmExpedicao, Expedido, Sku };

// Draws one tile picture with a pen of the given colour on a transparent square. The coordinates
// in each case are on a 48 by 48 grid, which is scaled to the requested side.
QPixmap Figura(TFigura figura, int lado, const QColor& cor)
{
    QPixmap pm(lado, lado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // With lado 44 each grid unit is 44/48, about 0.917 pixels. The scale applies to the pen as
    // well, so the width 3 set below is drawn about 2.75 pixels wide.
    p.scale(lado / 48.0, lado / 48.0);
    QPen caneta(cor, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(caneta);
    p.setBrush(Qt::NoBrush);
    switch (figura) {
    case TFigura::Demanda: // clipboard with lines
        p.drawRoundedRect(QRectF(10, 8, 28, 34), 3, 3);
        // Only the clip at the top is filled. The brush is cleared again so that the three lines
        // and the board stay as outlines.
        p.setBrush(cor);
        p.drawRoundedRect(QRectF(17, 4, 14, 8), 2, 2);
        p.setBrush(Qt::NoBrush);
        for (int y : {20, 27, 34})
            p.drawLine(QPointF(16, y), QPointF(32, y));
        break;
    case TFigura::Cancelado: // circle crossed
        p.drawEllipse(QRectF(7, 7, 34, 34));
        p.drawLine(QPointF(17, 17), QPointF(31, 31));
        p.drawLine(QPointF(31, 17), QPointF(17, 31));
        break;
    case TFigura::Pendente: { // clock
        p.drawEllipse(QRectF(7, 7, 34, 34));
        p.drawLine(QPointF(24, 24), QPointF(24, 13));
        p.drawLine(QPointF(24, 24), QPointF(32, 28));
        break;
    }
    case TFigura::EmExpedicao: { // box on a dock with an arrow
        p.drawRect(QRectF(6, 18, 20, 20));
        p.drawLine(QPointF(6, 26), QPointF(26, 26));
        p.drawLine(QPointF(30, 28), QPointF(42, 28));
        QPainterPath seta;
        seta.moveTo(37, 22);
        seta.lineTo(43, 28);
        seta.lineTo(37, 34);
        p.drawPath(seta);
        p.drawLine(QPointF(4, 42), QPointF(44, 42));
        break;
    }
    case TFigura::Expedido: { // truck
        p.drawRect(QRectF(4, 14, 24, 20));
        QPainterPath cabine;
        cabine.moveTo(28, 20);
        cabine.lineTo(37, 20);
        cabine.lineTo(44, 27);
        cabine.lineTo(44, 34);
        cabine.lineTo(28, 34);
        p.drawPath(cabine);
        p.setBrush(cor);
        p.drawEllipse(QRectF(9, 33, 8, 8));
        p.drawEllipse(QRectF(33, 33, 8, 8));
        break;
    }
    case TFigura::Sku: { // a box in perspective
        QPainterPath caixa;
        caixa.moveTo(24, 6);
        caixa.lineTo(42, 14);
        caixa.lineTo(42, 34);
        caixa.lineTo(24, 42);
        caixa.lineTo(6, 34);
        caixa.lineTo(6, 14);
        caixa.closeSubpath();
        p.drawPath(caixa);
        p.drawLine(QPointF(6, 14), QPointF(24, 22));
        p.drawLine(QPointF(42, 14), QPointF(24, 22));
        p.drawLine(QPointF(24, 22), QPointF(24, 42));
        break;
    }
    }
    return pm;
}

// The spreadsheet picture of the tabs.
QPixmap FiguraPlanilha(int lado)
{
    // The tabs' export picture, drawn the same way as Figura but on a 24 by 24 grid: a white sheet
    // with grid lines, partly covered by a green square that carries a white cross.
    QPixmap pm(lado, lado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(lado / 24.0, lado / 24.0);
    p.setPen(QPen(QColor(0x1d, 0x6f, 0x42), 1.2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(6.5, 2.5, 15, 19), 1.5, 1.5);
    p.setPen(QPen(QColor(0x9c, 0xc7, 0xab), 1));
    for (double y : {7.5, 11.5, 15.5})
        p.drawLine(QPointF(13, y), QPointF(20.5, y));
    p.drawLine(QPointF(16.5, 4), QPointF(16.5, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1d, 0x6f, 0x42));
    p.drawRoundedRect(QRectF(2, 6, 11, 12), 1.5, 1.5);
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 9), QPointF(10, 15));
    p.drawLine(QPointF(10, 9), QPointF(5, 15));
    return pm;
}

// Builds one row of coloured 16 by 16 swatches, each followed by its text and 10 pixels of space.
// An empty list gives an empty widget.
QWidget* Legenda(const QList<QPair<QColor, QString>>& itens, QWidget* pai)
{
    auto* w = new QWidget(pai);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    for (const auto& [cor, texto] : itens) {
        auto* amostra = new QLabel(w);
        amostra->setFixedSize(16, 16);
        // QColor::name() gives "#rrggbb", so any alpha in the colour is dropped from the swatch.
        amostra->setStyleSheet(QStringLiteral("background: %1; border: 1px solid #6b7680;").arg(cor.name()));
        auto* rotulo = new QLabel(texto, w);
        l->addWidget(amostra);
        l->addWidget(rotulo);
        l->addSpacing(10);
    }
    return w;
}
} // namespace

// Builds the filters, the tiles, the five tab pages with their datasets, models and grids, the
// totals dataset, the timer and the row stylers, then wires the events. No data is read here;
// FormCreate starts the timer.
TFrmMonitorExpedicao::TFrmMonitorExpedicao(TSessao& sessao, QWidget* parent) : TfrmPadrao(sessao, parent)
{
    setObjectName(QStringLiteral("FrmMonitorExpedicao"));
    setWindowTitle(QStringLiteral("Monitor de Expedição"));
    resize(1060, 680);
    FrmMonitorExpedicao = this;

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(8, 4, 8, 8);
    raiz->setSpacing(8);

    // ---- filters ----
    auto* filtros = new QHBoxLayout;
    filtros->setSpacing(8);
    // One validator is shared by every numeric edit. It accepts only up to nine digits, which is
    // what lets Numero always return an int.
    auto* numerico = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), this);
    auto data = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        // The mask's blank character is a space, so an empty date edit displays "  /  /    ".
        // Consultar passes displayText, so the queries receive that text for a missing date.
        e->setInputMask(QStringLiteral("99/99/9999; "));
        e->setFixedWidth(100);
        e->setAlignment(Qt::AlignCenter);
        return e;
    };
    auto numero = [this, numerico](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setValidator(numerico);
        e->setFixedWidth(74);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    // A titled box holding a from–to pair, with the label "a" between the two edits.
    auto grupo = [this](const QString& titulo, QWidget* a, QWidget* b) {
        auto* g = new QGroupBox(titulo, this);
        auto* l = new QHBoxLayout(g);
        l->setContentsMargins(8, 4, 8, 4);
        l->setSpacing(6);
        l->addWidget(a);
        l->addWidget(new QLabel(QStringLiteral("a"), g));
        l->addWidget(b);
        return g;
    };
    EdtDtInicio = data("EdtDtInicio");
    EdtDtFinal = data("EdtDtFinal");
    EdtCdCargaIni = numero("EdtCdCargaIni");
    EdtCdCargafin = numero("EdtCdCargafin");
    EdtCdRotaIni = numero("EdtCdRotaIni");
    EdtCdRotaFin = numero("EdtCdRotaFin");
    filtros->addWidget(grupo(QStringLiteral("> Período <"), EdtDtInicio, EdtDtFinal));
    filtros->addWidget(grupo(QStringLiteral("> Carga <"), EdtCdCargaIni, EdtCdCargafin));
    filtros->addWidget(grupo(QStringLiteral("> Rota <"), EdtCdRotaIni, EdtCdRotaFin));

    auto* cliente = new QWidget(this);
    auto* lc = new QGridLayout(cliente);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setHorizontalSpacing(4);
    lc->setVerticalSpacing(2);
    auto* rotuloCliente = new QLabel(QStringLiteral("Cliente"), cliente);
    EdtCdCliente = numero("EdtCdCliente");
    // The edit is first parented to the window by the numero helper, then moved into the client
    // widget so that it can sit in that widget's grid.
    EdtCdCliente->setParent(cliente);
    rotuloCliente->setBuddy(EdtCdCliente);
    btnPesquisar = new QPushButton(QStringLiteral("..."), cliente);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    // The button takes the edit's height so that both line up in the same row.
    btnPesquisar->setFixedSize(32, EdtCdCliente->sizeHint().height());
    btnPesquisar->setStyleSheet(QStringLiteral("QPushButton { padding: 0; font-weight: bold; }"));
    // With no focus policy, a click on the button leaves the focus in the client edit. The click
    // therefore raises no FocusOut, and no client lookup runs before the search dialog opens.
    btnPesquisar->setFocusPolicy(Qt::NoFocus);
    btnPesquisar->setAutoDefault(false);
    btnPesquisar->setToolTip(QStringLiteral("Pesquisar Clientes"));
    LblCliente = new QLabel(cliente);
    LblCliente->setObjectName(QStringLiteral("LblCliente"));
    LblCliente->setMinimumWidth(180);
    LblCliente->setStyleSheet(QStringLiteral("font-weight: bold; color: #1f3a5a;"));
    lc->addWidget(rotuloCliente, 0, 0, 1, 3);
    lc->addWidget(EdtCdCliente, 1, 0);
    lc->addWidget(btnPesquisar, 1, 1);
    lc->addWidget(LblCliente, 1, 2);
    lc->setColumnStretch(2, 1);
    filtros->addWidget(cliente, 1, Qt::AlignBottom);

    auto* grpUnidade = new QGroupBox(QStringLiteral("> Unid para Acompanhamento <"), this);
    auto* lu = new QHBoxLayout(grpUnidade);
    lu->setContentsMargins(8, 4, 8, 4);
    CbUnidade = new QComboBox(grpUnidade);
    CbUnidade->setObjectName(QStringLiteral("CbUnidade"));
    CbUnidade->addItems({QStringLiteral("Pedidos/Ressuprimento"), QStringLiteral("Volumes")});
    CbUnidade->setCurrentIndex(0);
    // The box stays on its first entry and cannot be changed. Its change signal is still wired to
    // FiltroAlterado below.
    CbUnidade->setEnabled(false);
    lu->addWidget(CbUnidade);
    filtros->addWidget(grpUnidade);
    raiz->addLayout(filtros);

    // ---- tiles ----
    auto* paineis = new QHBoxLayout;
    paineis->setSpacing(8);
    // Builds one tile: a picture, a bold title, a large number label stored through numero, and a
    // smaller lower label stored through parte. The lower label is added to the layout even when
    // parte is null, so every tile has the same three rows.
    auto painel = [this, paineis](const QString& titulo, TFigura figura, quint32 cor, QLabel** numero, QLabel** parte,
                                  const char* nomeNumero, const char* nomeParte) {
        auto* f = new QFrame(this);
        // Takes the tile's name from its number label: "LblDemanda" drops "Lbl" and becomes
        // "PnlDemanda".
        f->setObjectName(QStringLiteral("Pnl") + QString::fromLatin1(nomeNumero).mid(3));
        const QColor fundo = CorBGR(cor);
        // The selector names this frame only, so the border and the background do not repeat on
        // the labels inside it. The border is the background colour darkened by a factor of 1.35.
        f->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 5px; }"
                                        "QLabel { background: transparent; color: #1f2a33; }")
                             .arg(f->objectName(), fundo.name(), fundo.darker(135).name()));
        f->setMinimumHeight(96);
        auto* l = new QHBoxLayout(f);
        l->setContentsMargins(10, 8, 12, 8);
        l->setSpacing(10);
        auto* img = new QLabel(f);
        img->setPixmap(Figura(figura, 44, QColor(0x33, 0x3d, 0x47)));
        img->setFixedSize(46, 46);
        l->addWidget(img, 0, Qt::AlignVCenter);
        auto* textos = new QVBoxLayout;
        textos->setSpacing(0);
        auto* legenda = new QLabel(titulo, f);
        legenda->setStyleSheet(QStringLiteral("font-size: 13px; font-weight: bold; color: #333d47;"));
        *numero = new QLabel(f);
        (*numero)->setObjectName(QString::fromLatin1(nomeNumero));
        (*numero)->setStyleSheet(QStringLiteral("font-size: 28px; font-weight: bold; color: #111a22;"));
        (*numero)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        textos->addWidget(legenda);
        textos->addWidget(*numero);
        auto* p = new QLabel(f);
        p->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: bold; color: #3a4650;"));
        p->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (parte) {
            p->setObjectName(QString::fromLatin1(nomeParte));
            *parte = p;
        }
        textos->addWidget(p);
        l->addLayout(textos, 1);
        paineis->addWidget(f, 1);
    };
    // The Demanda and SKU tiles get no percentage, so they pass nullptr for both the lower-label
    // pointer and its name.
    painel(QStringLiteral("Demanda"), TFigura::Demanda, 0x00FFD9D9, &LblDemanda, nullptr, "LblDemanda", nullptr);
    painel(QStringLiteral("Cancelado"), TFigura::Cancelado, 0x00A4A4FF, &LblCancelado, &LblCancPerc, "LblCancelado",
           "LblCancPerc");
    painel(QStringLiteral("Pendente"), TFigura::Pendente, 0x00D8AFAF, &LblPendente, &LblPendPerc, "LblPendente",
           "LblPendPerc");
    painel(QStringLiteral("Em Expedição"), TFigura::EmExpedicao, 0x00BBFFFF, &LblEmExpedicao, &LblEmExpPerc,
           "LblEmExpedicao", "LblEmExpPerc");
    painel(QStringLiteral("Expedido"), TFigura::Expedido, 0x00AAFFAA, &LblExpedido, &LblExpPerc, "LblExpedido",
           "LblExpPerc");
    painel(QStringLiteral("SKU"), TFigura::Sku, 0x00AAFFAA, &LblSku, nullptr, "LblSku", nullptr);
    raiz->addLayout(paineis);

    // ---- tabs ----
    PgcMonitor = new QTabWidget(this);
    PgcMonitor->setObjectName(QStringLiteral("PgcMonitor"));
    // The tab bar sits at the bottom, and the style sheet below rounds the lower corners of each
    // tab.
    PgcMonitor->setTabPosition(QTabWidget::South);
    PgcMonitor->setDocumentMode(false);
    PgcMonitor->setStyleSheet(QStringLiteral(
        "QTabWidget::pane { border: 1px solid #9aa5ae; background: #f7f9fa; }"
        "QTabBar::tab { background: #d9e0e6; padding: 6px 18px; border: 1px solid #9aa5ae; border-top: none;"
        " margin-right: 1px; border-bottom-left-radius: 3px; border-bottom-right-radius: 3px; }"
        "QTabBar::tab:selected { background: #ffffff; font-weight: bold; color: #1f3a5a; }"
        "QTabBar::tab:hover:!selected { background: #e6ebef; }"));
    const QColor amarelo = CorCorteParcial;
    const QList<QPair<QColor, QString>> legendaCorte = {{amarelo, QStringLiteral("Corte Parcial")},
                                                        {CorCorteTotal, QStringLiteral("Corte Total")}};
    struct TDefAba {
        const char* nome;
        QString titulo;
        const char* grade;
        const char* tabela;
        const char* largo; // the column that takes the grid's spare width
        QList<TCampoDef> campos;
        QList<QPair<QColor, QString>> legenda;
    };
    // The order of this list must match the tab index constants. The tabs are added in this order,
    // tabelas and grades are indexed with TabSaida to TabCliente, and Grade and Tabela rely on the
    // same order. Products get no field list here, because ComCamposCalculados builds the field
    // list of their data.
    const QList<TDefAba> abas = {
        {"TabSaida", QStringLiteral("Saídas/Ressuprimentos"), "dbgSaidas", "CdsSaidas", "NmCliente",
         {Campo("CdSaida", TTipoCampo::ftLargeint, QStringLiteral("Saída")),
          Campo("DtSaida", TTipoCampo::ftDateTime, QStringLiteral("Data"), QStringLiteral("dd/mm/yyyy")),
          Campo("nmSaidaTipo", TTipoCampo::ftString, QStringLiteral("Tipo")),
          Campo("NmRota", TTipoCampo::ftString, QStringLiteral("Rota")),
          Campo("CdCliente", TTipoCampo::ftInteger, QStringLiteral("Cód.Cli.")),
          Campo("NmCliente", TTipoCampo::ftString, QStringLiteral("Cliente")),
          Campo("cdCarga", TTipoCampo::ftInteger, QStringLiteral("Carga")),
          Campo("CdSaidaStatus", TTipoCampo::ftInteger, QString(), QString(), false)},
         {{CorCancelado, QStringLiteral("Pedido Cancelado")}}},
        {"TabVolumes", QStringLiteral("Volumes"), "DbgVolumes", "CdsVolumes", "NmCaixaTipo",
         {Campo("cdVolume", TTipoCampo::ftLargeint, QStringLiteral("Volume")),
          Campo("nrVolume", TTipoCampo::ftInteger, QStringLiteral("Nr.Volume")),
          Campo("NmVolumeStatus", TTipoCampo::ftString, QStringLiteral("Status")),
          Campo("cdSaida", TTipoCampo::ftLargeint, QStringLiteral("Saída")),
          Campo("NmCaixaTipo", TTipoCampo::ftString, QStringLiteral("Caixa Tipo")),
          Campo("cdCaixa", TTipoCampo::ftLargeint, QStringLiteral("Caixa")),
          Campo("Volume", TTipoCampo::ftBCD, QStringLiteral("Vol(m3)"), QStringLiteral("#0.000000")),
          Campo("PesoVlm", TTipoCampo::ftBCD, QStringLiteral("Peso(Kg)"), QStringLiteral("#0.000")),
          Campo("cdVolumeStatus", TTipoCampo::ftInteger, QString(), QString(), false),
          Campo("cdCaixaTipo", TTipoCampo::ftInteger, QString(), QString(), false)},
         {{CorCancelado, QStringLiteral("Volume Cancelado")}}},
        {"TabProduto", QStringLiteral("Produtos"), "DbgProdutos", "CdsProdutos", "NmProduto", {}, legendaCorte},
        {"TabCarga", QStringLiteral("Cargas"), "DbgCargas", "CdsCargas", "nmMotorista",
         {Campo("CdCarga", TTipoCampo::ftInteger, QStringLiteral("Carga")),
          Campo("dtExpedicao", TTipoCampo::ftDateTime, QStringLiteral("Expedição"), QStringLiteral("dd/mm/yyyy hh:nn")),
          Campo("nmRota", TTipoCampo::ftString, QStringLiteral("Rota")),
          Campo("nmCaminhao", TTipoCampo::ftString, QStringLiteral("Caminhão")),
          Campo("Placa", TTipoCampo::ftString),
          Campo("nmMotorista", TTipoCampo::ftString, QStringLiteral("Motorista")),
          Campo("PesoCarga", TTipoCampo::ftBCD, QStringLiteral("Peso(kg)"), QStringLiteral("#0.000")),
          Campo("VolumeCarga", TTipoCampo::ftBCD, QStringLiteral("Volume(m3)"), QStringLiteral("#0.000000")),
          Campo("CdCargaStatus", TTipoCampo::ftInteger, QString(), QString(), false)},
         {{CorCarga(2), QStringLiteral("Conferindo")},
          {CorCarga(3), QStringLiteral("Conferida")},
          {CorCarga(4), QStringLiteral("Carregando")},
          {CorCarga(5), QStringLiteral("Carregada")},
          {CorCarga(6), QStringLiteral("Em Trânsito")},
          {CorCarga(7), QStringLiteral("Entregue")}}},
        {"TabCliente", QStringLiteral("Clientes"), "DbgClientes", "CdsClientes", "NmCliente",
         {Campo("CdCliente", TTipoCampo::ftInteger, QStringLiteral("Cód.Cliente")),
          Campo("NmCliente", TTipoCampo::ftString, QStringLiteral("Cliente")),
          Campo("NmRota", TTipoCampo::ftString, QStringLiteral("Rota")),
          Campo("TotPed", TTipoCampo::ftLargeint, QStringLiteral("Pedidos")),
          Campo("QtSolicitada", TTipoCampo::ftLargeint, QStringLiteral("Qtd.Solicitada")),
          Campo("QtAtendida", TTipoCampo::ftLargeint, QStringLiteral("Qtd.Atendida")),
          Campo("Corte", TTipoCampo::ftLargeint, QStringLiteral("Cortes")),
          Campo("Volumes", TTipoCampo::ftLargeint)},
         legendaCorte},
    };
    QList<TClientDataSet*> tabelas;
    QList<QTableView*> grades;
    for (int i = 0; i < abas.size(); ++i) {
        const TDefAba& a = abas[i];
        auto* pagina = new QWidget(PgcMonitor);
        pagina->setObjectName(QString::fromLatin1(a.nome));
        auto* lp = new QVBoxLayout(pagina);
        lp->setContentsMargins(6, 6, 6, 6);
        lp->setSpacing(4);
        auto* barra = new QHBoxLayout;
        auto* exportar = new QToolButton(pagina);
        // The export button is named after its page: "TabSaida" drops "Tab" and gives
        // "BtnExportarSaida".
        exportar->setObjectName(QStringLiteral("BtnExportar") + QString::fromLatin1(a.nome).mid(3));
        exportar->setIcon(QIcon(FiguraPlanilha(24)));
        exportar->setIconSize(QSize(24, 24));
        exportar->setAutoRaise(true);
        exportar->setToolTip(QStringLiteral("Exportar"));
        exportar->setFocusPolicy(Qt::NoFocus);
        BtnExportarAba << exportar;
        barra->addWidget(exportar);
        barra->addSpacing(12);
        barra->addWidget(Legenda(a.legenda, pagina));
        barra->addStretch(1);
        lp->addLayout(barra);

        auto* tabela = new TClientDataSet(this);
        tabela->setObjectName(QString::fromLatin1(a.tabela));
        // Declares the columns before any data arrives, so the model already knows the column
        // titles and the hidden fields.
        tabela->DeclararCampos(a.campos);
        auto* modelo = new TClientDataSetModel(tabela, this);
        auto* grade = new QTableView(pagina);
        grade->setObjectName(QString::fromLatin1(a.grade));
        // A proxy stands between the dataset model and the grid and centres the "Unidade" column.
        // Of these tabs, only Produtos has that column.
        auto* titulos = new TModeloTitulosAlinhados(grade);
        titulos->setSourceModel(modelo);
        titulos->DefinirCentralizados({QStringLiteral("Unidade")});
        grade->setModel(titulos);
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // the current row keeps its status colour: it is drawn bold instead of highlighted
        grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade->setSelectionMode(QAbstractItemView::NoSelection);
        grade->setWordWrap(false);
        grade->verticalHeader()->setDefaultSectionSize(22);
        grade->verticalHeader()->hide();
        grade->horizontalHeader()->setSectionsClickable(true);
        grade->horizontalHeader()->setHighlightSections(false);
        grade->horizontalHeader()->setStretchLastSection(false);
        // CarregarAba reads this property after each load to find the column that stretches over
        // the grid's spare width.
        grade->setProperty("colunaLarga", QString::fromLatin1(a.largo));
        grade->horizontalHeader()->setMinimumSectionSize(48);
        grade->setStyleSheet(QStringLiteral("QTableView { outline: 0; }"));
        lp->addWidget(grade, 1);
        PgcMonitor->addTab(pagina, a.titulo);

        // A click on a column title sorts that tab's dataset by the field behind the column, and
        // only while the dataset is open. The tab index is captured by value, so each header sorts
        // its own dataset.
        connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, i, modelo](int coluna) {
            TGuardaComando::Executar([this, i, modelo, coluna] {
                if (Tabela(i)->Active())
                    OrdenarPorColuna(*Tabela(i), modelo->NomeCampo(coluna));
            });
        });
        connect(exportar, &QToolButton::clicked, this, [this, i] { TGuardaComando::Executar([this, i] { ExportarAba(i); }); });
        tabelas << tabela;
        grades << grade;
        // FModelos is filled in tab order, which CarregarAba and the stylers below rely on.
        FModelos << modelo;
    }
    // These indexes are valid only while the abas list keeps the order of the tab constants.
    CdsSaidas = tabelas[TabSaida];
    CdsVolumes = tabelas[TabVolumes];
    CdsProdutos = tabelas[TabProduto];
    CdsCargas = tabelas[TabCarga];
    CdsClientes = tabelas[TabCliente];
    dbgSaidas = grades[TabSaida];
    DbgVolumes = grades[TabVolumes];
    DbgProdutos = grades[TabProduto];
    DbgCargas = grades[TabCarga];
    DbgClientes = grades[TabCliente];
    raiz->addWidget(PgcMonitor, 1);

    // Holds the totals rows. Each row has a Status and a Total, which CalcularIndicadores sums
    // into the tiles. No grid shows this dataset; Exportar writes it.
    CdsMonitor = new TClientDataSet(this);
    CdsMonitor->setObjectName(QStringLiteral("CdsMonitor"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One timed refresh every 30 seconds. AbrirMonitor restarts the timer after each load, so the
    // count starts again from then.
    Timer1->setInterval(30000);
    connect(Timer1, &QTimer::timeout, this, &TFrmMonitorExpedicao::Timer1Timer);

    // ---- row colours ----
    // black text, bold on the current row while its grid has the focus, then the background
    auto estilo = [](QTableView* grade, int linha, const QColor& fundo) {
        TEstiloCelula e;
        e.Fundo = fundo;
        e.Frente = QColor(Qt::black);
        if (grade->hasFocus() && grade->currentIndex().isValid() && grade->currentIndex().row() == linha) {
            QFont f = grade->font();
            f.setBold(true);
            e.Fonte = f;
        }
        return e;
    };
    // Row indexes start at 0: row 0 gives (0+1)%2 == 1 and is grey, row 1 is white, row 2 is grey
    // again.
    auto alternada = [](int linha) { return (linha + 1) % 2 == 1 ? CorLinhaImpar : QColor(Qt::white); };
    FModelos[TabSaida]->DefinirEstilizador([this, estilo, alternada](int linha, const QString&) {
        // An order with status 6 shows its whole row in CorCancelado in place of the alternating
        // colours.
        const bool cancelado = CdsSaidas->CampoNaLinha(linha, QStringLiteral("CdSaidaStatus")).AsInteger() == 6;
        return estilo(dbgSaidas, linha, cancelado ? CorCancelado : alternada(linha));
    });
    FModelos[TabVolumes]->DefinirEstilizador([this, estilo, alternada](int linha, const QString&) {
        // For volumes the cancelled status compared is 11.
        const bool cancelado = CdsVolumes->CampoNaLinha(linha, QStringLiteral("cdVolumeStatus")).AsInteger() == 11;
        return estilo(DbgVolumes, linha, cancelado ? CorCancelado : alternada(linha));
    });
    // Colours product and client rows by their shortfall. With QtSolicitada 10, a Corte of 0 gives
    // white, a Corte of 10 gives red, and a Corte of 3 gives light yellow.
    auto corte = [](TClientDataSet* t, int linha) {
        const qint64 c = t->CampoNaLinha(linha, QStringLiteral("Corte")).AsLargeInt();
        if (c == 0)
            return QColor(Qt::white);
        if (c == t->CampoNaLinha(linha, QStringLiteral("QtSolicitada")).AsLargeInt())
            return CorCorteTotal;
        return CorCorteParcial;
    };
    FModelos[TabProduto]->DefinirEstilizador([this, estilo, corte](int linha, const QString&) {
        return estilo(DbgProdutos, linha, corte(CdsProdutos, linha));
    });
    FModelos[TabCliente]->DefinirEstilizador([this, estilo, corte](int linha, const QString&) {
        return estilo(DbgClientes, linha, corte(CdsClientes, linha));
    });
    FModelos[TabCarga]->DefinirEstilizador([this, estilo](int linha, const QString&) {
        // Unknown statuses get the invalid colour from CorCarga, so the grid draws them with its
        // own background.
        return estilo(DbgCargas, linha, CorCarga(CdsCargas->CampoNaLinha(linha, QStringLiteral("CdCargaStatus")).AsInteger()));
    });
    // the bold row follows the cursor and the focus
    for (QTableView* g : grades) {
        // Repaints the grid when its current row changes, so the bold row moves with the cursor.
        // eventFilter covers the changes of focus.
        connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, g->viewport(), [g] { g->viewport()->update(); });
    }

    // ---- events ----
    for (QLineEdit* e : {EdtDtInicio, EdtDtFinal, EdtCdCargaIni, EdtCdCargafin, EdtCdRotaIni, EdtCdRotaFin, EdtCdCliente})
        connect(e, &QLineEdit::textChanged, this, [this] { FiltroAlterado(); });
    connect(CbUnidade, &QComboBox::currentIndexChanged, this, [this] { FiltroAlterado(); });
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { TGuardaComando::Executar([this] { btnPesquisarClick(); }); });
    // Switching tabs by hand loads that tab. When code changes the tab it sets FSelecionandoAba
    // first, so no second load starts.
    connect(PgcMonitor, &QTabWidget::currentChanged, this, [this](int aba) {
        if (!FSelecionandoAba)
            TGuardaComando::Executar([this, aba] { PesquisarAba(aba); });
    });
    // never smaller than what the filters and tiles need
    resize(size().expandedTo(minimumSizeHint()));
    // From here on, filter changes reach FiltroAlterado. Before this point the edits exist but the
    // datasets and the timer might not.
    FMontado = true;
}

TFrmMonitorExpedicao::~TFrmMonitorExpedicao()
{
    if (FrmMonitorExpedicao == this)
        FrmMonitorExpedicao = nullptr;
}

// Limpar closes everything and stops the timer. The first tab is then chosen without a load, the
// picking mask is read for the product addresses, and the timer is started, so the first search
// can come from a tick.
void TFrmMonitorExpedicao::FormCreate()
{
    TfrmPadrao::FormCreate();
    Limpar();
    FSelecionandoAba = true;
    PgcMonitor->setCurrentIndex(TabSaida);
    FSelecionandoAba = false;
    // ComCamposCalculados uses this mask to format every product's picking address.
    vMascPick = LerParametro(QStringLiteral("endMascaraPicking"));
    Timer1->start();
}

// If the base refuses to close, the form stays as it was. Otherwise the timer stops, and FFechando
// stops focus changes during the close from starting a client lookup.
bool TFrmMonitorExpedicao::FormClose()
{
    if (!TfrmPadrao::FormClose())
        return false;
    Timer1->stop();
    FFechando = true;
    if (FrmMonitorExpedicao == this)
        FrmMonitorExpedicao = nullptr;
    return true;
}

// While disabled, the totals, orders and volumes are closed, the timer is stopped, and only the
// search shortcut remains.
void TFrmMonitorExpedicao::Desabilitar()
{
    TfrmPadrao::Desabilitar();
    FecharMonitor();
    DefinirAtalhos(aPesquisar);
}

void TFrmMonitorExpedicao::Habilitar()
{
    TfrmPadrao::Habilitar();
    // Export and print are offered only while the form is enabled.
    DefinirAtalhos(TAtalhos(aPesquisar) | aExportar | aImprimir);
}

void TFrmMonitorExpedicao::Limpar()
{
    TfrmPadrao::Limpar();
    // the route range stays as it was
    for (QLineEdit* e : {EdtCdCliente, EdtDtInicio, EdtDtFinal, EdtCdCargaIni, EdtCdCargafin})
        e->clear();
    FecharMonitor();
    // Also releases the client object held by EdtCdClienteExit.
    LiberarHistorico();
    for (QLabel* l : {LblCliente, LblDemanda, LblCancelado, LblPendente, LblEmExpedicao, LblExpedido, LblSku})
        l->clear();
    // The percentage labels go back to a bare "%" until the next CalcularIndicadores with a demand
    // above zero.
    for (QLabel* l : {LblCancPerc, LblPendPerc, LblEmExpPerc, LblExpPerc})
        l->setText(QStringLiteral("%"));
}

void TFrmMonitorExpedicao::LiberarHistorico()
{
    TfrmPadrao::LiberarHistorico();
    FObjCliente.reset();
}

// ---- totals and the timer ----

void TFrmMonitorExpedicao::AbrirMonitor(const DataPacket& dados)
{
    // FecharMonitor runs first, so the orders and volumes tabs are closed as well; Pesquisar
    // reloads the orders after this. The timer is started again, which sets the next tick 30
    // seconds after this load.
    FecharMonitor();
    CdsMonitor->Data(dados);
    Timer1->start();
}

void TFrmMonitorExpedicao::FecharMonitor()
{
    // Closes only the totals, orders and volumes. The products, loads and clients tabs keep their
    // rows.
    CdsMonitor->Close();
    CdsSaidas->Close();
    CdsVolumes->Close();
    Timer1->stop();
}

void TFrmMonitorExpedicao::FiltroAlterado()
{
    // Ignores the textChanged signals sent while the constructor builds the edits.
    if (!FMontado)
        return;
    FecharMonitor();
    LblCliente->clear();
}

DataPacket TFrmMonitorExpedicao::Consultar(TConsultaMonitor consulta) const
{
    // Passes the filters in the order the TEstoqueExpedicao queries take: client, load range, the
    // two dates as displayed, and the route range. Any numeric edit that is empty or not a number
    // is sent as 0.
    return consulta(Numero(EdtCdCliente), Numero(EdtCdCargaIni), Numero(EdtCdCargafin), EdtDtInicio->displayText(),
                    EdtDtFinal->displayText(), Numero(EdtCdRotaIni), Numero(EdtCdRotaFin));
}

// Loads the totals and the orders for the current filters. FPesquisando is set here and cleared by
// TFim when the method leaves, which includes a leave by exception, so a tick that comes while a
// search is running is dropped rather than nested.
void TFrmMonitorExpedicao::Pesquisar()
{
    if (FPesquisando)
        return; // never a refresh inside another
    FPesquisando = true;
    struct TFim {
        bool& f;
        ~TFim() { f = false; }
    } fim{FPesquisando};

    TfrmPadrao::Pesquisar();
    // A timed refresh reads the orders too before it replaces anything: a failure of their
    // statement would otherwise leave the new totals over an emptied orders tab.
    std::optional<DataPacket> saidas;
    try {
        MostrarAguardeSePedida();
        // The totals are read before anything is closed, so a failed statement leaves the previous
        // tiles and grids in place.
        const DataPacket dados = Consultar(&TEstoqueExpedicao::Monitor);
        if (FAtualizacaoAutomatica)
            saidas = Consultar(&TEstoqueExpedicao::MonitorSaidas);
        // Runs only after both reads have succeeded.
        AbrirMonitor(dados);
        FecharAguardeSePedida();
        // nobody asked a timed refresh for anything: no box, the tiles at 0
        if (CdsMonitor->RecordCount() > 0 || FAtualizacaoAutomatica)
            CalcularIndicadores();
        else
            TCaixaMensagem::Mostrar(QMessageBox::NoIcon, TPrograma::Titulo(),
                                    QStringLiteral("Não há dados para gerar análise!!!"), QMessageBox::Ok);
    } catch (const std::exception& e) {
        FecharAguardeSePedida();
        // Timer1Timer catches what this raises, so a failed timed refresh ends without a message
        // box.
        LogErrorRaise(QStringLiteral("Ocorre um erro: ") + Mensagem(e));
    }
    // A timed refresh reuses the orders packet it has already read. A search the user asked for
    // reads the orders again through PesquisarSaidas. Either way CarregarAba brings the orders tab
    // to the front.
    if (saidas)
        CarregarAba(TabSaida, [&saidas] { return *saidas; });
    else
        PesquisarSaidas();
}

// Runs Pesquisar as a timed refresh. A tick is skipped while a search is running.
// FAtualizacaoAutomatica is set to true only for this call, and QScopedValueRollback restores it
// even when Pesquisar throws. The wait is bounded by TPrazoAtualizacao with PrazoBancoMs for the
// whole run.
void TFrmMonitorExpedicao::Timer1Timer()
{
    if (FPesquisando)
        return;
    const TPrazoAtualizacao prazo(this, PrazoBancoMs);
    const QScopedValueRollback<bool> automatica(FAtualizacaoAutomatica, true);
    FLargurasSaidas.clear();
    // The widths are recorded only when the orders tab is open. When it is closed the list stays
    // empty, its size cannot match the column count, and CarregarAba measures the columns instead.
    if (CdsSaidas->Active())
        for (int c = 0; c < dbgSaidas->model()->columnCount(); ++c)
            FLargurasSaidas << dbgSaidas->columnWidth(c);
    try {
        Pesquisar();
    } catch (const std::exception&) {
        // already written to the log by LogErrorRaise; a timed refresh shows no box
    }
}

// The wait window stands for a load the user asked for. A timed refresh shows none: it would
// disable every window and take the focus from whoever works in another one every 30 seconds.
void TFrmMonitorExpedicao::MostrarAguardeSePedida()
{
    if (!FAtualizacaoAutomatica)
        MostrarAguarde();
}

void TFrmMonitorExpedicao::FecharAguardeSePedida()
{
    if (!FAtualizacaoAutomatica)
        FecharAguarde();
}

// Sums the Total of each totals row into the tiles by its Status. For the rows (1,10), (4,5),
// (6,2) and (99,30), demand is 17 (every status below 99), pending 10, in shipping 5, shipped 0,
// cancelled 2 and SKU 30. Statuses 7 to 98 add to demand only.
void TFrmMonitorExpedicao::CalcularIndicadores()
{
    qint64 demanda = 0, pendente = 0, emExpedicao = 0, expedido = 0, cancelado = 0, sku = 0;
    for (int l = 0; l < CdsMonitor->RecordCount(); ++l) {
        const int status = CdsMonitor->CampoNaLinha(l, QStringLiteral("Status")).AsInteger();
        const qint64 total = CdsMonitor->CampoNaLinha(l, QStringLiteral("Total")).AsLargeInt();
        if (status < 99)
            demanda += total;
        if (status <= 3)
            pendente += total;
        else if (status == 4)
            emExpedicao += total;
        else if (status == 5)
            expedido += total;
        else if (status == 6)
            cancelado += total;
        else if (status == 99)
            sku += total;
    }
    LblDemanda->setText(QString::number(demanda));
    LblPendente->setText(QString::number(pendente));
    LblEmExpedicao->setText(QString::number(emExpedicao));
    LblExpedido->setText(QString::number(expedido));
    LblCancelado->setText(QString::number(cancelado));
    LblSku->setText(QString::number(sku));
    // With no demand the percentages are left as they are, which also avoids dividing by zero.
    if (demanda > 0) {
        auto parte = [demanda](qint64 n) {
            // Continuing the example, 10/17*100 shows "58.82%", 5/17 "29.41%", 2/17 "11.76%" and 0
            // "0.00%".
            return TFormatoExibicao::FormatFloat(QStringLiteral("##0.00"), static_cast<double>(n) / demanda * 100)
                   + QStringLiteral("%");
        };
        LblCancPerc->setText(parte(cancelado));
        LblPendPerc->setText(parte(pendente));
        LblEmExpPerc->setText(parte(emExpedicao));
        LblExpPerc->setText(parte(expedido));
    }
}

// ---- tabs ----

QTableView* TFrmMonitorExpedicao::Grade(int aba) const
{
    // aba must be one of the five tab indexes, and the array follows the tab order.
    QTableView* g[] = {dbgSaidas, DbgVolumes, DbgProdutos, DbgCargas, DbgClientes};
    return g[aba];
}

TClientDataSet* TFrmMonitorExpedicao::Tabela(int aba) const
{
    TClientDataSet* t[] = {CdsSaidas, CdsVolumes, CdsProdutos, CdsCargas, CdsClientes};
    return t[aba];
}

void TFrmMonitorExpedicao::SelecionarAba(int aba) { PgcMonitor->setCurrentIndex(aba); }

// Any index outside the five tabs does nothing.
void TFrmMonitorExpedicao::PesquisarAba(int aba)
{
    switch (aba) {
    case TabSaida: PesquisarSaidas(); break;
    case TabVolumes: PesquisarVolumes(); break;
    case TabProduto: PesquisarProdutos(); break;
    case TabCarga: PesquisarCargas(); break;
    case TabCliente: PesquisarClientes(); break;
    default: break;
    }
}

// Runs the query before the tab's dataset is closed, so a failing query leaves the old rows on
// screen. On success it replaces the data, brings the orders tab to the front when that is the tab
// loaded, sizes the columns, and stretches the column named by the grid's "colunaLarga" property.
void TFrmMonitorExpedicao::CarregarAba(int aba, const std::function<DataPacket()>& consulta)
{
    try {
        MostrarAguardeSePedida();
        const DataPacket dados = consulta();
        TClientDataSet* tabela = Tabela(aba);
        QTableView* grade = Grade(aba);
        tabela->Close();
        tabela->Data(dados);
        // The flag is set around the switch so that currentChanged does not load the orders a
        // second time.
        if (aba == TabSaida) {
            FSelecionandoAba = true;
            PgcMonitor->setCurrentIndex(TabSaida);
            FSelecionandoAba = false;
        }
        const int larga = FModelos[aba]->ColunaDoCampo(grade->property("colunaLarga").toString());
        // A timed refresh gives the orders' columns back the widths they had before it (as
        // measured, or as the user left them): measuring them reads a thousand rows of every
        // column, on every tick.
        const bool medir = !(FAtualizacaoAutomatica && aba == TabSaida && FLargurasSaidas.size() == grade->model()->columnCount());
        if (medir)
            grade->resizeColumnsToContents();
        for (int c = 0; c < grade->model()->columnCount(); ++c) {
            grade->horizontalHeader()->setSectionResizeMode(c, c == larga ? QHeaderView::Stretch : QHeaderView::Interactive);
            // A measured width gets 14 pixels of padding added. A reused width is set back exactly
            // as it was recorded.
            grade->setColumnWidth(c, medir ? grade->columnWidth(c) + 14 : FLargurasSaidas[c]);
        }
        FecharAguardeSePedida();
    } catch (const std::exception& e) {
        // Reset here too, so an error in this method never leaves hand-made tab changes ignored.
        FSelecionandoAba = false;
        FecharAguardeSePedida();
        LogErrorRaise(QStringLiteral("Ocorre um erro: ") + Mensagem(e));
    }
}

// Each of these pairs one tab with its TEstoqueExpedicao query; all of them go through
// CarregarAba.
void TFrmMonitorExpedicao::PesquisarSaidas()
{
    CarregarAba(TabSaida, [this] { return Consultar(&TEstoqueExpedicao::MonitorSaidas); });
}

void TFrmMonitorExpedicao::PesquisarVolumes()
{
    CarregarAba(TabVolumes, [this] { return Consultar(&TEstoqueExpedicao::MonitorVolumes); });
}

void TFrmMonitorExpedicao::PesquisarProdutos()
{
    CarregarAba(TabProduto, [this] { return ComCamposCalculados(Consultar(&TEstoqueExpedicao::MonitorProdutos)); });
}

void TFrmMonitorExpedicao::PesquisarCargas()
{
    CarregarAba(TabCarga, [this] { return Consultar(&TEstoqueExpedicao::MonitorCargas); });
}

void TFrmMonitorExpedicao::PesquisarClientes()
{
    CarregarAba(TabCliente, [this] { return Consultar(&TEstoqueExpedicao::MonitorClientes); });
}

// Builds the products packet shown in the grid. Every field except Endereco and Unidade is copied
// by name from the query's packet. Endereco is the picking address passed through vMascPick.
// Unidade is "Un" when qtEmbalagem is 1; otherwise it shows the package size, so 12 gives "Cx(12)"
// and 0 gives "Cx(0)".
DataPacket TFrmMonitorExpedicao::ComCamposCalculados(const DataPacket& produtos) const
{
    // Endereco: the picking address through the picking mask; Unidade: "Un" for single
    // units, else "Cx(" + units per package + ")".
    const QList<TCampoDef> campos = {
        Campo("CdProduto", TTipoCampo::ftLargeint, QStringLiteral("Cód.Prod")),
        Campo("NmProduto", TTipoCampo::ftString, QStringLiteral("Produto")),
        Campo("Endereco", TTipoCampo::ftString, QStringLiteral("Picking")),
        Campo("Embalagem", TTipoCampo::ftInteger),
        Campo("QtSolicitada", TTipoCampo::ftLargeint, QStringLiteral("Solicitada")),
        Campo("Unidade", TTipoCampo::ftString, QStringLiteral("Unid")),
        Campo("QtAtendida", TTipoCampo::ftLargeint, QStringLiteral("Atendida")),
        Campo("Corte", TTipoCampo::ftLargeint),
        Campo("NmEndereco", TTipoCampo::ftString, QString(), QString(), false),
        Campo("qtEmbalagem", TTipoCampo::ftInteger, QString(), QString(), false),
    };
    const int endereco = produtos.IndiceCampoObrigatorio(QStringLiteral("NmEndereco"));
    const int embalagem = produtos.IndiceCampoObrigatorio(QStringLiteral("qtEmbalagem"));
    // Holds the source column index of each output field, or -1 for the two computed fields, so
    // the lookup by name runs once rather than once per row.
    QList<int> origem;
    for (const TCampoDef& c : campos)
        origem << (c.Nome == QLatin1String("Endereco") || c.Nome == QLatin1String("Unidade")
                       ? -1
                       : produtos.IndiceCampoObrigatorio(c.Nome));
    DataPacket::Construtor b(campos);
    // Reserves room for one output row per source row.
    b.Reservar(produtos.RecordCount());
    for (int l = 0; l < produtos.RecordCount(); ++l) {
        for (int c = 0; c < campos.size(); ++c) {
            if (origem[c] >= 0)
                b.Adicionar(c, produtos.Valor(l, origem[c]));
            else if (campos[c].Nome == QLatin1String("Endereco"))
                b.Adicionar(c, AplicarMascaraEndereco(produtos.Texto(l, endereco), vMascPick));
            else {
                // Only Unidade reaches this branch, since it is the one computed field left.
                const qint64 n = produtos.Inteiro(l, embalagem);
                b.Adicionar(c, n == 1 ? QStringLiteral("Un") : QStringLiteral("Cx(%1)").arg(n));
            }
        }
    }
    return b.Concluir();
}

// ---- exports (TfrmPadrao::ExportarExcel: the writing under the wait window) ----

void TFrmMonitorExpedicao::ExportarAba(int aba)
{
    // A closed tab, or a tab without rows, exports nothing.
    TClientDataSet* tabela = Tabela(aba);
    if (tabela->Active() && tabela->RecordCount() > 0)
        ExportarExcel(*tabela);
}

// Exports the totals rows, starting from the first record, and only when there are any.
void TFrmMonitorExpedicao::Exportar()
{
    TfrmPadrao::Exportar();
    if (CdsMonitor->Active() && CdsMonitor->RecordCount() > 0) {
        CdsMonitor->First();
        ExportarExcel(*CdsMonitor);
    }
}

// ---- client ----

void TFrmMonitorExpedicao::EdtCdClienteExit()
{
    // The name is cleared first, so an empty edit or a code of 0 leaves the label blank.
    LblCliente->clear();
    const int codigo = Numero(EdtCdCliente);
    if (codigo == 0)
        return;
    FObjCliente = TCliente::PegarCliente(codigo); // frees the client held before
    LblCliente->setText(FObjCliente->Nome());
}

void TFrmMonitorExpedicao::btnPesquisarClick()
{
    // Opens the client search as a modal dialog; a cancelled dialog changes nothing. The chosen
    // code is written to the edit, and the dialog is destroyed before the lookup. Setting the text
    // triggers FiltroAlterado, which clears the name, so the lookup has to come after it for the
    // name to stay on screen.
    auto frmClientePesquisar = std::make_unique<TfrmClientePesquisar>(this);
    if (frmClientePesquisar->ExibirModal() != QDialog::Accepted)
        return;
    EdtCdCliente->setText(frmClientePesquisar->ValorAtual(QStringLiteral("cdCliente")).toString());
    frmClientePesquisar.reset();
    EdtCdClienteExit();
    // The focus goes back to the client edit, since the button itself never takes it.
    EdtCdCliente->setFocus();
}

// The window's filter sees the events of the whole application (key preview of the base).
bool TFrmMonitorExpedicao::eventFilter(QObject* alvo, QEvent* evento)
{
    // A lookup runs only when the client edit loses focus inside this window and the form is not
    // closing. Losing focus to another window or to a popup does not count.
    if (alvo == EdtCdCliente && evento->type() == QEvent::FocusOut) {
        // leaving the edit for another control of the window (not another window taking over)
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (!FFechando && motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            TGuardaComando::Executar([this] { EdtCdClienteExit(); });
    } else if ((evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)
               && qobject_cast<QTableView*>(alvo)) {
        // Repaints the grid when it gains or loses focus, because the bold current row is drawn
        // only while the grid has focus.
        static_cast<QTableView*>(alvo)->viewport()->update();
    }
    // Every event is then passed on to the base filter, so its key handling still sees it.
    return TfrmPadrao::eventFilter(alvo, evento);
}
