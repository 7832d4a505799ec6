/*
 * A widget that shows a pivot as a field strip above a read-only table. DefinirCampos and
 * DefinirDados feed the engine FMotor, which groups FDados into FResultado. Reexibir then builds
 * FLayout from that result, the total options and the collapsed paths, and hands it to the model.
 * It also sets spans and column widths, then emits LayoutAlterado. The model keeps a pointer to
 * FLayout, so every path that drops or rebuilds FLayout first detaches the model with
 * DefinirLayout(nullptr). Clicks on expandable headers toggle a path in FLinhasRecolhidas or
 * FColunasRecolhidas and redisplay without regrouping the data.
 */
#include "reports/TGradePivo.h"

#include "reports/TAreaCamposPivo.h"
#include "reports/TExportadorPivoXls.h"
#include "reports/TModeloGradePivo.h"

#include "foundation/core/EVexaErro.h"

#include <QHeaderView>
#include <QSet>
#include <QHelpEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QFontMetrics>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Cells whose text does not fit their width ("Qt. …" for "Qt. Segregada") show the whole
// text as a tooltip; cells that show all of it have none.
class TDelegadoCelula : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Shows a tooltip only when the cell's text is wider than its text rectangle less the focus
    // margin on both sides; any other tooltip event goes to the base delegate.
    bool helpEvent(QHelpEvent* evento, QAbstractItemView* vista, const QStyleOptionViewItem& opcao,
                   const QModelIndex& indice) override
    {
        if (evento->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(evento, vista, opcao, indice);
        // The option is copied and filled from the model so that o.text and o.font hold what the
        // cell actually draws.
        QStyleOptionViewItem o = opcao;
        initStyleOption(&o, indice);
        // o.widget can be null, so the view's style and metrics are used in that case.
        const QWidget* alvo = o.widget ? o.widget : vista;
        const QStyle* estilo = alvo->style();
        const int margem = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, alvo) + 1;
        const QRect area = estilo->subElementRect(QStyle::SE_ItemViewItemText, &o, alvo);
        const bool cortado = QFontMetrics(o.font).horizontalAdvance(o.text) > area.width() - 2 * margem;
        if (cortado && !o.text.isEmpty())
            QToolTip::showText(evento->globalPos(), o.text, vista->viewport(), opcao.rect);
        else
            QToolTip::hideText();
        // The event counts as handled whether a tooltip was shown or hidden.
        return true;
    }
};

} // namespace

TGradePivo::TGradePivo(QWidget* parent) : QWidget(parent)
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    FCampos = new TAreaCamposPivo(this);
    v->addWidget(FCampos);
    FTabela = new QTableView(this);
    // The model has no layout until Reexibir gives it one.
    FModelo = new TModeloGradePivo(this);
    FTabela->setModel(FModelo);
    FTabela->setItemDelegate(new TDelegadoCelula(FTabela));
    FTabela->horizontalHeader()->hide();
    FTabela->verticalHeader()->hide();
    FTabela->verticalHeader()->setDefaultSectionSize(20);
    FTabela->setSelectionMode(QAbstractItemView::SingleSelection);
    FTabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTabela->setStyleSheet(QStringLiteral("QTableView { font-family: Tahoma; font-size: 11px; gridline-color: #c0c0c0; }"));
    v->addWidget(FTabela, 1);
    connect(FTabela, &QTableView::clicked, this, &TGradePivo::CliqueCelula);
    // The bool returned by MoverCampo is dropped here; a refused move simply changes nothing.
    connect(FCampos, &TAreaCamposPivo::Mover, this, [this](int campo, TAreaPivo area, int indice) {
        MoverCampo(campo, area, indice);
    });
}

TGradePivo::~TGradePivo()
{
    // FLayout is a member and is destroyed before QWidget deletes the child model, so the model
    // drops its pointer first.
    FModelo->DefinirLayout(nullptr);
}

// The engine and the strip get the same list; Recalcular regroups only once data has been given.
void TGradePivo::DefinirCampos(const QList<TCampoPivo>& campos)
{
    FMotor.DefinirCampos(campos);
    FCampos->DefinirCampos(campos);
    Recalcular();
}

