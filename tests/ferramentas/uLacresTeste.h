#pragma once
// The seal rows VincularLacres takes: one row per number ("nrLacre"), none marked in error
// ("Erro" 0). Shared by the volume tests and the workstation tools.
#include "foundation/data/TClientDataSet.h"

#include <QStringList>

inline void PreencherLacres(TClientDataSet& pLacres, const QStringList& pNumeros)
{
    pLacres.FieldDefs = {TCampoDef{QStringLiteral("nrLacre"), TTipoCampo::ftString, 50},
                         TCampoDef{QStringLiteral("Erro"), TTipoCampo::ftInteger}};
    pLacres.CreateDataSet();
    for (const QString& n : pNumeros) {
        pLacres.Append();
        pLacres.FieldByName(QStringLiteral("nrLacre")).SetAsString(n);
        pLacres.FieldByName(QStringLiteral("Erro")).SetAsInteger(0);
        pLacres.Post();
    }
}
