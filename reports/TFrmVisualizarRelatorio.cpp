/*
 * Runs the report preview window. The constructor builds two toolbars, a hidden outline tree and
 * the page view. Mostrar or CarregarRelatorio put a TRelatorioPreparado into FPreparado, and
 * Exibir then pushes it to the view, the page label and the outline. Folding a group or changing
 * the page setup prepares the pages again from FRelatorio with the set of unfolded groups
 * (RefazerLayout); this is blocked once the pages came from a file (FCarregado). Printing paints
 * the chosen pages itself with TPintorRelatorio, and for a CUPS queue writes them to a temporary
 * file that TFilaImpressao sends and then follows. Exports and e-mail hand FPreparado to the
 * report's export objects, with MostrarAguarde/FecharAguarde wrapped around the long steps.
 */
#include "reports/TFrmVisualizarRelatorio.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/core/TCaixaMensagem.h"
#include "foundation/entity/TPadrao.h"
#include "foundation/export/TDialogoArquivo.h"
#include "foundation/log/TLoggerSingleton.h"
#include "reports/TDialogoImpressao.h"
#include "reports/TExportacaoEmail.h"
#include "reports/TExportacaoRelatorio.h"
#include "reports/TPintorRelatorio.h"
#include "reports/TRelatorio.h"
#include "reports/TVisaoRelatorio.h"
#include "reports/TfrmEnviarEmail.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPageRanges>
#include <QPrintEngine>
#include <QPrinter>
#include <QSplitter>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {
// Fixed zoom factors, in the same order as the first combo items: index 0 is "50%" and index 4 is
// "200%".
const double ZOOMS[] = {0.5, 0.75, 1.0, 1.5, 2.0};
// Qt's CUPS job options on its print engine, as name and value pairs (the key Qt's print
// dialog keeps them under).
const auto OPCOES_CUPS = static_cast<QPrintEngine::PrintEnginePropertyKey>(0xfe00);
// Equals the number of ZOOMS entries, so combo index 5 is the first fit mode and index 6 is the
// other one.
constexpr int ZOOM_LARGURA = 5; // then "Página Inteira"
} // namespace