void TGradePivo::DefinirDados(const DataPacket& dados)
{
    FDados = dados;
    FResultado.reset();
    Recalcular();
    // When FDados has no fields, Recalcular leaves FResultado empty, so the result is computed
    // here from FDados anyway and shown by the Reexibir below.
    if (!FResultado) // the first layout of data is computed even when nothing changed
        FResultado = std::make_unique<TResultadoPivo>(FMotor.Calcular(FDados));
    Reexibir();
}

void TGradePivo::Limpar()
{
    // The model is detached before FLayout is reset; the signal lets listeners see Layout() and
    // Resultado() as null.
    FModelo->DefinirLayout(nullptr);
    FLayout.reset();
    FResultado.reset();
    FDados = DataPacket();
    Q_EMIT LayoutAlterado();
}

void TGradePivo::Recalcular()
{
    // Without fields there is nothing to group; this branch emits no signal, so MoverCampo emits
    // one itself.
    if (FDados.FieldCount() == 0) {
        FModelo->DefinirLayout(nullptr);
        FLayout.reset();
        FResultado.reset();
        return;
    }
    // The model is detached before the old layout is destroyed, so it never reads a freed
    // TLayoutPivo.
    FModelo->DefinirLayout(nullptr);
    FLayout.reset();
    FResultado = std::make_unique<TResultadoPivo>(FMotor.Calcular(FDados));
    Reexibir();
}

void TGradePivo::Reexibir()
{
    // Only the layout is rebuilt here from the existing FResultado, so expanding or collapsing
    // does not regroup the data.
    FModelo->DefinirLayout(nullptr);
    FLayout.reset();
    if (!FResultado) {
        Q_EMIT LayoutAlterado();
        return;
    }
    FLayout.emplace(*FResultado, FOpcoes, FLinhasRecolhidas, FColunasRecolhidas);
    FModelo->DefinirLayout(&*FLayout);
    // Spans of the previous layout would otherwise remain over cells that now hold other headers.
    FTabela->clearSpans();
    // Column headers fill the top NiveisColuna rows and row headers the left NiveisLinha columns.
    // For example, with two column fields, topo is 3, so row header 0 lands on table row 3.
    const int topo = FLayout->NiveisColuna(), esquerda = FLayout->NiveisLinha();
    for (const TCelulaCabecalhoPivo& c : FLayout->CabecalhosLinha())
        if (c.Linhas > 1 || c.Colunas > 1)
            FTabela->setSpan(topo + c.Linha, c.Coluna, c.Linhas, c.Colunas);
    for (const TCelulaCabecalhoPivo& c : FLayout->CabecalhosColuna())
        if (c.Linhas > 1 || c.Colunas > 1)
            FTabela->setSpan(c.Linha, esquerda + c.Coluna, c.Linhas, c.Colunas);
    LarguraCabecalhosLinha();
    // A data column takes its field's Largura, or 90 pixels when that is not positive or the
    // column has no data field (Dado -1).
    for (int c = 0; c < static_cast<int>(FLayout->Colunas().size()); ++c) {
        const int d = FLayout->Colunas()[static_cast<size_t>(c)].Dado;
        const int largura = d < 0 ? 0 : FResultado->Campos()[FResultado->CamposDados()[d]].Largura;
        FTabela->setColumnWidth(esquerda + c, largura > 0 ? largura : 90);
    }
    // a header over a single column keeps its whole caption: two data fields cut to the same
    // first letters ("Qt. …" and "Qt. …") could not be told apart
    QFont negrito = FTabela->font();
    negrito.setBold(true);
    const QFontMetrics medida(negrito);
    for (const TCelulaCabecalhoPivo& c : FLayout->CabecalhosColuna())
        if (c.Colunas == 1) {
            const QString texto = c.Expansivel ? QStringLiteral("− ") + c.Texto : c.Texto;
            // The width is the bold caption plus 14 pixels, counting the "− " prefix on expandable
            // captions; columns are only widened, never narrowed.
            const int precisa = medida.horizontalAdvance(texto) + 14;
            if (FTabela->columnWidth(esquerda + c.Coluna) < precisa)
                FTabela->setColumnWidth(esquerda + c.Coluna, precisa);
        }
    Q_EMIT LayoutAlterado();
}

