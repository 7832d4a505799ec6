/*
 * Writes a report as one HTML file plus a folder of PNG pictures. The pictures are saved first,
 * into the folder named by PastaImagens. The page is then built as a single string: one fixed-size
 * div per report page, and one absolutely positioned element per object, all measured in
 * millimetres. The title and every text pass through SemControles with one shared counter and are
 * then escaped. The string is written through QSaveFile. A single warning is returned when any
 * control characters were replaced.
 */
#include "reports/TExportacaoHtml.h"

#include "foundation/core/EVexaErro.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// Two decimals with the unit, for example 12.5 becomes "12.50mm".
QString Mm(double v) { return QString::number(v, 'f', 2) + QStringLiteral("mm"); }

// HexRgb drops the alpha, so 0xFF336699 becomes "#336699".
QString Cor(QRgb c) { return QColor::fromRgba(c).name(QColor::HexRgb); }
} // namespace

QString TExportacaoHtml::PastaImagens(const QString& arquivo)
{
    const QFileInfo fi(arquivo);
    // completeBaseName drops only the last suffix: "C:/x/rel.v2.html" gives
    // "C:/x/rel.v2_arquivos".
    return fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral("_arquivos");
}

QStringList TExportacaoHtml::Exportar(const TRelatorioPreparado& r, const QString& arquivo) const
{
    const QString pasta = PastaImagens(arquivo);
    // Only the folder's own name goes into src, so the page and its folder can be moved together.
    const QString pastaRelativa = QFileInfo(pasta).fileName();
    // The folder is created only when the report has pictures.
    if (!r.Imagens.empty()) {
        if (!QDir().mkpath(pasta))
            throw EVexaErro(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta));
        for (size_t i = 0; i < r.Imagens.size(); ++i) {
            // no arg() over the folder: a folder named with "%1" would take the number
            const QString nome = pasta + QStringLiteral("/imagem") + QString::number(i + 1) + QStringLiteral(".png");
            if (!r.Imagens[i].save(nome, "PNG"))
                throw EVexaErro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(nome));
        }
    }
    // NUL and the other control characters, which a browser drops or refuses, as U+FFFD
    qsizetype controles = 0;
    const QChar troca(QChar::ReplacementCharacter);
    QString h;
    h += QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n")
             .arg(SemControles(r.Titulo, troca, controles).toHtmlEscaped());
    // .o centres a text vertically on one line and clips it. Adding .q lets the text wrap.
    h += QStringLiteral("<style>\nbody{background:#808080;margin:0;padding:8px}\n"
                        ".pagina{position:relative;background:#fff;margin:0 auto 8px auto;overflow:hidden}\n"
                        ".o{position:absolute;overflow:hidden;white-space:nowrap;box-sizing:border-box;"
                        "display:flex;align-items:center;padding:0 0.5mm}\n"
                        ".q{white-space:normal}\n</style>\n</head>\n<body>\n");
    for (int n = 0; n < r.PaginaCount(); ++n) {
        const TPaginaRelatorio& p = r.Paginas[static_cast<size_t>(n)];
        // Each page div gets its size in millimetres and an id pagina1, pagina2, and so on.
        h += QStringLiteral("<div class=\"pagina\" id=\"pagina%1\" style=\"width:%2;height:%3\">\n")
                 .arg(n + 1)
                 .arg(Mm(p.Largura), Mm(p.Altura));
        // Objects are emitted in list order, so a later object is painted over an earlier one at
        // the same place.
        for (const TObjetoRelatorio& o : p.Objetos) {
            const QRectF& g = o.Retangulo;
            const QString pos = QStringLiteral("left:%1;top:%2;width:%3;height:%4")
                                    .arg(Mm(g.x()), Mm(g.y()), Mm(g.width()), Mm(g.height()));
            switch (o.Tipo) {
            // A line is an empty box showing a single border. When it is taller than wide it uses
            // the left border, otherwise the top: width 0 and height 50 gives a vertical line.
            // Negative sizes are clamped to 0.
            case TObjetoRelatorio::otLinha: {
                const QString borda = QStringLiteral("%1 solid %2").arg(Mm(o.Espessura), Cor(o.Cor));
                h += QStringLiteral("<div style=\"position:absolute;%1;%2\"></div>\n")
                         .arg(QStringLiteral("left:%1;top:%2;width:%3;height:%4")
                                  .arg(Mm(g.x()), Mm(g.y()), Mm(std::max(0.0, g.width())), Mm(std::max(0.0, g.height()))),
                              g.height() > g.width() ? QStringLiteral("border-left:") + borda
                                                     : QStringLiteral("border-top:") + borda);
                break;
            }
            case TObjetoRelatorio::otRetangulo:
                // The fill is written only when the background's alpha is non-zero. The colour
                // itself is written without alpha.
                h += QStringLiteral("<div style=\"position:absolute;%1;border:%2 solid %3%4\"></div>\n")
                         .arg(pos, Mm(o.Espessura), Cor(o.Cor),
                              qAlpha(o.Fundo) ? QStringLiteral(";background:") + Cor(o.Fundo) : QString());
                break;
            case TObjetoRelatorio::otImagem:
                // A negative picture index writes nothing.
                if (o.Imagem >= 0)
                    h += QStringLiteral("<img style=\"position:absolute;%1;object-fit:contain;object-position:left top\" "
                                        "src=\"%2\" alt=\"\">\n")
                             .arg(pos, (pastaRelativa + QStringLiteral("/imagem") + QString::number(o.Imagem + 1)
                                        + QStringLiteral(".png"))
                                           .toHtmlEscaped());
                break;
            case TObjetoRelatorio::otTexto: {
                // A font index past the end uses the first font.
                const TFonteObjeto& f = r.Fontes.at(o.Fonte < r.Fontes.size() ? o.Fonte : 0);
                // Single quotes are removed from the family so it cannot close the quoted value.
                // Alinhamento 1 maps to centre, 2 to flex-end, and anything else to flex-start.
                QString estilo = QStringLiteral("%1;font-family:'%2';font-size:%3pt;color:%4;justify-content:%5")
                                     .arg(pos, QString(f.Familia).remove(QLatin1Char('\'')).toHtmlEscaped())
                                     .arg(f.Tamanho)
                                     .arg(Cor(o.Cor),
                                          o.Alinhamento == 1   ? QStringLiteral("center")
                                          : o.Alinhamento == 2 ? QStringLiteral("flex-end")
                                                               : QStringLiteral("flex-start"));
                if (f.Negrito)
                    estilo += QStringLiteral(";font-weight:bold");
                if (f.Italico)
                    estilo += QStringLiteral(";font-style:italic");
                if (qAlpha(o.Fundo))
                    estilo += QStringLiteral(";background:") + Cor(o.Fundo);
                // A border is always black, with the object's thickness.
                if (o.Borda)
                    estilo += QStringLiteral(";border:%1 solid #000").arg(Mm(o.Espessura));
                // Wrapping texts get class "o q". Text is escaped after the control characters are
                // replaced.
                h += QStringLiteral("<div class=\"o%1\" style=\"%2\">%3</div>\n")
                         .arg(o.QuebrarLinha ? QStringLiteral(" q") : QString(), estilo,
                              SemControles(o.Texto, troca, controles).toHtmlEscaped());
                break;
            }
            }
        }
        h += QStringLiteral("</div>\n");
    }
    h += QStringLiteral("</body>\n</html>\n");
    // QSaveFile leaves any existing file untouched when writing or committing fails.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(h.toUtf8()) < 0 || !f.commit())
        throw EVexaErro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
    // An empty list means no character had to be replaced.
    if (controles == 0)
        return {};
    return {RessalvaControles(controles, QStringLiteral("o arquivo HTML"), troca)};
}
