/*
 * Checks TConversao's parsing of text into integers and into booleans. It also checks that
 * DataPacket::Converter applies the same boolean rules when it fills an ftBoolean field. Valid
 * texts must give the listed values. Invalid texts must throw EConversao from TConversao and
 * EVexaErro from Converter.
 */
#include "foundation/text/TConversao.h"

#include "foundation/data/DataPacket.h"
#include "foundation/text/EConversao.h"

#include <gtest/gtest.h>

TEST(TConversao, TextoParaInteiro)
{
    // A leading blank and an explicit sign are accepted, and leading zeros still read as decimal.
    // 2147483647 is the int maximum, so "2147483648" below must be refused rather than wrap
    // around.
    const std::pair<const char*, int> validos[] = {{"0", 0}, {"007", 7}, {" 42", 42}, {"-15", -15}, {"+3", 3}, {"2147483647", 2147483647}};
    for (const auto& [texto, valor] : validos)
        EXPECT_EQ(TConversao::TextoParaInteiro(texto), valor) << texto;
    // A leading space is accepted but a trailing one ("12 ") is refused.
    const char* invalidos[] = {"", " ", "-", "12 ", "1.5", "2147483648", "12345678901", "a1"};
    for (const char* texto : invalidos)
        EXPECT_THROW(TConversao::TextoParaInteiro(texto), EConversao) << texto;
    try {
        TConversao::TextoParaInteiro("x9");
        ADD_FAILURE() << "aceitou x9";
    } catch (const EConversao& e) {
        // The message quotes the input text exactly as given.
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("'x9' não é um valor inteiro válido"));
    }
}

// A yes/no text given to a boolean field: "f", "N" and "nao" are false (a text used to count
// as true whenever it was not empty); anything else is refused.
TEST(TConversao, TextosLogicosEConversaoDeCampoBooleano)
{
    const std::pair<const char*, bool> validos[] = {
        {"true", true}, {"T", true},   {"1", true},      {" Sim ", true}, {"s", true},    {"yes", true},  {"V", true},
        {"false", false}, {"f", false}, {"F", false},    {"0", false},    {"N", false},   {"nao", false}, {"Não", false},
        {"no", false},  {"FALSO", false}};
    for (const auto& [texto, valor] : validos) {
        EXPECT_EQ(TConversao::TextoParaLogico(QString::fromUtf8(texto)), valor) << texto;
        EXPECT_EQ(DataPacket::Converter(QString::fromUtf8(texto), TTipoCampo::ftBoolean), QVariant(valor)) << texto;
    }
    // "2" is refused as text, while the number 2 converts to true below.
    for (const char* texto : {"talvez", "2", "ok", "nope"}) {
        EXPECT_THROW(TConversao::TextoParaLogico(texto), EConversao) << texto;
        EXPECT_THROW(DataPacket::Converter(QString::fromUtf8(texto), TTipoCampo::ftBoolean), EVexaErro) << texto;
    }
    // numbers and booleans as before; a blank text is false
    EXPECT_EQ(DataPacket::Converter(0, TTipoCampo::ftBoolean), QVariant(false));
    EXPECT_EQ(DataPacket::Converter(2, TTipoCampo::ftBoolean), QVariant(true));
    EXPECT_EQ(DataPacket::Converter(true, TTipoCampo::ftBoolean), QVariant(true));
    // A blank text is false, whereas " Sim " is trimmed and read as true.
    EXPECT_EQ(DataPacket::Converter(QString(" "), TTipoCampo::ftBoolean), QVariant(false));
}
