/*
 * Checks TConversao::TextoParaInteiro. Decimal text with leading zeros, one leading blank or a
 * sign converts up to the int maximum. Anything else raises EConversao, whose message quotes the
 * input.
 */
#include "foundation/TConversao.h"

#include "foundation/EConversao.h"

#include <gtest/gtest.h>

TEST(TConversao, TextoParaInteiro)
{
    const std::pair<const char*, int> validos[] = {{"0", 0}, {"007", 7}, {" 42", 42}, {"-15", -15}, {"+3", 3}, {"2147483647", 2147483647}};
    for (const auto& [texto, valor] : validos)
        EXPECT_EQ(TConversao::TextoParaInteiro(texto), valor) << texto;
    // 2147483648 is one past the int maximum, so overflow raises instead of wrapping.
    const char* invalidos[] = {"", " ", "-", "12 ", "1.5", "2147483648", "12345678901", "a1"};
    for (const char* texto : invalidos)
        EXPECT_THROW(TConversao::TextoParaInteiro(texto), EConversao) << texto;
    try {
        TConversao::TextoParaInteiro("x9");
        ADD_FAILURE() << "aceitou x9";
    } catch (const EConversao& e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("'x9' não é um valor inteiro válido"));
    }
}