TFrmVisualizarRelatorio::TFrmVisualizarRelatorio(TSessao& sessao, QWidget* parent) : TfrmPadrao(sessao, parent)
{
    setWindowTitle(QStringLiteral("Visualização"));
    resize(1100, 760);
    // No margins or spacing, so the two bars and the splitter sit flush against each other and the
    // window edges.
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    // Two light bars (the style's dark toolbar would put dark text on dark): the file commands
    // with "Fechar" at the right end of the first, so it is on screen at any width the window
    // opens with; zoom, find and the pages on the second.
    setStyleSheet(QStringLiteral(
        "QToolBar#TbrPrevia, QToolBar#TbrNavegacao { background: #f4f6f8; border: none; border-bottom: 1px solid #c9d1d8;"
        " padding: 2px 4px; spacing: 3px; }"
        "QToolBar#TbrPrevia QToolButton, QToolBar#TbrNavegacao QToolButton { color: #1f2a33; background: transparent;"
        " border: 1px solid transparent; border-radius: 3px; padding: 3px 8px; }"
        "QToolBar#TbrPrevia QToolButton:hover, QToolBar#TbrNavegacao QToolButton:hover { background: #e2eaf2;"
        " border-color: #b9cde0; }"
        "QToolBar#TbrPrevia QToolButton:checked, QToolBar#TbrNavegacao QToolButton:checked { background: #d3e2f1;"
        " border-color: #9fbad6; }"
        "QToolBar#TbrPrevia QToolButton:disabled, QToolBar#TbrNavegacao QToolButton:disabled { color: #8d979f; }"
        "QToolBar#TbrNavegacao QLabel { color: #1f2a33; }"
        "QToolBar::separator { background: #c9d1d8; width: 1px; margin: 4px 6px; }"));
    TbrPrevia = new QToolBar(this);
    TbrPrevia->setObjectName(QStringLiteral("TbrPrevia"));
    TbrPrevia->setToolButtonStyle(Qt::ToolButtonTextOnly);
    raiz->addWidget(TbrPrevia);
    TbrNavegacao = new QToolBar(this);
    TbrNavegacao->setObjectName(QStringLiteral("TbrNavegacao"));
    TbrNavegacao->setToolButtonStyle(Qt::ToolButtonTextOnly);
    raiz->addWidget(TbrNavegacao);
    // The outline sits left of the page view; it starts hidden, and ActIndice shows or hides it.
    auto* divisor = new QSplitter(this);
    TrvIndice = new QTreeWidget(divisor);
    TrvIndice->setHeaderLabel(QStringLiteral("Índice"));
    TrvIndice->setVisible(false);
    Visao = new TVisaoRelatorio(divisor);
    divisor->addWidget(TrvIndice);
    divisor->addWidget(Visao);
    // Only the view (splitter index 1) takes extra width when the window grows; the outline keeps
    // its 200 px.
    divisor->setStretchFactor(1, 1);
    divisor->setSizes({200, 900});
    raiz->addWidget(divisor, 1);

    ActImprimir = TbrPrevia->addAction(QStringLiteral("Imprimir"), this, [this] { ImprimirRelatorio(); });
    ActImprimir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    TbrPrevia->addAction(QStringLiteral("Abrir"), this, [this] { CarregarRelatorio(); });
    TbrPrevia->addAction(QStringLiteral("Salvar"), this, [this] { SalvarRelatorio(); });
    // The export button's menu starts empty. Mostrar fills it for each report, and it finds the
    // button again through its object name.
    auto* exportar = new QToolButton(TbrPrevia);
    exportar->setText(QStringLiteral("Exportar"));
    exportar->setPopupMode(QToolButton::InstantPopup);
    exportar->setMenu(new QMenu(exportar));
    exportar->setObjectName(QStringLiteral("BtnExportar"));
    TbrPrevia->addWidget(exportar);
    TbrPrevia->addAction(QStringLiteral("Exportação Rápida"), this, [this] { ExportacaoRapida(); });
    TbrPrevia->addSeparator();
    ActConfigurarPagina = TbrPrevia->addAction(QStringLiteral("Configurar Página"), this, [this] { ConfigurarPagina(); });
    ActIndice = TbrPrevia->addAction(QStringLiteral("Índice"));
    ActIndice->setCheckable(true);
    // Checking the action is the only way the outline tree becomes visible; PreencherIndice
    // unchecks it when there is no outline.
    connect(ActIndice, &QAction::toggled, TrvIndice, &QWidget::setVisible);
    // An expanding spacer pushes "Fechar" to the right end of the first bar.
    auto* espaco = new QWidget(TbrPrevia);
    espaco->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    TbrPrevia->addWidget(espaco);
    ActFechar = TbrPrevia->addAction(QStringLiteral("Fechar"), this, [this] { Fechar(); });

    CbZoom = new QComboBox(TbrNavegacao);
    // For example, 0.75 becomes "75%" through qRound(75.0).
    for (double z : ZOOMS)
        CbZoom->addItem(QStringLiteral("%1%").arg(qRound(z * 100)));
    CbZoom->addItem(QStringLiteral("Largura da Página"));
    CbZoom->addItem(QStringLiteral("Página Inteira"));
    CbZoom->setCurrentIndex(ZOOM_LARGURA);
    TbrNavegacao->addWidget(CbZoom);
    // activated fires only on user picks, not on the setCurrentIndex calls in DefinirZoom, so
    // those calls never apply a zoom again. Indices below 5 are fixed zooms; 5 and 6 are the two
    // fit modes.
    connect(CbZoom, &QComboBox::activated, this, [this](int i) {
        if (i < ZOOM_LARGURA)
            Visao->DefinirZoom(ZOOMS[i]);
        else
            Visao->DefinirAjuste(i == ZOOM_LARGURA ? TVisaoRelatorio::Largura : TVisaoRelatorio::PaginaInteira);
    });
    Visao->DefinirAjuste(TVisaoRelatorio::Largura);
    TbrNavegacao->addSeparator();
    EdtLocalizar = new QLineEdit(TbrNavegacao);
    EdtLocalizar->setPlaceholderText(QStringLiteral("Localizar"));
    EdtLocalizar->setMaximumWidth(200);
    TbrNavegacao->addWidget(EdtLocalizar);
    // Only the toolbar button tells the user when nothing is found; Enter in the find box
    // (FormKeyPress) searches without a message.
    TbrNavegacao->addAction(QStringLiteral("Localizar"), this, [this] {
        if (!Localizar(EdtLocalizar->text()))
            TCaixaMensagem::Informacao(QStringLiteral("Localizar"),
                                       QStringLiteral("Texto \"%1\" não encontrado.").arg(EdtLocalizar->text()));
    });
    TbrNavegacao->addSeparator();
    TbrNavegacao->addAction(QStringLiteral("|<"), this, [this] { IrParaPagina(0); });
    TbrNavegacao->addAction(QStringLiteral("<"), this, [this] { IrParaPagina(PaginaAtual() - 1); });
    EdtPagina = new QLineEdit(TbrNavegacao);
    EdtPagina->setMaximumWidth(60);
    EdtPagina->setAlignment(Qt::AlignRight);
    EdtPagina->setValidator(new QIntValidator(0, 999999, EdtPagina)); // 0 too: it goes to the first page
    TbrNavegacao->addWidget(EdtPagina);
    LblPaginas = new QLabel(TbrNavegacao);
    TbrNavegacao->addWidget(LblPaginas);
    TbrNavegacao->addAction(QStringLiteral(">"), this, [this] { IrParaPagina(PaginaAtual() + 1); });
    // With no pages this asks for page -1; IrParaPagina then shows 0 in the box.
    TbrNavegacao->addAction(QStringLiteral(">|"), this, [this] { IrParaPagina(FPreparado.PaginaCount() - 1); });
    // Keeps the page box in step as the user scrolls the view.
    connect(Visao, &TVisaoRelatorio::PaginaAlterada, this, &TFrmVisualizarRelatorio::AtualizarPagina);
    connect(Visao, &TVisaoRelatorio::GrupoClicado, this, &TFrmVisualizarRelatorio::AlternarGrupo);
    connect(TrvIndice, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // UserRole holds the position in FPreparado.Indice that PreencherIndice stored. The bounds
        // check covers items left over from a previous outline.
        const size_t i = static_cast<size_t>(item->data(0, Qt::UserRole).toInt());
        if (i < FPreparado.Indice.size())
            Visao->IrPara(FPreparado.Indice[i].Pagina, FPreparado.Indice[i].Y);
    });
    connect(TrvIndice, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        const size_t i = static_cast<size_t>(item->data(0, Qt::UserRole).toInt());
        if (i < FPreparado.Indice.size())
            AlternarGrupo(FPreparado.Indice[i].Grupo);
    });
}

