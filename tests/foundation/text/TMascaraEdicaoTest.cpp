/*
 * Checks TMascaraEdicao::Formatar against rows of mask, typed text and expected result. For
 * ">LL<ll<>LL" the text "abCDeF" comes out "ABcdeF": "ab" is upper-cased, "CD" is lower-cased and
 * "eF" stays as typed.
 */
#include "foundation/text/TMascaraEdicao.h"

#include <gtest/gtest.h>

TEST(TMascaraEdicao, LaysTheTextOverTheMask)
{
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"00/00/0000;0;_", "12032024", "12/03/2024"},
        {"00/00/0000;1;_", "12/03/2024", "12/03/2024"}, // literals kept in the text are not repeated
        {"00/00/0000", "12032024", "12/03/2024"},
        {"00.000-000;0;_", "12345", "12.345-   "},      // short text: blanks
        {"000;0;_", "12345", "123"},                    // long text: cut
        {">LL<ll<>LL;0;_", "abCDeF", "ABcdeF"},
        {"\\L00;0;_", "12", "L12"},
        {"(00)_0000;0;_", "119876", "(11) 9876"},
        {"!00.00;0;_", "1234", "12.34"},
    };
    for (const auto& [mascara, texto, esperado] : casos)
        EXPECT_EQ(TMascaraEdicao::Formatar(mascara, texto).toStdString(), esperado) << mascara << " " << texto;
}
