#pragma once
// Display formats of grids and reports, rendered as a Brazilian Windows workstation shows
// them: comma as decimal separator, point as thousands separator, "/" between date parts.
//
// Numeric masks ("#,##0.00", "0.0", "0.00%", "R$ #,##0.00;(#,##0.00);-"):
//   0      a digit, always written          #   a digit, written only when significant
//   .      position of the decimal separator (written as ",")
//   ,      anywhere before the decimal point: group thousands (written as ".")
//   ;      separates the sections for positive; negative; zero values. An empty or missing
//          negative section means the positive one with "-" in front; an empty or missing
//          zero section means the positive one.
//   'x' "x" quoted literal text; any other character ("%", " ", "R$") is literal as well
//          ("%" does not multiply the value).
// The value is taken to 15 significant digits and rounded half away from zero to the number
// of placeholders after the decimal point. Scientific notation masks are not supported.
//
// Date and time masks (case does not matter): d dd ddd dddd ddddd (short date) dddddd (long
// date), m mm mmm mmmm (m/mm right after h/hh mean minutes), yy yyyy, h hh, n nn, s ss, z zzz,
// t (short time) tt (long time), c (short date and long time; time left out at midnight),
// am/pm and a/p (12-hour clock), "/" and ":" separators, quoted literals.
#include "foundation/text/TTipoCampo.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

class TFormatoExibicao {
public:
    static QString FormatFloat(const QString& mascara, double valor);
    static QString FormatDateTime(const QString& mascara, const QDateTime& valor);
    // General form with up to 15 significant digits: "12,5", "0,3", "1E20", "1,5E-7".
    static QString FloatToStr(double valor);
    // Same, with a decimal point and no grouping (for files read by other programs).
    static QString FloatToStrPonto(double valor);
    // FloatToStrPonto's text written at destino (room for MaximoFloatToStr units), without a
    // string of its own (exports write one for every cell); returns how many units it took.
    static constexpr int MaximoFloatToStr = 40;
    static int FloatToStrPonto(double valor, char16_t* destino);

    // Text of a field value as grids show it: NULL is ""; with a format, numbers go through
    // FormatFloat and dates/times through FormatDateTime; without one, integers as plain
    // digits, reals in general form, dates "dd/mm/yyyy", date-times in form "c", times
    // "hh:nn:ss", booleans "True"/"False", texts unchanged.
    static QString Formatar(TTipoCampo tipo, const QVariant& valor, const QString& formato = QString());
};
