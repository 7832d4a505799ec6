#pragma once
// Reads an Excel 97-2003 workbook back with an independent reader (Debian's python3-xlrd,
// listed in scripts/deps).
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The first sheet: {"linhas", "colunas", "nome", "celulas": {"r,c": [value, number format,
// fill colour "#rrggbb" or ""]}, "mescladas": [[first row, last row + 1, first column,
// last column + 1], ...]}, blank cells left out.
QJsonObject LerComXlrd(const QString& arquivo);
// One cell of that result (empty when blank).
QJsonArray CelulaXls(const QJsonObject& planilha, int linha, int coluna);
// Runs a python3 script with xlrd at hand on the file; its standard output, parsed as JSON.
QJsonObject ExecutarXlrd(const char* script, const QString& arquivo);
