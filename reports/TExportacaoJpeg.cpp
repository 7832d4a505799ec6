/*
 * Renders each report page to an RGB image through TPintorRelatorio and saves it as a JPEG.
 * Arquivos gives one file per page, and each page is drawn and written in turn.
 */
#include "reports/TExportacaoJpeg.h"

#include "foundation/core/EVexaErro.h"
#include "reports/TPintorRelatorio.h"

#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>

QStringList TExportacaoJpeg::Arquivos(const QString& arquivo, int paginas)
{
    QStringList r;
    const QFileInfo fi(arquivo);
    const QString base = fi.path() + QLatin1Char('/') + fi.completeBaseName();
    // The chosen suffix is kept: "rel.jpeg" with three pages gives rel.jpeg, rel.2.jpeg and
    // rel.3.jpeg. A name without a suffix gets "jpg" for the later pages.
    const QString ext = fi.suffix().isEmpty() ? QStringLiteral("jpg") : fi.suffix();
    for (int i = 0; i < paginas; ++i)
        // joined, not arg(): a folder or name with "%1" in it must stay as it is
        r.append(i == 0 ? arquivo : base + QLatin1Char('.') + QString::number(i + 1) + QLatin1Char('.') + ext);
    return r;
}

QImage TExportacaoJpeg::Imagem(const TRelatorioPreparado& r, int pagina, int resolucao)
{
    const TPaginaRelatorio& p = r.Paginas.at(static_cast<size_t>(pagina));
    // At 150 dpi this is about 5.906 pixels per mm, so a 210 mm page is qRound(1240.16) = 1240
    // pixels wide.
    const double pixelsPorMm = resolucao / 25.4;
    QImage img(qRound(p.Largura * pixelsPorMm), qRound(p.Altura * pixelsPorMm), QImage::Format_RGB32);
    // The resolution is stored in the file: 150 / 0.0254 rounds to 5906 dots per metre.
    const int pontosPorMetro = qRound(resolucao / 0.0254);
    img.setDotsPerMeterX(pontosPorMetro);
    img.setDotsPerMeterY(pontosPorMetro);
    // The image is filled white before painting, because a new RGB32 image starts uninitialised.
    img.fill(Qt::white);
    QPainter pintor(&img);
    TPintorRelatorio::Pintar(pintor, r, pagina, QPointF(0, 0), pixelsPorMm);
    return img;
}

QStringList TExportacaoJpeg::Exportar(const TRelatorioPreparado& r, const QString& arquivo) const
{
    const QStringList arquivos = Arquivos(arquivo, r.PaginaCount());
    for (int i = 0; i < r.PaginaCount(); ++i) {
        QSaveFile f(arquivos[i]);
        if (!f.open(QIODevice::WriteOnly) || !Imagem(r, i, Resolucao).save(&f, "JPG", Qualidade) || !f.commit())
            throw EVexaErro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivos[i]));
    }
    return {};
}
