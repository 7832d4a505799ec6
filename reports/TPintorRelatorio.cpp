/*
 * Renders a prepared report page by mapping each object's millimetre rectangle onto the painter
 * and drawing lines, rectangles, images and texts in list order, so later objects paint over
 * earlier ones. Fonts and their metrics are built once per call for every report font, and the
 * current font and pen are tracked to skip redundant state changes. Fonte and Alinhamento are
 * helpers shared with other users of report objects.
 */
#include "reports/TPintorRelatorio.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <vector>

QFont TPintorRelatorio::Fonte(const TFonteObjeto& f, double zoom)
{
    QFont q(f.Familia);
    // Sizes floor at 0.5 pt so very small zooms still yield a usable font.
    q.setPointSizeF(std::max(0.5, f.Tamanho * zoom));
    q.setBold(f.Negrito);
    q.setItalic(f.Italico);
    q.setHintingPreference(QFont::PreferNoHinting); // the same proportions at every zoom
    return q;
}

int TPintorRelatorio::Alinhamento(const TObjetoRelatorio& o)
{
    // 1 centres, 2 right-aligns, any other value left-aligns; text is always vertically centred.
    const int h = o.Alinhamento == 1 ? Qt::AlignHCenter : (o.Alinhamento == 2 ? Qt::AlignRight : Qt::AlignLeft);
    return h | Qt::AlignVCenter | (o.QuebrarLinha ? Qt::TextWordWrap : 0);
}

void TPintorRelatorio::Pintar(QPainter& p, const TRelatorioPreparado& r, int pagina, const QPointF& origem,
                              double pixelsPorMm, int objetoRealcado)
{
    // An out-of-range page draws nothing.
    if (pagina < 0 || pagina >= r.PaginaCount())
        return;
    const TPaginaRelatorio& pg = r.Paginas[static_cast<size_t>(pagina)];
    QPaintDevice* dispositivo = p.device();
    // Falls back to 96 dpi without a device. E.g. at 96 dpi one millimetre is about 3.78 px, so
    // pixelsPorMm 7.56 gives zoom 2.
    const double pixelsDispositivo = (dispositivo ? dispositivo->logicalDpiY() : 96) / 25.4;
    const double zoom = pixelsPorMm / pixelsDispositivo;
    const auto mm = [&](const QRectF& ret) {
        return QRectF(origem.x() + ret.x() * pixelsPorMm, origem.y() + ret.y() * pixelsPorMm, ret.width() * pixelsPorMm,
                      ret.height() * pixelsPorMm);
    };
    std::vector<QFont> fontes;
    // Index-aligned with fontes and r.Fontes; each metric uses the device so measured widths match
    // what is drawn.
    std::vector<QFontMetricsF> medidas;
    fontes.reserve(r.Fontes.size());
    for (const TFonteObjeto& f : r.Fontes) {
        fontes.push_back(Fonte(f, zoom));
        medidas.emplace_back(fontes.back(), dispositivo);
    }
    // Cache of painter state; corAtual 0 means the pen may hold another width or colour, which
    // forces the next text to set its pen.
    int fonteAtual = -1;
    QRgb corAtual = 0;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setPen(Qt::black);
    for (size_t i = 0; i < pg.Objetos.size(); ++i) {
        const TObjetoRelatorio& o = pg.Objetos[i];
        const QRectF ret = mm(o.Retangulo);
        // Stroke width in pixels, at least 1 so thin lines stay visible.
        const double espessura = std::max(1.0, o.Espessura * pixelsPorMm);
        switch (o.Tipo) {
        case TObjetoRelatorio::otLinha:
            p.setPen(QPen(QColor::fromRgba(o.Cor), espessura));
            corAtual = 0;
            p.drawLine(ret.topLeft(), ret.bottomRight());
            break;
        case TObjetoRelatorio::otRetangulo:
            if (qAlpha(o.Fundo))
                p.fillRect(ret, QColor::fromRgba(o.Fundo));
            p.setPen(QPen(QColor::fromRgba(o.Cor), espessura));
            corAtual = 0;
            p.drawRect(ret);
            break;
        case TObjetoRelatorio::otImagem:
            if (o.Imagem >= 0 && o.Imagem < static_cast<int>(r.Imagens.size())) {
                const QImage& img = r.Imagens[static_cast<size_t>(o.Imagem)];
                // The image fits the rectangle keeping its aspect ratio, anchored at the top left.
                QSizeF s = img.size().scaled(ret.size().toSize(), Qt::KeepAspectRatio);
                p.drawImage(QRectF(ret.topLeft(), s), img);
            }
            break;
        case TObjetoRelatorio::otTexto: {
            if (qAlpha(o.Fundo))
                p.fillRect(ret, QColor::fromRgba(o.Fundo));
            if (static_cast<int>(i) == objetoRealcado)
                p.fillRect(ret, QColor(255, 230, 0, 160));
            if (o.Borda) {
                p.setPen(QPen(Qt::black, espessura));
                corAtual = 0;
                p.drawRect(ret);
            }
            if (o.Texto.isEmpty())
                break;
            // A font index past the list falls back to the first font.
            const int f = o.Fonte < fontes.size() ? o.Fonte : 0;
            if (f != fonteAtual) {
                p.setFont(fontes[static_cast<size_t>(f)]);
                fonteAtual = f;
            }
            if (corAtual != o.Cor || corAtual == 0) {
                p.setPen(QColor::fromRgba(o.Cor));
                corAtual = o.Cor;
            }
            // Half a millimetre of padding on each side.
            const QRectF texto = ret.adjusted(0.5 * pixelsPorMm, 0, -0.5 * pixelsPorMm, 0);
            if (o.QuebrarLinha)
                p.drawText(texto, Alinhamento(o), o.Texto);
            else {
                // one line, cut at the object's edge as the page shows it (clipped only then)
                const QFontMetricsF& fm = medidas[static_cast<size_t>(f)];
                // A clip is set only when the text is wider than the padded box by more than half
                // a pixel; it covers the unpadded rectangle, and save/restore keeps it from
                // reaching later objects.
                if (fm.horizontalAdvance(o.Texto) > texto.width() + 0.5) {
                    p.save();
                    p.setClipRect(ret);
                    p.drawText(texto, Alinhamento(o) | Qt::TextSingleLine, o.Texto);
                    p.restore();
                } else
                    p.drawText(texto, Alinhamento(o) | Qt::TextSingleLine, o.Texto);
            }
            break;
        }
        }
    }
    // Restores the state saved at the start, leaving the caller's painter as it was.
    p.restore();
}