void TGradePivo::LarguraCabecalhosLinha()
{
    // Each row level as wide as its widest caption or value, from the designed 120 pixels up to
    // LarguraMaximaLinha: products cut to the same first words ("Amoxicilina …") could not be
    // told apart. A value wider still is cut and shows itself whole as a tooltip.
    const int esquerda = FLayout->NiveisLinha();
    QFont negrito = FTabela->font();
    negrito.setBold(true);
    const QFontMetrics medida(negrito);
    const auto precisa = [&medida](const QString& texto) { return medida.horizontalAdvance(texto) + 14; };
    // Each row level starts at LarguraMinimaLinha. Each clamp keeps a level between its current
    // width and LarguraMaximaLinha: a caption needing 150 gives 150, 400 gives 320, and 80 leaves
    // 120.
    QVector<int> larguras(esquerda, LarguraMinimaLinha);
    const TResultadoPivo& res = FLayout->Resultado();
    // With no row field, esquerda is still 1 but CamposLinha is empty, so that level keeps 120.
    for (int c = 0; c < esquerda && c < res.CamposLinha().size(); ++c)
        larguras[c] = std::clamp(precisa(res.Campos()[res.CamposLinha()[c]].Rotulo), larguras[c], LarguraMaximaLinha);
    QVector<QSet<QString>> vistos(esquerda);
    for (const TCelulaCabecalhoPivo& c : FLayout->CabecalhosLinha()) {
        // Cells spanning several levels (totals) and levels already at the maximum are skipped.
        if (c.Colunas != 1 || c.Coluna < 0 || c.Coluna >= esquerda || larguras[c.Coluna] >= LarguraMaximaLinha)
            continue;
        // a text cannot need more than its length in the widest letter: short ones cost nothing
        if (static_cast<int>(c.Texto.size() + 2) * medida.maxWidth() + 14 <= larguras[c.Coluna])
            continue;
        // Each distinct text is measured once per level, however many rows repeat it.
        if (vistos[c.Coluna].contains(c.Texto))
            continue;
        vistos[c.Coluna].insert(c.Texto);
        const QString texto = c.Expansivel ? QStringLiteral("− ") + c.Texto : c.Texto;
        larguras[c.Coluna] = std::clamp(precisa(texto), larguras[c.Coluna], LarguraMaximaLinha);
    }
    for (int c = 0; c < esquerda; ++c)
        FTabela->setColumnWidth(c, larguras[c]);
}

bool TGradePivo::MoverCampo(int campo, TAreaPivo area, int indice)
{
    // A move the engine refuses leaves fields, result and layout as they were.
    if (!FMotor.MoverCampo(campo, area, indice))
        return false;
    // The strip is rebuilt from the engine's list, which holds the order after the move.
    FCampos->DefinirCampos(FMotor.Campos());
    Recalcular();
    // With data, Reexibir has already emitted the signal; without data it is emitted here so
    // listeners still learn of the move.
    if (!FResultado)
        Q_EMIT LayoutAlterado();
    return true;
}

void TGradePivo::AlternarLinha(const QString& caminho)
{
    // QSet::remove reports whether the path was there, so one call toggles the path. Collapsed
    // paths survive Recalcular and Reexibir.
    if (!FLinhasRecolhidas.remove(caminho))
        FLinhasRecolhidas.insert(caminho);
    Reexibir();
}

void TGradePivo::AlternarColuna(const QString& caminho)
{
    if (!FColunasRecolhidas.remove(caminho))
        FColunasRecolhidas.insert(caminho);
    Reexibir();
}

void TGradePivo::CliqueCelula(const QModelIndex& indice)
{
    bool deLinha = false;
    // The model maps a table cell to the header cell under it, if any, and tells whether that
    // header is a row header.
    const TCelulaCabecalhoPivo* h = FModelo->Cabecalho(indice.row(), indice.column(), &deLinha);
    // Data cells, non-expandable headers and a grid without a result ignore the click.
    if (!h || !h->Expansivel || !FResultado)
        return;
    const auto& nos = deLinha ? FResultado->NosLinha() : FResultado->NosColuna();
    // h->No indexes the row or the column node list, whichever the header belongs to.
    const QString caminho = nos[static_cast<size_t>(h->No)].Caminho;
    if (deLinha)
        AlternarLinha(caminho);
    else
        AlternarColuna(caminho);
}

QStringList TGradePivo::ExportarXls(const QString& arquivo) const
{
    // Exporting before any data throws rather than writing an empty workbook.
    if (!FResultado)
        throw EVexaErro(QStringLiteral("Operação inválida!\rNão existem registros para serem exportados."));
    return TExportadorPivoXls::Exportar(*FResultado, FOpcoes, arquivo);
}
