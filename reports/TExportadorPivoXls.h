#pragma once
// Writes a pivot in its current field layout, every group expanded, to an Excel 97-2003
// workbook: header cells merged over their children, data cells as numbers in their own
// number formats, totals and cell colours as the grid shows them.
#include "reports/TLayoutPivo.h"

class TPlanilhaXls;

class TExportadorPivoXls {
public:
    // Raises EVexaErro when the layout does not fit the format (65,536 rows, 256 columns) or
    // the file cannot be written; nothing is written then. Returns what the workbook could not
    // hold as the grid shows it (TPlanilhaXls::Ressalvas).
    static QStringList Exportar(const TResultadoPivo& resultado, const TOpcoesTotaisPivo& opcoes, const QString& arquivo);
    static void Preencher(const TLayoutPivo& layout, TPlanilhaXls& planilha);
    // The name with its extension replaced by ".xls" ("vendas.txt" -> "vendas.xls").
    static QString NomeArquivo(const QString& escolhido);
};
