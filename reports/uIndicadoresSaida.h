#pragma once
// The figures of the outbound reports, worked out in whole numbers from the sums of a pivot
// cell (sums of whole columns are exact in a double): a floating-point quotient cut to whole
// units can fall one short (57 of 100 would give 56,99 %).
#include "foundation/data/DataPacket.h"

#include <QString>

// Hours, minutes and seconds of a number of seconds, "hh:mm:ss"; hours take as many digits as
// they need (360000 s is "100:00:00").
QString TempoHoras(qint64 segundos);
// Units per hour, cut to a whole number; 0 when no time was taken.
qint64 UnidadesPorHora(qint64 unidades, qint64 segundos);
// `parte` in percent of `todo`, cut (not rounded) to two decimals; 0 when `todo` is not above 0.
double PercentualCortado(qint64 parte, qint64 todo);
// A cell's sum as the whole number it is.
qint64 SomaInteira(double soma);
// The rows with the calculated field Endereco: each row's stored address code nmEndereco
// shown through the picking address mask.
DataPacket ComEnderecoMascarado(const DataPacket& pacote, const QString& mascara);