void TFrmVisualizarRelatorio::FormCreate()
{
    // The base class goes first, then the dialog setup, and only then is the maximize button
    // added.
    TfrmPadrao::FormCreate();
    DefinirDialogo();
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
}

bool TFrmVisualizarRelatorio::FormKeyPress(QKeyEvent* evento)
{
    // Each handled key returns true so the base class does not also act on it; any other key falls
    // through to TfrmPadrao.
    if (evento->key() == Qt::Key_Escape) {
        Fechar();
        return true;
    }
    // Page keys are ignored while the find box has focus, and are then passed to the base handler.
    if (evento->key() == Qt::Key_PageDown && !EdtLocalizar->hasFocus()) {
        IrParaPagina(PaginaAtual() + 1);
        return true;
    }
    if (evento->key() == Qt::Key_PageUp && !EdtLocalizar->hasFocus()) {
        IrParaPagina(PaginaAtual() - 1);
        return true;
    }
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && EdtLocalizar->hasFocus()) {
        Localizar(EdtLocalizar->text());
        return true;
    }
    // Enter in the page box goes to that page (the key preview would take it as Tab)
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && EdtPagina->hasFocus()) {
        // The box is 1-based, so typing 3 asks for page index 2; typing 0 asks for -1, which
        // IrParaPagina shows as page 1.
        IrParaPagina(EdtPagina->text().toInt() - 1);
        return true;
    }
    return TfrmPadrao::FormKeyPress(evento);
}

void TFrmVisualizarRelatorio::Mostrar(TRelatorio* relatorio, TRelatorioPreparado preparado)
{
    // A new report resets everything tied to the old pages: the loaded-file flag and the set of
    // unfolded groups.
    FRelatorio = relatorio;
    FCarregado = false;
    FPreparado = std::move(preparado);
    FExpandidos.clear();
    if (FRelatorio)
        setWindowTitle(QStringLiteral("Visualização - ") + FRelatorio->Titulo);
    auto* exportar = TbrPrevia->findChild<QToolButton*>(QStringLiteral("BtnExportar"));
    QMenu* menu = exportar->menu();
    menu->clear();
    if (FRelatorio) {
        // Each menu entry holds a raw pointer to an export owned by the report, so the menu is
        // rebuilt here whenever the report changes.
        for (TExportacaoRelatorio* e : FRelatorio->Exportacoes)
            menu->addAction(e->Descricao() + QStringLiteral("..."), this, [this, e] { ExportarPara(*e); });
        if (FRelatorio->Email)
            menu->addAction(QStringLiteral("E-mail..."), this, [this] { EnviarEmail(); });
    }
    // Disabled when the report has no exports and no e-mail, or when there is no report at all.
    exportar->setEnabled(!menu->isEmpty());
    Exibir();
}

void TFrmVisualizarRelatorio::Exibir()
{
    // Page setup is offered only when there are live report rows to lay out again.
    ActConfigurarPagina->setEnabled(FRelatorio != nullptr && !FCarregado);
    // The view gets a pointer to FPreparado, so the pages must stay in this member; later
    // assignments to it are picked up on the next Exibir.
    Visao->DefinirRelatorio(&FPreparado);
    // For example, 12 pages give " de 12 ", shown right after the page box.
    LblPaginas->setText(QStringLiteral(" de %1 ").arg(FPreparado.PaginaCount()));
    PreencherIndice();
    AtualizarPagina(Visao->PaginaAtual());
}

void TFrmVisualizarRelatorio::PreencherIndice()
{
    TrvIndice->clear();
    // A flat list with one item per index entry, in index order; "- " marks an unfolded group and
    // "+ " a folded one.
    for (size_t i = 0; i < FPreparado.Indice.size(); ++i) {
        const TEntradaIndice& e = FPreparado.Indice[i];
        auto* item = new QTreeWidgetItem(TrvIndice, {(e.Expandido ? QStringLiteral("- ") : QStringLiteral("+ ")) + e.Texto});
        item->setData(0, Qt::UserRole, static_cast<int>(i));
    }
    ActIndice->setEnabled(!FPreparado.Indice.empty());
    // Unchecking also hides the tree through the toggled connection.
    if (FPreparado.Indice.empty())
        ActIndice->setChecked(false);
}

