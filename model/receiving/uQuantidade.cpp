/*
 * Reduces a variant to a whole int or to none. Integer types are range-checked as 64-bit values
 * without passing through double, while texts and every other type go through double and must be
 * finite, fractionless and within int.
 */
#include "model/receiving/uQuantidade.h"

#include <climits>
#include <cmath>

std::optional<int> QuantidadeInteira(const QVariant& pValor)
{
    if (!pValor.isValid() || pValor.isNull())
        return std::nullopt;
    bool ok = false;
    double numero = 0;
    switch (pValor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: {
        const qlonglong inteiro = pValor.toLongLong(&ok);
        if (!ok || inteiro < INT_MIN || inteiro > INT_MAX)
            return std::nullopt;
        return static_cast<int>(inteiro);
    }
    case QMetaType::QString:
        // Text is trimmed first, so " 12 " gives 12, while "12.5" fails the fraction check below.
        numero = pValor.toString().trimmed().toDouble(&ok);
        break;
    default:
        numero = pValor.toDouble(&ok);
        break;
    }
    if (!ok || !std::isfinite(numero) || std::trunc(numero) != numero || numero < INT_MIN || numero > INT_MAX)
        return std::nullopt;
    return static_cast<int>(numero);
}
