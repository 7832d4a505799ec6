#pragma once
// Edit masks as the masked edits and field display formats of the program write them:
// "L.00.00.000;0;_" is the mask proper, then "0"/"1" (whether the stored text keeps the
// literal characters; "1" when absent), then the blank character shown while typing.
//
// Mask proper: "0" "9" "#" digits, "L" "l" letters, "A" "a" letters or digits, "C" "c" any
// character (upper case = required, lower case = optional, which makes no difference when
// formatting); ">" upper-cases what follows, "<" lower-cases it, "<>" ends either; "!" only
// affects typing; "\" makes the next character a literal; "_" is a literal blank; anything
// else (".", "-", "/", ":", "(" ...) is a literal.
#include <QString>

class TMascaraEdicao {
public:
    // Lays a stored text over the mask: each placeholder takes the text's next character and
    // literals are inserted. When literals are stored with the text ("1"), a literal in the
    // text at a literal's place is taken over instead of repeated. Placeholders left over when
    // the text runs out show blanks; text left over is dropped.
    static QString Formatar(const QString& mascara, const QString& texto);
};
