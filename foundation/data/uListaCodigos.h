#pragma once
// Lists of codes typed or passed as text ("1, 4;7"), as the queries receive them: whole
// numbers bound as one array parameter (":pSetores::int[]"), never spliced into the SQL.
#include <QList>
#include <QString>

// The codes of a list separated by commas, semicolons or blanks; an empty text is an empty
// list. Any item that is not a whole number raises EVexaErro(pRotulo + " inválida: \"item\"")
// (e.g. "Lista de setores inválida: \"2)\"") without logging.
QList<int> LerListaCodigos(const QString& pTexto, const QString& pRotulo);

// The array literal of a list of codes ("{1,4,7}"; "{}" when empty), for a parameter cast
// to int[] by its statement.
QString ArrayCodigosSql(const QList<int>& pCodigos);
