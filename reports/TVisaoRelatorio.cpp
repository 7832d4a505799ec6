/*
 * Shows a prepared report as a vertical stack of pages inside a scroll area. Every position is a
 * length in millimetres multiplied by PixelsPorMm, so the scroll ranges, the page rectangles and
 * the current page all follow the zoom. DefinirZoom keeps the page that was on top in place across
 * a zoom change, and a fit mode is applied again on every resize and whenever a report is set.
 * Painting starts near the current page and emits PaginaAlterada. A left click is converted to
 * millimetres on its page and emits GrupoClicado for the first object there that carries a group.
 */
#include "reports/TVisaoRelatorio.h"

#include "reports/TPintorRelatorio.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {
// Gap in pixels around and between pages; the fit zooms also keep it clear at both edges.
constexpr int ESPACO = 12;
}

TVisaoRelatorio::TVisaoRelatorio(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setAutoFillBackground(true);
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Window, QColor(128, 128, 128));
    viewport()->setPalette(p);
    verticalScrollBar()->setSingleStep(40);
}

void TVisaoRelatorio::DefinirRelatorio(const TRelatorioPreparado* r)
{
    FRelatorio = r;
    FRealcePagina = FRealceObjeto = -1;
    // Forgetting the last page makes the next paint emit PaginaAlterada even when the page number
    // has not changed.
    FUltimaPagina = -1;
    AtualizarBarras();
    Ajustar();
    viewport()->update();
}

double TVisaoRelatorio::PixelsPorMm() const { return logicalDpiY() / 25.4 * FZoom; }

void TVisaoRelatorio::DefinirAjuste(TAjuste ajuste)
{
    FAjuste = ajuste;
    Ajustar();
}

void TVisaoRelatorio::Ajustar()
{
    if (FAjuste == Fixo)
        return;
    // DefinirZoom always switches to Fixo, so the mode is saved and restored; without this, a
    // fitted view would stop following the window after its first fit.
    const TAjuste a = FAjuste;
    DefinirZoom(a == Largura ? ZoomLargura() : ZoomPaginaInteira());
    FAjuste = a;
}

void TVisaoRelatorio::DefinirZoom(double zoom)
{
    FAjuste = Fixo;
    // Read before the zoom changes, because PaginaAtual depends on the old scale; IrPara then
    // brings that page back to the top.
    const int pagina = PaginaAtual();
    FZoom = std::clamp(zoom, 0.1, 8.0);
    AtualizarBarras();
    IrPara(pagina);
    viewport()->update();
}

double TVisaoRelatorio::ZoomLargura() const
{
    if (!FRelatorio || FRelatorio->PaginaCount() == 0)
        return 1.0;
    // Viewport width minus both gaps, divided by the first page's width at zoom 1. For example,
    // 800 px against a 210 mm page at 96 dpi (about 794 px) gives (800 − 24) / 794 ≈ 0.98.
    return (viewport()->width() - 2 * ESPACO) / (FRelatorio->Paginas.front().Largura * logicalDpiY() / 25.4);
}

double TVisaoRelatorio::ZoomPaginaInteira() const
{
    if (!FRelatorio || FRelatorio->PaginaCount() == 0)
        return 1.0;
    const TPaginaRelatorio& p = FRelatorio->Paginas.front();
    const double mm = logicalDpiY() / 25.4;
    // Takes the smaller of the width and height ratios, so the whole first page fits in both
    // directions.
    return std::min((viewport()->width() - 2 * ESPACO) / (p.Largura * mm), (viewport()->height() - 2 * ESPACO) / (p.Altura * mm));
}

QRectF TVisaoRelatorio::Pagina(int i) const
{
    // pages one under the other, centred; pages of one size (the usual case) by arithmetic
    const double k = PixelsPorMm();
    const auto& paginas = FRelatorio->Paginas;
    double y = ESPACO;
    // When the first and last heights match, every page is treated as that height: at 4 px/mm with
    // 297 mm pages, page 2's top is 12 + 2 × (1188 + 12) = 2412.
    if (paginas.front().Altura == paginas.back().Altura)
        y += i * (paginas.front().Altura * k + ESPACO);
    else
        for (int n = 0; n < i; ++n)
            y += paginas[static_cast<size_t>(n)].Altura * k + ESPACO;
    const double largura = paginas[static_cast<size_t>(i)].Largura * k;
    // A narrow page is centred; a page wider than the viewport starts at ESPACO instead of at a
    // negative x.
    const double x = std::max<double>(ESPACO, (viewport()->width() - largura) / 2.0);
    return QRectF(x, y, largura, paginas[static_cast<size_t>(i)].Altura * k);
}

