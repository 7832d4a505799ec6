#pragma once
// Draws one page of a prepared report on any painter: the preview's widget, the printer, a
// PDF writer, a picture. The page's top left corner goes to `origem` (device pixels) and one
// millimetre measures `pixelsPorMm` device pixels; font sizes follow the zoom
// (pixelsPorMm over the device's own pixels per millimetre).
#include "reports/TRelatorioPreparado.h"

#include <QFont>
#include <QPointF>

class QPainter;

class TPintorRelatorio {
public:
    static void Pintar(QPainter& p, const TRelatorioPreparado& r, int pagina, const QPointF& origem, double pixelsPorMm,
                       int objetoRealcado = -1);
    // The Qt font of a report font at a zoom (1 = natural size on the device).
    static QFont Fonte(const TFonteObjeto& f, double zoom);
    static int Alinhamento(const TObjetoRelatorio& o);
};
