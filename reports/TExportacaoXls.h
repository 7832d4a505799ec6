#pragma once
// Spreadsheet export (Excel 97-2003, TPlanilhaXls): the report's texts as a table
// (TGradeRelatorio) with a page break after every report page, values that are numbers as
// number cells in their display format, bold, text colours and fills as printed, column
// widths from the distance between columns. Pictures are not written.
#include "reports/TExportacaoRelatorio.h"

class TPlanilhaXls;

class TExportacaoXls : public TExportacaoRelatorio {
public:
    QString Descricao() const override { return QStringLiteral("Planilha Excel"); }
    QString Extensao() const override { return QStringLiteral("xls"); }
    // Raises EVexaErro before writing anything when the table passes the format's limits.
    QStringList Exportar(const TRelatorioPreparado& r, const QString& arquivo) const override;
    static void Preencher(const TRelatorioPreparado& r, TPlanilhaXls& planilha);
};
