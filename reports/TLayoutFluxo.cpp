/*
 * A flow layout that owns its QLayoutItems in FItens. Dispor does both the measuring and the
 * placing. heightForWidth calls it to measure only, and setGeometry calls it to move items. Both
 * therefore agree on where lines break. Empty items (hidden widgets) are skipped everywhere.
 */
#include "reports/TLayoutFluxo.h"

#include <QWidget>
#include <QWidgetItem>

TLayoutFluxo::TLayoutFluxo(QWidget* pai, int espacamento) : QLayout(pai), FEspacamento(espacamento) {}

TLayoutFluxo::~TLayoutFluxo()
{
    // Only the layout items are deleted; their widgets remain children of the parent widget.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void TLayoutFluxo::addItem(QLayoutItem* item) { FItens.append(item); }

int TLayoutFluxo::count() const { return static_cast<int>(FItens.size()); }

QLayoutItem* TLayoutFluxo::itemAt(int indice) const
{
    return indice >= 0 && indice < FItens.size() ? FItens[indice] : nullptr;
}

QLayoutItem* TLayoutFluxo::takeAt(int indice)
{
    return indice >= 0 && indice < FItens.size() ? FItens.takeAt(indice) : nullptr;
}

void TLayoutFluxo::InserirWidget(int indice, QWidget* widget)
{
    // The widget becomes a child of the layout's parent widget before its item is stored.
    addChildWidget(widget);
    auto* item = new QWidgetItem(widget);
    if (indice < 0 || indice > FItens.size())
        FItens.append(item);
    else
        FItens.insert(indice, item);
    // invalidate makes the parent relayout with the new item.
    invalidate();
}

// The layout never asks for more space than its height for width.
Qt::Orientations TLayoutFluxo::expandingDirections() const { return {}; }

bool TLayoutFluxo::hasHeightForWidth() const { return true; }

int TLayoutFluxo::heightForWidth(int largura) const { return Dispor(QRect(0, 0, largura, 0), false); }

QSize TLayoutFluxo::minimumSize() const
{
    // as narrow as its widest item: every other one wraps
    QSize r;
    for (const QLayoutItem* item : FItens)
        if (!item->isEmpty())
            r = r.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return r + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize TLayoutFluxo::sizeHint() const
{
    // everything on one line
    int largura = 0, altura = 0, n = 0;
    for (const QLayoutItem* item : FItens) {
        if (item->isEmpty())
            continue;
        const QSize s = item->sizeHint();
        largura += s.width() + (n++ > 0 ? FEspacamento : 0);
        altura = std::max(altura, s.height());
    }
    const QMargins m = contentsMargins();
    return QSize(largura + m.left() + m.right(), altura + m.top() + m.bottom());
}

void TLayoutFluxo::setGeometry(const QRect& area)
{
    QLayout::setGeometry(area);
    Dispor(area, true);
}

int TLayoutFluxo::Dispor(const QRect& area, bool aplicar) const
{
    const QRect util = area.marginsRemoved(contentsMargins());
    // the items of each line first, so that a line's items share its height (centred in it)
    QList<QList<std::pair<QLayoutItem*, QSize>>> linhas(1);
    int x = 0;
    for (QLayoutItem* item : FItens) {
        if (item->isEmpty())
            continue;
        QSize s = item->sizeHint();
        // An item wider than the line is narrowed to it, at least 1 pixel, and so sits alone on
        // its line.
        s.setWidth(std::min(s.width(), std::max(util.width(), 1)));
        // The first item of a line never wraps. For example, with width 100 and spacing 3, items
        // of 60 and 40 need 103, so the 40 starts a new line.
        if (!linhas.last().isEmpty() && x + FEspacamento + s.width() > util.width()) {
            linhas.append(QList<std::pair<QLayoutItem*, QSize>>());
            x = 0;
        }
        x += (linhas.last().isEmpty() ? 0 : FEspacamento) + s.width();
        linhas.last().append({item, s});
    }
    int y = util.top();
    for (const auto& linha : linhas) {
        int altura = 0;
        for (const auto& [item, s] : linha)
            altura = std::max(altura, s.height());
        int esquerda = util.left();
        for (const auto& [item, s] : linha) {
            if (aplicar)
                item->setGeometry(QRect(QPoint(esquerda, y + (altura - s.height()) / 2), s));
            esquerda += s.width() + FEspacamento;
        }
        y += altura + FEspacamento;
    }
    const QMargins m = contentsMargins();
    // The spacing added after the last line is taken back; with no items this leaves only the
    // margins.
    return y - FEspacamento - util.top() + m.top() + m.bottom();
}
