#pragma once
// Development aids: whether a debugger is attached, and the statement texts that some
// queries save into the working folder for whoever looks into a figure.
#include <QString>

class TQuery;

// Whether a debugger (a tracer) is attached to the process; Linux reports the tracer in
// /proc/self/status.
bool DepuradorPresente();

// Saves the query's SQL lines, as they now stand, to the file of that name in the current
// working folder (each line ended by CR LF, UTF-8), replacing an earlier one. A file that
// cannot be written never stops the caller: the cause goes to the log at WARN, after
// "[" + pClasse + "] ". A statement whose values are bound carries them after its text, when
// given (pValores, as the statement log lists them), on a last line "-- " + pValores.
void GravarSql(const TQuery& pQuery, const QString& pArquivo, const QString& pClasse,
               const QString& pValores = QString());
