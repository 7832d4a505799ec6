/*
 * Paints every page with TPintorRelatorio onto a QPdfWriter at 300 dpi with no margins. Each page
 * size comes from the report. Gravar writes to any open device, and Exportar wraps it in a
 * QSaveFile that is committed only after painting ends.
 */
#include "reports/TExportacaoPdf.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/core/TPrograma.h"
#include "reports/TPintorRelatorio.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {
constexpr int RESOLUCAO = 300;

QPageSize Tamanho(const TPaginaRelatorio& p)
{
    return QPageSize(QSizeF(p.Largura, p.Altura), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}
} // namespace

void TExportacaoPdf::Gravar(const TRelatorioPreparado& r, QIODevice& destino)
{
    QPdfWriter pdf(&destino);
    pdf.setResolution(RESOLUCAO);
    pdf.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
    pdf.setCreator(TPrograma::Titulo());
    pdf.setTitle(r.Titulo);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // The first page size must be set before the painter begins, because begin opens the first
    // page.
    if (r.PaginaCount() > 0)
        pdf.setPageSize(Tamanho(r.Paginas.front()));
    QPainter p;
    if (!p.begin(&pdf))
        throw EVexaErro(QStringLiteral("Não foi possível gerar o PDF."));
    // At 300 dpi there are about 11.81 device units per millimetre.
    const double pixelsPorMm = RESOLUCAO / 25.4;
    for (int i = 0; i < r.PaginaCount(); ++i) {
        // The next page's size is set before newPage, so that page is created in its own size.
        if (i > 0) {
            pdf.setPageSize(Tamanho(r.Paginas[static_cast<size_t>(i)]));
            pdf.newPage();
        }
        TPintorRelatorio::Pintar(p, r, i, QPointF(0, 0), pixelsPorMm);
    }
    p.end();
}

QStringList TExportacaoPdf::Exportar(const TRelatorioPreparado& r, const QString& arquivo) const
{
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw EVexaErro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
    Gravar(r, f);
    // Commit runs only after Gravar has ended the painter, so the PDF is complete when the file is
    // replaced.
    if (!f.commit())
        throw EVexaErro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
    return {};
}