void TFrmVisualizarRelatorio::AtualizarPagina(int pagina)
{
    // The box is left alone while the user is typing in it; it shows 0 when there are no pages,
    // and the 1-based number otherwise.
    if (!EdtPagina->hasFocus())
        EdtPagina->setText(QString::number(FPreparado.PaginaCount() == 0 ? 0 : pagina + 1));
}

int TFrmVisualizarRelatorio::PaginaAtual() const { return Visao->PaginaAtual(); }

void TFrmVisualizarRelatorio::IrParaPagina(int pagina)
{
    // the box shows the page gone to, also while it has the focus (a typed 0 or 999 becomes
    // the first or the last page, as the view does)
    const int n = FPreparado.PaginaCount();
    Visao->IrPara(pagina);
    // With 10 pages, 12 shows as 10 and -1 shows as 1; with no pages it shows 0.
    EdtPagina->setText(QString::number(n == 0 ? 0 : std::clamp(pagina, 0, n - 1) + 1));
}

void TFrmVisualizarRelatorio::DefinirZoom(double zoom)
{
    Visao->DefinirZoom(zoom);
    // Index -1 clears the combo first, so a zoom with no preset (such as 1.25) shows no stale
    // choice. A match such as 1.5 selects index 3, "150%".
    CbZoom->setCurrentIndex(-1);
    for (int i = 0; i < ZOOM_LARGURA; ++i)
        if (qFuzzyCompare(ZOOMS[i], zoom))
            CbZoom->setCurrentIndex(i);
}

void TFrmVisualizarRelatorio::RefazerLayout()
{
    // A file-loaded report has no rows to lay out again, so page setup and folding stop here.
    if (!FRelatorio || FCarregado)
        return;
    // Taken before the pages change, so the user comes back to the same page number, clamped if
    // there are now fewer pages.
    const int pagina = PaginaAtual();
    MostrarAguarde();
    try {
        FPreparado = FRelatorio->Preparar(FExpandidos);
    } catch (...) {
        FecharAguarde();
        throw;
    }
    FecharAguarde();
    Exibir();
    IrParaPagina(pagina);
}

void TFrmVisualizarRelatorio::AlternarGrupo(int grupo)
{
    if (!FRelatorio || FCarregado || grupo < 0)
        return;
    // Toggles the group: remove returns false when the group was not in the set, and it is then
    // added.
    if (!FExpandidos.remove(grupo))
        FExpandidos.insert(grupo);
    RefazerLayout();
    // Scrolls to the group's outline entry in the new layout; if several entries share the group,
    // the last one wins.
    for (const TEntradaIndice& e : FPreparado.Indice)
        if (e.Grupo == grupo)
            Visao->IrPara(e.Pagina, e.Y);
}

bool TFrmVisualizarRelatorio::Localizar(const QString& texto)
{
    // Empty text or no pages: nothing is searched and the highlight is left as it was.
    if (texto.isEmpty() || FPreparado.PaginaCount() == 0)
        return false;
    // A new search term (case ignored) starts at the first object of the current page; the same
    // term continues after the last hit.
    if (texto.compare(FUltimaBusca, Qt::CaseInsensitive) != 0) {
        FUltimaBusca = texto;
        FAchadoPagina = PaginaAtual();
        FAchadoObjeto = -1;
    }
    const int n = FPreparado.PaginaCount();
    // Checks n + 1 pages, so the starting page is visited twice: first after the last hit, then
    // from its start. For example, with n = 3, page 1 and object 4, the order is page 1 from
    // object 5, then 2, then 0, then page 1 from object 0. A single match is therefore found
    // again.
    for (int volta = 0; volta <= n; ++volta) {
        // The modulo keeps the page in range even if the page count dropped since the last hit.
        const int p = (FAchadoPagina + volta) % n;
        const auto& objetos = FPreparado.Paginas[static_cast<size_t>(p)].Objetos;
        for (int i = volta == 0 ? FAchadoObjeto + 1 : 0; i < static_cast<int>(objetos.size()); ++i)
            if (objetos[static_cast<size_t>(i)].Tipo == TObjetoRelatorio::otTexto &&
                objetos[static_cast<size_t>(i)].Texto.contains(texto, Qt::CaseInsensitive)) {
                FAchadoPagina = p;
                FAchadoObjeto = i;
                Visao->Realcar(p, i);
                AtualizarPagina(p);
                return true;
            }
    }
    // Clears the highlight when no text object matches.
    Visao->Realcar(-1, -1);
    return false;
}

QList<int> TFrmVisualizarRelatorio::PaginasPedidas(const QPrinter& impressora, int paginas)
{
    QList<int> r;
    // Ranges are cut to pages 1..paginas, and repeats are dropped. For example, "2-3,3,5" on a
    // 4-page report gives [2, 3]: page 5 does not exist and the second 3 is skipped.
    if (impressora.printRange() == QPrinter::PageRange && !impressora.pageRanges().isEmpty()) {
        for (const QPageRanges::Range& faixa : impressora.pageRanges().toRangeList())
            for (int i = std::max(faixa.from, 1); i <= std::min(faixa.to, paginas); ++i)
                if (!r.contains(i))
                    r.append(i);
        return r;
    }
    // With no page list, every page from 1 to paginas is returned; zero pages give an empty list.
    for (int i = 1; i <= paginas; ++i)
        r.append(i);
    return r;
}

