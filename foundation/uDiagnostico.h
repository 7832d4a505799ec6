#pragma once
// Diagnostic files: some queries leave their statement (or their rows) in the working folder
// for whoever looks into a figure, a few of them only while a debugger is attached. Such a
// file never stops the operation: a folder that cannot be written costs one WARN line.
#include <QString>

class DataPacket;
class TQuery;

// Whether a debugger (a tracer) is attached to the process.
bool DepuradorPresente();

// Writes pTexto (UTF-8, lines ended by CR LF) to pArquivo in the working folder, replacing it.
// A failure is logged at WARN with the prefix "[pClasse] " and otherwise ignored.
void GravarDiagnostico(const QString& pClasse, const QString& pArquivo, const QString& pTexto);

// The query's statement as the log shows it, followed by its parameter values.
QString TextoDiagnostico(TQuery& pQry);

// The rows of a packet as text: the field names, then one line per row, values separated by
// tabs (NULL as an empty value).
QString TextoDiagnostico(const DataPacket& pDados);
