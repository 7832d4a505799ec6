#pragma once
// HTML export: one page of fixed width per report page (objects placed in millimetres as
// on paper), the report's pictures as PNG files in a folder beside it ("<name>_arquivos").
// Texts are escaped, so no data can change the page.
#include "reports/TExportacaoRelatorio.h"

class TExportacaoHtml : public TExportacaoRelatorio {
public:
    QString Descricao() const override { return QStringLiteral("Página HTML"); }
    QString Extensao() const override { return QStringLiteral("html"); }
    QStringList Exportar(const TRelatorioPreparado& r, const QString& arquivo) const override;
    static QString PastaImagens(const QString& arquivo);
};
