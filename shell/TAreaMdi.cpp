/*
 * Paints the main window's client area. The base class fills it with the background colour, and
 * then a translucent radial shade and the pre-rendered logo are drawn over the viewport.
 */
#include "shell/TAreaMdi.h"

#include "shell/TIcones.h"
#include "shell/uCores.h"

#include <QPainter>

TAreaMdi::TAreaMdi(QWidget* parent) : QMdiArea(parent)
{
    setObjectName(QStringLiteral("mdiPrincipal"));
    setBackground(CorVexa());
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The logo is rendered once at the size it is drawn, so each repaint only copies the pixmap.
    FLogo = TIcones::Logo(QSize(553, 200));
}

QRect TAreaMdi::AreaLogo() const
{
    const QSize area = viewport()->size();
    // The offsets go negative when the viewport is smaller than 553 x 200, and the logo is then
    // clipped evenly on both sides.
    return QRect((area.width() - 553) / 2, (area.height() - 200) / 2, 553, 200);
}

void TAreaMdi::paintEvent(QPaintEvent* evento)
{
    // The base paint runs first, so the shade and the logo land on top of the background colour.
    QMdiArea::paintEvent(evento);
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    // a soft light from the top left over the flat colour
    QRadialGradient luz(QPointF(viewport()->width() * 0.3, viewport()->height() * 0.2),
                        qMax(viewport()->width(), viewport()->height()));
    luz.setColorAt(0, QColor(255, 255, 255, 28));
    luz.setColorAt(1, QColor(0, 0, 0, 30));
    p.fillRect(viewport()->rect(), luz);
    p.drawPixmap(AreaLogo(), FLogo);
}
