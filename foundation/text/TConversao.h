#pragma once
// Reading numbers and dates typed by the user. Dates use the workstation's short date format,
// which for this program is the Brazilian day/month/year with "/" (what the date edits show).
// Every routine raises EConversao on a text outside its format.
#include <QDate>
#include <QString>

class TConversao {
public:
    // A whole number: optional leading blanks, an optional sign and decimal digits, within
    // the range of int. Message: "'<texto>' não é um valor inteiro válido".
    static int TextoParaInteiro(const QString& texto);

    // "d/m/yyyy" with one- or two-digit day and month; a year of one or two digits falls in the
    // 100 years around today (50 back, 49 ahead); without a year, the current one. Blanks around
    // the text and its numbers are ignored. Message: "'<texto>' não é uma data válida".
    static QDate TextoParaData(const QString& texto);

    // A yes/no text, blanks around it and case ignored: "true", "t", "1", "s", "sim", "y",
    // "yes", "v", "verdadeiro" are true; "false", "f", "0", "n", "nao", "não", "no", "falso"
    // are false. Message: "'<texto>' não é um valor lógico válido".
    static bool TextoParaLogico(const QString& texto);
};
