/*
 * Picks, by printer model, which of the label's three command builders runs; any other model value
 * goes to LogErrorRaise with its number.
 */
#include "foundation/printing/TEtiqueta.h"

std::unique_ptr<QStringList> TEtiqueta::Comandos(TImpressoraModelo pModelo) const
{
    switch (pModelo) {
    case imDataMax:
        return ComandosDataMax();
    case imZebraEPL2:
        return ComandosEPL2();
    case imZebraZPL2:
        return ComandosZPL2();
    }
    LogErrorRaise(QStringLiteral("Modelo de impressora inválido: %1").arg(static_cast<int>(pModelo)));
}
