#pragma once
// PDF export (QPdfWriter): every page as vector text and lines, page by page in the report's
// own page sizes. The document is titled after the report and its creator is the program.
#include "reports/TExportacaoRelatorio.h"

class QIODevice;

class TExportacaoPdf : public TExportacaoRelatorio {
public:
    QString Descricao() const override { return QStringLiteral("Arquivo PDF"); }
    QString Extensao() const override { return QStringLiteral("pdf"); }
    QStringList Exportar(const TRelatorioPreparado& r, const QString& arquivo) const override;
    static void Gravar(const TRelatorioPreparado& r, QIODevice& destino);
};
