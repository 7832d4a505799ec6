/*
 * Draws the toolbar icons, the product mark and the logo with QPainter at run time. Desenho paints
 * one icon on a transparent square, scaling the 64-unit grid to the requested side. Botao builds a
 * QIcon from that picture: grey when normal, coloured when active and faint grey when disabled.
 * Marca and Logo both use DesenharMarca; the logo adds the wordmark text on a fixed 553 x 200
 * layout, scaled to the requested size.
 */
#include "shell/TIcones.h"

#include "shell/uCores.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
// All pictures are drawn on a 64 x 64 grid and scaled.
void Documento(QPainter& p, const QColor& cor)
{
    QPainterPath folha;
    folha.moveTo(14, 6);
    folha.lineTo(40, 6);
    folha.lineTo(52, 18);
    folha.lineTo(52, 58);
    folha.lineTo(14, 58);
    folha.closeSubpath();
    // darker(130) divides the colour's brightness by 1.3 for the outline; round caps and joins
    // keep the corners soft at small sizes.
    p.setPen(QPen(cor.darker(130), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(folha);
    // The sheet's top-right corner is cut from (40,6) to (52,18); this open path fills that
    // corner's triangle in a lighter tone, as a fold.
    QPainterPath dobra;
    dobra.moveTo(40, 6);
    dobra.lineTo(40, 18);
    dobra.lineTo(52, 18);
    p.setBrush(cor.lighter(160));
    p.drawPath(dobra);
}

void Sinal(QPainter& p, const QColor& cor, QPointF centro, bool mais)
{
    // A filled disc of radius 13 with a white horizontal bar. The vertical bar is added only when
    // mais is true, so false draws a minus.
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    p.drawEllipse(centro, 13, 13);
    p.setPen(QPen(Qt::white, 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centro + QPointF(-6.5, 0), centro + QPointF(6.5, 0));
    if (mais)
        p.drawLine(centro + QPointF(0, -6.5), centro + QPointF(0, 6.5));
}

// The three boxes of the product's mark, forming a "V", fitted in the rectangle.
void DesenharMarca(QPainter& p, const QRectF& r)
{
    // The side is chosen so the group fits both ways: its width is side plus step (2.42 sides) and
    // its height 2.2 sides. The divisors 2.7 and 2.35 leave a margin; in 64 x 64 the side is 23.7.
    const qreal lado = qMin(r.width() / 2.7, r.height() / 2.35);
    const qreal passo = lado * 1.42;
    // The origin centres that 2.42 x 2.2 side block in the rectangle.
    const QPointF origem(r.center().x() - (lado + passo) / 2, r.center().y() - (lado + lado * 1.2) / 2);
    const QColor tons[] = {QColor(0xf2, 0xa5, 0x3b), QColor(0xe4, 0x6f, 0x4a), QColor(0xb9, 0x4a, 0x8c)};
    // Two boxes sit side by side, one step apart, and the third sits half a step to the right and
    // 1.2 sides lower, between them.
    const QRectF caixas[] = {QRectF(origem, QSizeF(lado, lado)), QRectF(origem + QPointF(passo, 0), QSizeF(lado, lado)),
                             QRectF(origem + QPointF(passo / 2, lado * 1.2), QSizeF(lado, lado))};
    for (int i = 0; i < 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(tons[i]);
        p.drawRoundedRect(caixas[i], lado * 0.15, lado * 0.15);
        // The pen is at least 1 pixel wide, so the white stripe does not vanish on small marks.
        p.setPen(QPen(QColor(255, 255, 255, 150), qMax(1.0, lado * 0.06)));
        // Each box gets a white stripe 0.3 side below its top, inset 0.2 side at both ends.
        const qreal y = caixas[i].top() + lado * 0.3;
        p.drawLine(QPointF(caixas[i].left() + lado * 0.2, y), QPointF(caixas[i].right() - lado * 0.2, y));
    }
}

void Desenhar(QPainter& p, TIcones::TIcone icone)
{
    // The purple tone comes from CorVexa, while the other tones are fixed values.
    const QColor verde(0x2e, 0x9d, 0x4f), azul(0x1f, 0x6f, 0xc1), laranja(0xe8, 0x84, 0x1a),
        vermelho(0xd2, 0x3b, 0x3b), roxo = CorVexa(), ciano(0x13, 0x8d, 0x9c), grafite(0x4a, 0x55, 0x62);
    switch (icone) {
    case TIcones::Novo:
        Documento(p, verde);
        Sinal(p, verde, {44, 46}, true);
        break;
    case TIcones::Salvar:
    case TIcones::SalvarAutorizado: {
        // Salvar and SalvarAutorizado share one disk drawing and differ only in blue or green.
        const QColor cor = icone == TIcones::Salvar ? azul : verde;
        p.setPen(QPen(cor.darker(140), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(cor);
        p.drawRoundedRect(QRectF(8, 8, 48, 48), 6, 6);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The white rectangle and its darker slot form the shutter at the top; the pale rounded
        // rectangle below, with two lines, is the label.
        p.drawRect(QRectF(17, 10, 30, 17));
        p.setBrush(cor.darker(120));
        p.drawRect(QRectF(37, 13, 6, 11));
        p.setBrush(QColor(0xee, 0xf3, 0xf8));
        p.drawRoundedRect(QRectF(15, 34, 34, 19), 2, 2);
        p.setPen(QPen(cor.lighter(130), 2));
        p.drawLine(QPointF(20, 41), QPointF(44, 41));
        p.drawLine(QPointF(20, 47), QPointF(44, 47));
        break;
    }
    case TIcones::Cancelar:
        // An orange disc of radius 25 with a white X whose strokes run corner to corner of the
        // 20-unit square centred on (32,32).
        p.setPen(QPen(laranja.darker(130), 3));
        p.setBrush(laranja);
        p.drawEllipse(QPointF(32, 32), 25, 25);
        p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(22, 22), QPointF(42, 42));
        p.drawLine(QPointF(42, 22), QPointF(22, 42));
        break;
    case TIcones::Excluir: {
        p.setPen(QPen(vermelho.darker(140), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(vermelho);
        // The bin body narrows from 34 units at the top to 26 at the bottom. The lid and handle
        // are drawn after it, so they overlap its top edge.
        QPainterPath balde;
        balde.moveTo(15, 18);
        balde.lineTo(49, 18);
        balde.lineTo(45, 58);
        balde.lineTo(19, 58);
        balde.closeSubpath();
        p.drawPath(balde);
        p.drawRoundedRect(QRectF(10, 11, 44, 7), 2, 2);
        p.drawRoundedRect(QRectF(25, 5, 14, 6), 2, 2);
        p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
        // Three white ribs at x 25, 32 and 39, seven units apart and centred on 32.
        for (int x : {25, 32, 39})
            p.drawLine(QPointF(x, 26), QPointF(x, 50));
        break;
    }
    case TIcones::Pesquisar:
        // The handle is drawn first, so the lens drawn after it covers the handle's inner end.
        p.setPen(QPen(ciano.darker(130), 9, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(40, 40), QPointF(56, 56));
        p.setPen(QPen(ciano, 6));
        p.setBrush(QColor(0xe3, 0xf6, 0xf8));
        p.drawEllipse(QPointF(27, 27), 18, 18);
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
        // drawArc takes sixteenths of a degree: this is a 70-degree highlight starting at 100
        // degrees, on the upper left of the lens.
        p.drawArc(QRectF(17, 17, 20, 20), 100 * 16, 70 * 16);
        break;
    case TIcones::Imprimir:
        // Paper in, then body, then paper out: each piece covers the one before it, so this order
        // puts the front sheet over the body, and the small green dot sits on the body.
        p.setPen(QPen(grafite.darker(130), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(18, 6, 28, 18));
        p.setBrush(grafite);
        p.drawRoundedRect(QRectF(6, 22, 52, 24), 5, 5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(18, 38, 28, 20));
        p.setPen(QPen(grafite.lighter(150), 2.5));
        p.drawLine(QPointF(23, 45), QPointF(41, 45));
        p.drawLine(QPointF(23, 51), QPointF(36, 51));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x6c, 0xd1, 0x6c));
        p.drawEllipse(QPointF(49, 30), 3, 3);
        break;
    case TIcones::Exportar: {
        // The sheet gets four row lines and one column line, then a blue arrow pointing right
        // across its edge, out to x 62.
        Documento(p, verde);
        p.setPen(QPen(verde, 2.5));
        for (int y : {26, 34, 42, 50})
            p.drawLine(QPointF(19, y), QPointF(38, y));
        p.drawLine(QPointF(28, 22), QPointF(28, 54));
        p.setPen(Qt::NoPen);
        p.setBrush(azul);
        // The shaft spans x 36 to 48 and y 34 to 46; the head is 28 units tall and ends in its tip
        // at (62,40).
        QPainterPath seta;
        seta.moveTo(36, 34);
        seta.lineTo(48, 34);
        seta.lineTo(48, 26);
        seta.lineTo(62, 40);
        seta.lineTo(48, 54);
        seta.lineTo(48, 46);
        seta.lineTo(36, 46);
        seta.closeSubpath();
        p.drawPath(seta);
        break;
    }
    case TIcones::Login:
        // A person, made of a head circle and a chord for the shoulders, with a green badge whose
        // white arrow points right.
        p.setPen(Qt::NoPen);
        p.setBrush(roxo.lighter(140));
        p.drawEllipse(QPointF(32, 21), 13, 13);
        p.drawChord(QRectF(10, 36, 44, 44), 0, 180 * 16);
        p.setBrush(verde);
        p.drawEllipse(QPointF(50, 48), 10, 10);
        p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(45, 48), QPointF(55, 48));
        p.drawLine(QPointF(51, 44), QPointF(55, 48));
        p.drawLine(QPointF(51, 52), QPointF(55, 48));
        break;
    case TIcones::Contato:
        // An envelope: a blue body with a white V from the top corners, meeting at the centre.
        p.setPen(QPen(azul.darker(130), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(azul);
        p.drawRoundedRect(QRectF(6, 14, 52, 36), 5, 5);
        p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(10, 19), QPointF(32, 36), QPointF(54, 19)}));
        break;
    case TIcones::Sair: {
        // The arc starts at 125 degrees and spans 290, leaving a 70-degree gap centred on the top;
        // the vertical line passes through that gap.
        p.setPen(QPen(vermelho, 6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(10, 12, 44, 44), 125 * 16, 290 * 16);
        p.drawLine(QPointF(32, 6), QPointF(32, 30));
        break;
    }
    case TIcones::Janelas:
        // Four 22-unit squares with 4-unit gaps form a 2 x 2 grid spanning 8 to 56.
        p.setPen(Qt::NoPen);
        p.setBrush(azul);
        p.drawRoundedRect(QRectF(8, 8, 22, 22), 3, 3);
        p.drawRoundedRect(QRectF(34, 8, 22, 22), 3, 3);
        p.drawRoundedRect(QRectF(8, 34, 22, 22), 3, 3);
        p.drawRoundedRect(QRectF(34, 34, 22, 22), 3, 3);
        break;
    case TIcones::Aguarde: {
        // The glass outline uses cubic curves that meet at the neck (x 28 to 36 at y 32). The sand
        // and the mound are drawn without a pen, and the two thick bars come last, so they cap
        // both ends of the glass.
        p.setPen(QPen(roxo, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(0xf3, 0xee, 0xf7));
        QPainterPath ampulheta;
        ampulheta.moveTo(16, 8);
        ampulheta.lineTo(48, 8);
        ampulheta.cubicTo(48, 24, 36, 28, 36, 32);
        ampulheta.cubicTo(36, 36, 48, 40, 48, 56);
        ampulheta.lineTo(16, 56);
        ampulheta.cubicTo(16, 40, 28, 36, 28, 32);
        ampulheta.cubicTo(28, 28, 16, 24, 16, 8);
        p.drawPath(ampulheta);
        p.setPen(Qt::NoPen);
        p.setBrush(laranja);
        QPainterPath areia;
        areia.moveTo(21, 16);
        areia.lineTo(43, 16);
        areia.cubicTo(41, 24, 33, 27, 32, 32);
        areia.cubicTo(31, 27, 23, 24, 21, 16);
        p.drawPath(areia);
        QPainterPath monte;
        monte.moveTo(19, 53);
        monte.cubicTo(22, 44, 42, 44, 45, 53);
        monte.closeSubpath();
        p.drawPath(monte);
        p.setPen(QPen(roxo.darker(120), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 7), QPointF(54, 7));
        p.drawLine(QPointF(10, 57), QPointF(54, 57));
        break;
    }
    case TIcones::Acessar:
        // A green disc with a white arrow pointing right: the shaft runs from x 18 to 44 and the
        // head's tip is at x 45.
        p.setPen(Qt::NoPen);
        p.setBrush(verde);
        p.drawEllipse(QPointF(32, 32), 27, 27);
        p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(18, 32), QPointF(44, 32));
        p.drawPolyline(QPolygonF({QPointF(34, 21), QPointF(45, 32), QPointF(34, 43)}));
        break;
    }
}
} // namespace

QPixmap TIcones::Desenho(TIcone icone, int lado)
{
    QImage img(lado, lado, QImage::Format_ARGB32_Premultiplied);
    // Filling with transparent first keeps every pixel the picture does not touch clear.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Scaling by side/64 maps the grid onto pixels: with a side of 32, each unit is half a pixel.
    p.scale(lado / 64.0, lado / 64.0);
    Desenhar(p, icone);
    // Painting must end before the image becomes a pixmap.
    p.end();
    return QPixmap::fromImage(img);
}

QPixmap TIcones::EmCinza(const QPixmap& origem, qreal opacidade)
{
    // Non-premultiplied ARGB32 gives the true colour channels to qGray, not channels already
    // scaled by alpha.
    QImage img = origem.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = linha[x];
            // qGray weights the channels 11 red, 16 green and 5 blue over 32. Alpha is scaled by
            // opacidade, so 0.22 turns 255 into 56.
            const int g = qGray(c);
            linha[x] = qRgba(g, g, g, static_cast<int>(qAlpha(c) * opacidade));
        }
    }
    return QPixmap::fromImage(img);
}

QIcon TIcones::Botao(TIcone icone, int lado)
{
    const QPixmap cor = Desenho(icone, lado);
    QIcon i;
    // Normal shows the grey copy and Active the coloured one, so a button shows its colour while
    // the user hovers over it or uses it; Disabled is the grey copy at 22 % alpha.
    i.addPixmap(EmCinza(cor), QIcon::Normal);
    i.addPixmap(cor, QIcon::Active);
    i.addPixmap(EmCinza(cor, 0.22), QIcon::Disabled);
    return i;
}

QPixmap TIcones::Marca(int lado)
{
    QImage img(lado, lado, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The mark is fitted into the whole square, so its margin comes only from the sizing in
    // DesenharMarca.
    DesenharMarca(p, QRectF(0, 0, lado, lado));
    p.end();
    return QPixmap::fromImage(img);
}

QPixmap TIcones::Logo(const QSize& tamanho, bool claro)
{
    QImage img(tamanho, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // drawn on 553 x 200 and scaled to fit, keeping the proportion
    const qreal escala = qMin(tamanho.width() / 553.0, tamanho.height() / 200.0);
    // The translation centres the scaled layout: a 1106 x 200 target gives scale 1 and a margin of
    // 276.5 units on each side.
    p.translate((tamanho.width() - 553.0 * escala) / 2, (tamanho.height() - 200.0 * escala) / 2);
    p.scale(escala, escala);
    // claro makes the text white, the subtitle the lighter orange and the rule translucent white.
    const QColor texto = claro ? QColor(Qt::white) : CorVexa();
    // The mark takes the left 140 x 128 block, and the wordmark starts at x 176.
    DesenharMarca(p, QRectF(14, 34, 140, 128));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(96);
    // Letter spacing at 96 % draws the wordmark slightly tighter, while the subtitle below gets 9
    // extra pixels between its letters.
    f.setLetterSpacing(QFont::PercentageSpacing, 96);
    p.setFont(f);
    p.setPen(texto);
    p.drawText(QRectF(176, 28, 377, 112), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vexa"));
    QFont g(QStringLiteral("DejaVu Sans"));
    g.setPixelSize(34);
    g.setLetterSpacing(QFont::AbsoluteSpacing, 9);
    p.setFont(g);
    p.setPen(claro ? QColor(0xf2, 0xa5, 0x3b) : QColor(0xe4, 0x6f, 0x4a));
    p.drawText(QRectF(182, 128, 371, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("WMS"));
    p.setPen(QPen(claro ? QColor(255, 255, 255, 110) : QColor(0x41, 0x1e, 0x5a, 90), 2));
    // The rule under the subtitle runs from x 300 to 540 in layout units.
    p.drawLine(QPointF(300, 150), QPointF(540, 150));
    p.end();
    return QPixmap::fromImage(img);
}
