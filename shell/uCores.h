#pragma once
// Colours written as the old forms wrote them: $00BBGGRR, blue in the high byte.
#include <QColor>

// $005A1E41 -> #411E5A
QColor CorBGR(quint32 valor);

// The product's frame colour, behind the main window, the login and the about box.
inline QColor CorVexa() { return CorBGR(0x005A1E41); }
