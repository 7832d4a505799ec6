#pragma once
// Development aids: whether a debugger is attached, and the statement texts that some
// queries save into the working folder for whoever looks into a figure.
#include <QString>

class DataPacket;
class TQuery;

// Whether a debugger (a tracer) is attached to the process; Linux reports the tracer in
// /proc/self/status.
bool DepuradorPresente();

// Saves the query's SQL lines, as they now stand, to the file of that name in the current
// working folder (each line ended by CR LF, UTF-8), replacing an earlier one. A file that
// cannot be written never stops the caller: the cause goes to the log at WARN, after
// "[" + pClasse + "] ".
void GravarSql(const TQuery& pQuery, const QString& pArquivo, const QString& pClasse);

// Writes pTexto (UTF-8, lines ended by CR LF) to pArquivo in the working folder, replacing it.
// A failure is logged at WARN with the prefix "[pClasse] " and otherwise ignored.
void GravarDiagnostico(const QString& pClasse, const QString& pArquivo, const QString& pTexto);

// The query's statement as the log shows it, followed by its parameter values.
QString TextoDiagnostico(TQuery& pQry);

// The rows of a packet as text: the field names, then one line per row, values separated by
// tabs (NULL as an empty value).
QString TextoDiagnostico(const DataPacket& pDados);
