#pragma once
// The program's own names: the title of its windows and documents, and the module name its
// history records and the login show.
#include <QString>

class TPrograma {
public:
    static QString Titulo() { return QStringLiteral("Vexa WMS - Indicadores"); }
    static QString NomeAplicacao() { return QStringLiteral("Indicadores"); }
};
