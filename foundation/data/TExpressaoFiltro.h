#pragma once
// The filter expressions of in-memory tables, read once and then tested row by row.
//
//   condition   := term { or term }
//   term        := factor { and factor }
//   factor      := not factor | ( condition ) | comparison
//   comparison  := operand [ op operand | [not] like 'pattern' | is [not] null
//                            | [not] in ( operand {, operand} ) ]
//   op          := = | <> | != | < | <= | > | >=
//   operand     := field | [field with blanks] | 'text' | number | true | false
//
// Keywords and field names ignore case. Texts are quoted with ' ('' inside stands for one
// quote); numbers use a decimal point. A value is converted to the type of the field it is
// compared with: 'dd/mm/yyyy[ hh:nn[:ss]]' or 'yyyy-mm-dd[ hh:nn:ss]' for dates, a number
// for numeric fields (also in quotes), true/false/1/0 for booleans. "like" takes % (any
// run of characters) and _ (one character). A field alone is true when it holds a non-zero
// number or true. Every comparison with NULL (=, <>, <, like, in ...) is false, and "not"
// of such a comparison is true; test for NULL with "is null". A NaN number equals nothing
// (not even NaN, nor the literal 'nan') and is neither smaller nor greater than anything.
// Parentheses and "not" nest at most 200 levels; deeper filters are refused.
// Text equality and "like" are case-sensitive unless the table asks otherwise; text order
// (<, >) ignores case and accents, as sorting does.
#include "foundation/text/TTipoCampo.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class TExpressaoFiltro {
public:
    struct TFonte {
        std::function<int(const QString&)> IndiceCampo; // -1 when the field does not exist
        std::function<TTipoCampo(int)> TipoCampo;
        std::function<QVariant(int linha, int col)> Valor; // typed; a null QVariant for NULL
    };

    // Raises EVexaErro on a syntax error and "Campo 'X' não encontrado." for an unknown field.
    TExpressaoFiltro(const QString& texto, TFonte fonte, bool ignorarCaixa);
    ~TExpressaoFiltro();

    bool Avaliar(int linha) const;

    // Text order shared with sorting: case and accents ignored first, then exact text.
    static int CompararTexto(const QString& a, const QString& b);
    // "like" with % and _.
    static bool Semelhante(const QString& texto, const QString& padrao, bool ignorarCaixa);

private:
    struct TImpl;
    std::unique_ptr<TImpl> d;
};
