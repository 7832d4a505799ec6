/*
 * Unpacks a $00BBGGRR value: the low byte is red, the next is green, the third is blue, and the
 * top byte is ignored.
 */
#include "shell/uCores.h"

QColor CorBGR(quint32 valor)
{
    return QColor(static_cast<int>(valor & 0xFF), static_cast<int>((valor >> 8) & 0xFF),
                  static_cast<int>((valor >> 16) & 0xFF));
}