void TVisaoRelatorio::AtualizarBarras()
{
    if (!FRelatorio || FRelatorio->PaginaCount() == 0) {
        verticalScrollBar()->setRange(0, 0);
        horizontalScrollBar()->setRange(0, 0);
        return;
    }
    const QRectF ultima = Pagina(FRelatorio->PaginaCount() - 1);
    const int altura = qCeil(ultima.bottom() + ESPACO);
    // The content width is taken from the first page only.
    const int largura = qCeil(FRelatorio->Paginas.front().Largura * PixelsPorMm() + 2 * ESPACO);
    verticalScrollBar()->setRange(0, std::max(0, altura - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setRange(0, std::max(0, largura - viewport()->width() - 4));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

int TVisaoRelatorio::PaginaAtual() const
{
    if (!FRelatorio || FRelatorio->PaginaCount() == 0)
        return 0;
    const double topo = verticalScrollBar()->value();
    const double passo = FRelatorio->Paginas.front().Altura * PixelsPorMm() + ESPACO;
    // Page i+1 counts as current once its top is less than a third of a step below the window's
    // top. With a 1200 px step, a scroll value of 800 already gives page 1. The first page's
    // height is used as the step for every page.
    return std::clamp(static_cast<int>((topo + passo / 3) / passo), 0, FRelatorio->PaginaCount() - 1);
}

void TVisaoRelatorio::IrPara(int pagina, double yMm)
{
    if (!FRelatorio || FRelatorio->PaginaCount() == 0)
        return;
    pagina = std::clamp(pagina, 0, FRelatorio->PaginaCount() - 1);
    const QRectF p = Pagina(pagina);
    // The target lands 20 mm below the window's top for context; a yMm of 20 or less shows the
    // page from its top, with the gap above it visible.
    verticalScrollBar()->setValue(qRound(p.top() - ESPACO + std::max(0.0, yMm - 20) * PixelsPorMm()));
    viewport()->update();
}

void TVisaoRelatorio::Realcar(int pagina, int objeto)
{
    FRealcePagina = pagina;
    FRealceObjeto = objeto;
    // The view scrolls only for a page in range and a non-negative object, which must be an index
    // into that page's objects.
    if (FRelatorio && pagina >= 0 && pagina < FRelatorio->PaginaCount() && objeto >= 0) {
        const QRectF r = FRelatorio->Paginas[static_cast<size_t>(pagina)].Objetos[static_cast<size_t>(objeto)].Retangulo;
        IrPara(pagina, r.top());
    }
    viewport()->update();
}

void TVisaoRelatorio::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    if (!FRelatorio || FRelatorio->PaginaCount() == 0)
        return;
    const double dx = -horizontalScrollBar()->value(), dy = -verticalScrollBar()->value();
    const double k = PixelsPorMm();
    // Drawing starts one page before the current one, because the bottom of the page above can
    // still show at the top; the loop stops at the first page below the window.
    for (int i = PaginaAtual() > 0 ? PaginaAtual() - 1 : 0; i < FRelatorio->PaginaCount(); ++i) {
        const QRectF r = Pagina(i).translated(dx, dy);
        if (r.top() > viewport()->height())
            break;
        if (r.bottom() < 0)
            continue;
        // Dark copy offset by 3 px, drawn under the white page as its shadow.
        p.fillRect(r.translated(3, 3), QColor(60, 60, 60));
        p.fillRect(r, Qt::white);
        TPintorRelatorio::Pintar(p, *FRelatorio, i, r.topLeft(), k, i == FRealcePagina ? FRealceObjeto : -1);
    }
    // The page change is detected in paint, which runs after every scroll, zoom or report change.
    const int atual = PaginaAtual();
    if (atual != FUltimaPagina) {
        FUltimaPagina = atual;
        Q_EMIT PaginaAlterada(atual);
    }
}

void TVisaoRelatorio::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    AtualizarBarras();
    Ajustar();
}

// Nothing is moved: paint recomputes every position from the scroll bar values, so a repaint is
// enough.
void TVisaoRelatorio::scrollContentsBy(int, int) { viewport()->update(); }

void TVisaoRelatorio::mousePressEvent(QMouseEvent* e)
{
    if (!FRelatorio || e->button() != Qt::LeftButton)
        return;
    // Adding the scroll offsets converts the viewport point into content coordinates, the space
    // Pagina works in.
    const QPointF ponto = e->position() + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const double k = PixelsPorMm();
    for (int i = 0; i < FRelatorio->PaginaCount(); ++i) {
        const QRectF r = Pagina(i);
        if (!r.contains(ponto))
            continue;
        const QPointF mm = (ponto - r.topLeft()) / k;
        for (const TObjetoRelatorio& o : FRelatorio->Paginas[static_cast<size_t>(i)].Objetos)
            if (o.Grupo >= 0 && o.Retangulo.contains(mm)) {
                Q_EMIT GrupoClicado(o.Grupo);
                return;
            }
        // Pages do not overlap, so a click on a page but on no grouped object ends the search.
        return;
    }
}
