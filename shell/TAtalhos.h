#pragma once
// The toolbar commands a window may support. Each window keeps the set of those it supports;
// the main window enables its toolbar buttons from the set of the active window.
#include <QFlags>

enum TAtalho {
    aNovo = 0x01,
    aSalvar = 0x02,
    aCancelar = 0x04,
    aExcluir = 0x08,
    aPesquisar = 0x10,
    aImprimir = 0x20,
    aExportar = 0x40,
};
Q_DECLARE_FLAGS(TAtalhos, TAtalho)
Q_DECLARE_OPERATORS_FOR_FLAGS(TAtalhos)
