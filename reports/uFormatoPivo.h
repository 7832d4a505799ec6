#pragma once
// Number formats of pivot cells: the display text in the workstation's Brazilian form
// ("#,##0" shows 1.234; "0.00%" shows 95,50% for 95.5 — the value is already a percentage)
// and the same format as a spreadsheet format code.
#include <QString>

QString FormatarValorPivo(double valor, const QString& formato);
// Spreadsheet format code with the same look: literal text (a percent sign included) is
// quoted, so a spreadsheet does not multiply the value by 100. Empty = "General".
QString FormatoPlanilha(const QString& formato);
