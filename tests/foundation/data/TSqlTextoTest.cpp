/*
 * Checks TSqlTexto::Converter, which rewrites :name markers as numbered $n placeholders and
 * reports the marker names in placeholder order. It also checks SemBrancosFinais, which trims the
 * statement text written to the log.
 */
#include "foundation/data/TSqlTexto.h"

#include <gtest/gtest.h>

struct TCasoConversao {
    const char* sql;
    bool porNome;
    // porNome true gives every occurrence of a name the same number, while false numbers each
    // occurrence separately.
    const char* esperado;
    const char* nomes;
};

TEST(TSqlTexto, MarkersBecomeNumberedPlaceholders)
{
    // In the second case :pIni appears twice but keeps $1. In the third case, which is not by
    // name, it becomes $1 and then $2, and the name is listed twice. Casts (::int), quoted text,
    // line and block comments, and dollar-quoted bodies are left untouched.
    const TCasoConversao casos[] = {
        {"select * from t where a = :pA and b = :pB", true, "select * from t where a = $1 and b = $2", "pA,pB"},
        {"where a >= :pIni and a <= :pFim or x = :pIni", true, "where a >= $1 and a <= $2 or x = $1", "pIni,pFim"},
        {"where a >= :pIni or x = :pIni", false, "where a >= $1 or x = $2", "pIni,pIni"},
        {"select :pA::int, ':pNao', \":pNao\"", true, "select $1::int, ':pNao', \":pNao\"", "pA"},
        {"select 'it''s :x' || :pY -- :pComentario\n, /* :pBloco */ :pZ", true,
         "select 'it''s :x' || $1 -- :pComentario\n, /* :pBloco */ $2", "pY,pZ"},
        {"do $$ begin perform :nada; end $$; select :pA", true, "do $$ begin perform :nada; end $$; select $1", "pA"},
        {"select x::text from t where c = :p1", true, "select x::text from t where c = $1", "p1"},
        {"select now()", true, "select now()", ""},
    };
    for (const TCasoConversao& c : casos) {
        QStringList nomes;
        EXPECT_EQ(TSqlTexto::Converter(QString::fromUtf8(c.sql), c.porNome, &nomes).toStdString(), c.esperado) << c.sql;
        EXPECT_EQ(nomes.join(',').toStdString(), c.nomes) << c.sql;
    }
}

TEST(TSqlTexto, TrailingBlanksAndLineBreaksAreRemovedForTheLog)
{
    // Only the trailing spaces, tabs, CR and LF go. Leading blanks and inner line breaks stay, as
    // the second check shows.
    EXPECT_EQ(TSqlTexto::SemBrancosFinais("select 1 \r\n\n  \t"), "select 1");
    EXPECT_EQ(TSqlTexto::SemBrancosFinais("  select\n 1"), "  select\n 1");
}