void TFrmVisualizarRelatorio::SoAsPaginasEnviadas(QPrinter& impressora)
{
    // The dialog hands CUPS the page list too among the job options, which CUPS would then
    // apply to the pages already chosen here ("2-3,5" came out as pages 3 and 4).
    QPrintEngine* motor = impressora.printEngine();
    if (!motor)
        return;
    // An invalid variant means the engine holds no job options, and nothing is changed.
    const QVariant valor = motor->property(OPCOES_CUPS);
    if (!valor.isValid())
        return;
    QStringList opcoes = valor.toStringList();
    QStringList restantes;
    // Options are stored as name/value pairs; every "page-ranges" pair is dropped. An odd last
    // entry with no value is not carried over.
    for (int i = 0; i + 1 < opcoes.size(); i += 2)
        if (opcoes[i] != QLatin1String("page-ranges"))
            restantes << opcoes[i] << opcoes[i + 1];
    // The property is written back only when something was removed.
    if (restantes.size() != opcoes.size())
        motor->setProperty(OPCOES_CUPS, restantes);
}

void TFrmVisualizarRelatorio::ImprimirRelatorio()
{
    if (FPreparado.PaginaCount() == 0)
        return;
    QPrinter impressora(QPrinter::HighResolution);
    const TPaginaRelatorio& primeira = FPreparado.Paginas.front();
    // The paper follows the first page only. For example, a 297 x 210 mm page becomes 210 x 297 mm
    // paper in landscape orientation.
    const bool paisagem = primeira.Largura > primeira.Altura;
    const QSizeF papel = paisagem ? QSizeF(primeira.Altura, primeira.Largura) : QSizeF(primeira.Largura, primeira.Altura);
    impressora.setPageLayout(QPageLayout(QPageSize(papel, QPageSize::Millimeter), paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
    // Full page with zero margins, because the painter places everything by the report's own
    // millimetre coordinates starting at the paper corner.
    impressora.setFullPage(true);
    impressora.setDocName(FPreparado.Titulo);
    // Presets the dialog's page range to the whole report.
    impressora.setFromTo(1, FPreparado.PaginaCount());
    QString fila;
    if (!TDialogoImpressao::Imprimir(impressora, this, &fila))
        return;
    // exactly the pages asked for, in order, each once; the printer's spooler prints them all
    const QList<int> paginas = PaginasPedidas(impressora, FPreparado.PaginaCount());
    if (paginas.isEmpty())
        LogErrorRaise(QStringLiteral("Nenhuma das páginas pedidas existe: o relatório tem %1 página(s).").arg(FPreparado.PaginaCount()));
    SoAsPaginasEnviadas(impressora);
    // The chosen pages are painted one after another, so the printer must not filter them again.
    // Otherwise page 1 of the painted set would be matched against the user's list.
    impressora.setPageRanges(QPageRanges());
    impressora.setPrintRange(QPrinter::AllPages);
    // A CUPS queue: asked first whether it exists and accepts jobs (a long form is not painted
    // for nothing), then the pages are painted into a file of our own and sent as one job whose
    // creation CUPS confirms. Qt's own sending was never checked: a queue that refused the job
    // or was gone printed nothing, and the print was logged as done.
    const bool naFila = impressora.outputFormat() == QPrinter::NativeFormat;
    // The directory, and the job file in it, lives until the method returns, which is after
    // sending and following the job; QTemporaryDir then removes it.
    std::unique_ptr<QTemporaryDir> pasta;
    QString trabalho;
    if (naFila) {
        try {
            TFilaImpressao::Verificar(fila);
        } catch (const EVexaErro& e) {
            TPadrao::ErroSemPrefixo(NomeClasse(), e.Mensagem()); // logged with CUPS's words
        }
        pasta = std::make_unique<QTemporaryDir>();
        if (!pasta->isValid())
            LogErrorRaise(QStringLiteral("Não foi possível preparar a impressão: a pasta temporária não pôde ser criada."));
        // not ".pdf": that name would make the printer a PDF printer, without its queue's options
        trabalho = pasta->filePath(QStringLiteral("trabalho.prn"));
        impressora.setOutputFileName(trabalho);
    }
    QStringList lista;
    for (int i : paginas)
        lista << QString::number(i);
    const QString pedidas = lista.join(QStringLiteral(", "));
    QString onde;
    TFilaImpressao::TSituacao situacao;
    // For a queue this stays Concluido only if Acompanhar succeeds and says so.
    situacao.Fim = TFilaImpressao::TSituacao::Concluido; // a file printer: done when its file is
    MostrarAguarde(); // a long form takes a while to paint
    try {
        QPainter p;
        if (!p.begin(&impressora))
            LogErrorRaise(QStringLiteral("Não foi possível iniciar a impressão na impressora %1.")
                              .arg(naFila ? fila : impressora.outputFileName()));
        // Converts the report's millimetres to device pixels; for example, 1200 dpi gives about
        // 47.24 px per mm.
        const double pixelsPorMm = impressora.resolution() / 25.4;
        for (int i = 0; i < paginas.size(); ++i) {
            // A new sheet is started before every page but the first, so no blank page leads the
            // job.
            if (i > 0)
                impressora.newPage();
            // paginas holds 1-based numbers, while the painter takes a 0-based page index.
            TPintorRelatorio::Pintar(p, FPreparado, paginas[i] - 1, QPointF(0, 0), pixelsPorMm);
        }
        // end() is where the painted job is finished on the device, so its failure is checked
        // separately from begin().
        if (!p.end())
            LogErrorRaise(QStringLiteral("Não foi possível concluir as páginas da impressão: nada foi impresso."));
        if (naFila) {
            // the queue may have stopped taking jobs or gone while the pages were painted
            int numero = 0;
            try {
                numero = TFilaImpressao::Enviar(fila, trabalho, FPreparado.Titulo, OpcoesCups(impressora));
            } catch (const EVexaErro& e) {
                TPadrao::ErroSemPrefixo(NomeClasse(), e.Mensagem());
            }
            onde = QStringLiteral(" Trabalho %1 na impressora %2.").arg(numero).arg(fila);
            // printed only when CUPS says so: a job it holds, stops or aborts (a backend that
            // failed, a queue stopped) printed nothing, and was logged as printed
            LogInfo(QStringLiteral("Relatório \"%1\" enviado: páginas %2.%3").arg(FPreparado.Titulo, pedidas, onde));
            try {
                situacao = TFilaImpressao::Acompanhar(fila, numero);
            } catch (const EVexaErro& e) {
                TPadrao::ErroSemPrefixo(NomeClasse(), e.Mensagem()); // logged with CUPS's words
            }
        }
    } catch (...) {
        FecharAguarde();
        throw;
    }
    FecharAguarde();
    // Concluido is logged as printed; Retido warns the user with CUPS's message; EmAndamento logs
    // the CUPS state and tells the user the job is still pending.
    switch (situacao.Fim) {
    case TFilaImpressao::TSituacao::Concluido:
        LogInfo(QStringLiteral("Relatório \"%1\" impresso: páginas %2.%3").arg(FPreparado.Titulo, pedidas, onde));
        break;
    case TFilaImpressao::TSituacao::Retido:
        TPadrao::Registrar(NomeClasse(), situacao.Mensagem, llWarn);
        TCaixaMensagem::Aviso(QStringLiteral("Imprimir"), situacao.Mensagem);
        break;
    case TFilaImpressao::TSituacao::EmAndamento:
        LogInfo(QStringLiteral("Relatório \"%1\" ainda não concluído pelo CUPS:%2 %3")
                    .arg(FPreparado.Titulo, onde, situacao.EstadoCups));
        TCaixaMensagem::Informacao(QStringLiteral("Imprimir"), situacao.Mensagem);
        break;
    }
}

TFilaImpressao::TOpcoes TFrmVisualizarRelatorio::OpcoesCups(const QPrinter& impressora)
{
    // what Qt's CUPS printing hands CUPS with its job: paper, copies, sides, orientation and
    // the options of the dialog's job tab (the page list already taken off)
    TFilaImpressao::TOpcoes r;
    // Appends a name/value pair to the list, in the order the options are added.
    const auto opcao = [&r](const QByteArray& nome, const QByteArray& valor) { r.append(qMakePair(nome, valor)); };
    const QPageLayout layout = impressora.pageLayout();
    opcao("media", layout.pageSize().key().toUtf8());
    // Copies, and collation with them, are sent only for more than one copy.
    if (impressora.copyCount() > 1) {
        opcao("copies", QByteArray::number(impressora.copyCount()));
        if (impressora.collateCopies())
            opcao("Collate", "True");
    }
    const bool retrato = layout.orientation() == QPageLayout::Portrait;
    switch (impressora.duplex()) {
    case QPrinter::DuplexNone:
        opcao("sides", "one-sided");
        break;
    case QPrinter::DuplexAuto:
        // Automatic duplex binds along the long edge in portrait and along the short edge in
        // landscape.
        opcao("sides", retrato ? "two-sided-long-edge" : "two-sided-short-edge");
        break;
    case QPrinter::DuplexLongSide:
        opcao("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        opcao("sides", "two-sided-short-edge");
        break;
    }
    // A landscape job gets a "landscape" option with an empty value.
    if (!retrato)
        opcao("landscape", "");
    // The job-tab options are appended last; page-ranges is no longer among them once
    // SoAsPaginasEnviadas has run, as ImprimirRelatorio does before this call.
    if (const QPrintEngine* motor = const_cast<QPrinter&>(impressora).printEngine()) {
        const QStringList opcoes = motor->property(OPCOES_CUPS).toStringList();
        for (int i = 0; i + 1 < opcoes.size(); i += 2)
            opcao(opcoes[i].toUtf8(), opcoes[i + 1].toUtf8());
    }
    return r;
}

void TFrmVisualizarRelatorio::ConfigurarPagina()
{
    if (!FRelatorio || FCarregado)
        return;
    // The template is changed in place, so the new page setup also holds for later previews of
    // this report.
    TModeloRelatorio& m = FRelatorio->Modelo;
    // The model stores a portrait size plus an orientation flag.
    QPageLayout layout(QPageSize(QSizeF(m.LarguraPapel, m.AlturaPapel), QPageSize::Millimeter),
                       m.Paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(m.MargemEsquerda, m.MargemSuperior, m.MargemDireita, m.MargemInferior),
                       QPageLayout::Millimeter);
    if (!TDialogoImpressao::ConfigurarPagina(layout, this))
        return;
    const QSizeF papel = layout.pageSize().size(QPageSize::Millimeter);
    // The smaller side is always stored as the width. For example, 297 x 210 in landscape becomes
    // width 210, height 297 and Paisagem true.
    m.LarguraPapel = std::min(papel.width(), papel.height());
    m.AlturaPapel = std::max(papel.width(), papel.height());
    m.Paisagem = layout.orientation() == QPageLayout::Landscape;
    const QMarginsF margens = layout.margins(QPageLayout::Millimeter);
    m.MargemEsquerda = margens.left();
    m.MargemSuperior = margens.top();
    m.MargemDireita = margens.right();
    m.MargemInferior = margens.bottom();
    // a paper narrower than the form: it is reduced to fit (its last columns were cut), and
    // the user is told before the pages change
    if (const double reducao = m.Reducao(); reducao < 1)
        TCaixaMensagem::Aviso(QStringLiteral("Configurar Página"),
                              QStringLiteral("O formulário tem %1 mm de largura e o papel escolhido deixa %2 mm entre as "
                                             "margens: ele sai reduzido a %3% para caber na página.")
                                  .arg(qRound(m.LarguraFormulario()))
                                  .arg(qRound(m.LarguraUtil()))
                                  .arg(qRound(reducao * 100)));
    // Prepares the pages again with the new paper and margins, keeping the current page.
    RefazerLayout();
}

QString TFrmVisualizarRelatorio::PastaPadrao() const
{
    // The first export's DefaultPath, when set, is the folder for saving and opening too;
    // otherwise the shared default folder is used.
    if (FRelatorio && !FRelatorio->Exportacoes.isEmpty() && !FRelatorio->Exportacoes.front()->DefaultPath.isEmpty())
        return FRelatorio->Exportacoes.front()->DefaultPath;
    return TExportacaoRelatorio::PastaPadrao();
}

void TFrmVisualizarRelatorio::SalvarRelatorio()
{
    TOpcoesDialogoArquivo o;
    o.Titulo = QStringLiteral("Salvar Relatório");
    o.PastaInicial = PastaPadrao();
    o.Filtro = QStringLiteral("Relatório preparado|*.") + QLatin1String(TRelatorioPreparado::Extensao);
    o.ExtensaoPadrao = QLatin1String(TRelatorioPreparado::Extensao);
    // The proposed file name is the report title made valid for a file name.
    o.NomeInicial = TExportacaoRelatorio::NomeValido(FPreparado.Titulo);
    const QString arquivo = TDialogoArquivo::Executar(o);
    // A cancelled dialog returns an empty name, and nothing is written.
    if (!arquivo.isEmpty())
        FPreparado.Salvar(arquivo);
}

void TFrmVisualizarRelatorio::CarregarRelatorio()
{
    TOpcoesDialogoArquivo o;
    o.Modo = TOpcoesDialogoArquivo::Abrir;
    o.Titulo = QStringLiteral("Abrir Relatório");
    o.PastaInicial = PastaPadrao();
    o.Filtro = QStringLiteral("Relatório preparado|*.") + QLatin1String(TRelatorioPreparado::Extensao);
    const QString arquivo = TDialogoArquivo::Executar(o);
    if (arquivo.isEmpty())
        return;
    TRelatorioPreparado lido = TRelatorioPreparado::Carregar(arquivo); // raises before anything changes
    FPreparado = std::move(lido);
    // From here on RefazerLayout, AlternarGrupo and ConfigurarPagina return at once; FRelatorio
    // and its export menu are kept.
    FCarregado = true; // the pages no longer come from the report's rows: no new layout
    FExpandidos.clear();
    setWindowTitle(QStringLiteral("Visualização - ") + QFileInfo(arquivo).fileName());
    Exibir();
}

void TFrmVisualizarRelatorio::ExportarPara(TExportacaoRelatorio& exportacao)
{
    // The export's hook runs before the dialog, even if the user then cancels it.
    if (exportacao.BeginExport)
        exportacao.BeginExport();
    TOpcoesDialogoArquivo o;
    o.Titulo = QStringLiteral("Exportar");
    o.PastaInicial = exportacao.DefaultPath.isEmpty() ? TExportacaoRelatorio::PastaPadrao() : exportacao.DefaultPath;
    o.Filtro = exportacao.Filtro();
    o.ExtensaoPadrao = exportacao.Extensao();
    // For example, a title becomes NomeValido(title) + "." + Extensao(), unless the export sets
    // its own file name.
    o.NomeInicial = exportacao.FileName.isEmpty()
                        ? TExportacaoRelatorio::NomeValido(FPreparado.Titulo) + QLatin1Char('.') + exportacao.Extensao()
                        : exportacao.FileName;
    const QString arquivo = TDialogoArquivo::Executar(o);
    if (arquivo.isEmpty())
        return;
    MostrarAguarde();
    QStringList ressalvas;
    try {
        // Returns the things the file could not hold as shown in the preview; an empty list means
        // a faithful export.
        ressalvas = exportacao.Exportar(FPreparado, arquivo);
    } catch (...) {
        FecharAguarde();
        throw;
    }
    FecharAguarde();
    LogInfo(QStringLiteral("Relatório exportado para %1.").arg(arquivo));
    // what the file could not hold as the preview shows it is said once, never silently
    if (!ressalvas.isEmpty())
        TCaixaMensagem::Aviso(QStringLiteral("Exportar"), QStringLiteral("Relatório exportado para %1, com ressalvas:\r").arg(arquivo) +
                                                             ressalvas.join(QLatin1Char('\r')));
}

void TFrmVisualizarRelatorio::ExportacaoRapida()
{
    // Uses only the first export, with no file dialog, and shows no wait indicator.
    if (!FRelatorio || FRelatorio->Exportacoes.isEmpty())
        return;
    TExportacaoRelatorio& e = *FRelatorio->Exportacoes.front();
    if (e.BeginExport)
        e.BeginExport();
    const QString pasta = e.DefaultPath.isEmpty() ? TExportacaoRelatorio::PastaPadrao() : e.DefaultPath;
    QString nome = e.FileName.isEmpty() ? TExportacaoRelatorio::NomeValido(FPreparado.Titulo) + QLatin1Char('.') + e.Extensao()
                                        : e.FileName;
    // The file goes in the export's folder, or the shared default folder, under the proposed name.
    const QString arquivo = QDir(pasta).filePath(nome);
    // An existing file is replaced only after the user agrees; answering no ends the export.
    if (QFileInfo::exists(arquivo) &&
        !TCaixaMensagem::Pergunta(QStringLiteral("Exportar"), QStringLiteral("O arquivo %1 já existe. Deseja substituí-lo?").arg(arquivo)))
        return;
    const QStringList ressalvas = e.Exportar(FPreparado, arquivo);
    if (ressalvas.isEmpty())
        TCaixaMensagem::Informacao(QStringLiteral("Exportar"), QStringLiteral("Relatório exportado para %1.").arg(arquivo));
    else
        TCaixaMensagem::Aviso(QStringLiteral("Exportar"), QStringLiteral("Relatório exportado para %1, com ressalvas:\r").arg(arquivo) +
                                                             ressalvas.join(QLatin1Char('\r')));
}

void TFrmVisualizarRelatorio::EnviarEmail()
{
    if (!FRelatorio || !FRelatorio->Email)
        return;
    TExportacaoEmail& email = *FRelatorio->Email;
    // The unique_ptr destroys the dialog on every way out of this method.
    std::unique_ptr<TfrmEnviarEmail> d(TfrmPadrao::Criar<TfrmEnviarEmail>(Sessao()));
    d->Preparar(email, FPreparado.Titulo);
    // a refused send shows why and opens the dialog again with what the user typed (recipients,
    // subject, text, format), so he corrects it and sends again; only the password is asked anew
    QStringList ressalvas;
    for (;;) {
        // Cancelling the dialog ends the method without sending.
        if (d->ExibirModal() != mrOk)
            return;
        MostrarAguarde();
        try {
            ressalvas = email.Enviar(FPreparado, d->EdtPara->text(), d->EdtAssunto->text(), d->MemMensagem->toPlainText(),
                         d->CbFormato->currentIndex(), d->EdtSenha->text());
        } catch (const EVexaErro& e) {
            FecharAguarde();
            d->EdtSenha->clear();
            LogErrorUmaVez(e.Mensagem());
            TCaixaMensagem::Erro(QStringLiteral("Enviar por E-mail"), e.Mensagem());
            continue;
        } catch (...) {
            FecharAguarde();
            d->EdtSenha->clear();
            throw;
        }
        break;
    }
    FecharAguarde();
    // The password is cleared after a successful send too, so it never stays in the dialog.
    d->EdtSenha->clear();
    LogInfo(QStringLiteral("Relatório \"%1\" enviado por e-mail.").arg(FPreparado.Titulo));
    if (ressalvas.isEmpty())
        TCaixaMensagem::Informacao(QStringLiteral("Sucesso"), QStringLiteral("E-mail enviado com sucesso!"));
    else
        TCaixaMensagem::Aviso(QStringLiteral("Sucesso"), QStringLiteral("E-mail enviado com sucesso, com ressalvas no anexo:\r") +
                                                          ressalvas.join(QLatin1Char('\r')));
}
