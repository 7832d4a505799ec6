/*
 * Checks TSenha: Gerar returns an argon2id-tagged, salted hash that never holds the password, and
 * Conferir accepts only the exact password. Malformed or empty stored values never match.
 * Passwords over TamanhoMaximo are refused with a message instead of being cut, and Iguais
 * compares whole texts.
 */
#include "foundation/core/EVexaErro.h"
#include "foundation/users/TSenha.h"

#include <gtest/gtest.h>

TEST(TSenhaTest, TheHashIsSaltedAndVerifiesOnlyTheExactPassword)
{
    const QString hash = TSenha::Gerar(QStringLiteral("Açúcar9"));
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(hash.contains(QStringLiteral("Açúcar9")));
    EXPECT_NE(hash, TSenha::Gerar(QStringLiteral("Açúcar9"))); // a new salt every time
    EXPECT_TRUE(TSenha::Conferir(QStringLiteral("Açúcar9"), hash));
    // Near misses that differ only in case, a trailing blank, accents, emptiness or a missing last
    // character.
    for (const char* outra : {"açúcar9", "Açúcar9 ", "Acucar9", "", "Açúcar"})
        EXPECT_FALSE(TSenha::Conferir(QString::fromUtf8(outra), hash)) << outra;
}

TEST(TSenhaTest, AMalformedOrEmptyStoredValueNeverMatches)
{
    // what the former scrambled column or a hand-edited row may hold
    for (const char* gravado : {"", "123", "$argon2id$v=19$m=65536,t=2,p=1$xx$yy", "   "})
        EXPECT_FALSE(TSenha::Conferir(QString::fromUtf8(gravado), QString::fromUtf8(gravado))) << gravado;
}

TEST(TSenhaTest, PasswordsAboveTheLimitAreRefusedNotCut)
{
    // Exactly TamanhoMaximo characters is accepted; one more fails in both Conferir and Gerar.
    const QString limite(TSenha::TamanhoMaximo, QLatin1Char('a'));
    const QString hash = TSenha::Gerar(limite);
    EXPECT_TRUE(TSenha::Conferir(limite, hash));
    EXPECT_FALSE(TSenha::Conferir(limite + QLatin1Char('a'), hash));
    try {
        TSenha::Gerar(limite + QLatin1Char('a'));
        FAIL() << "a password above the limit was accepted";
    } catch (const EVexaErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Senha muito longa!\rA senha pode ter no máximo 64 caracteres."));
    }
}

TEST(TSenhaTest, IguaisComparesWholeTexts)
{
    EXPECT_TRUE(TSenha::Iguais(QStringLiteral("123"), QStringLiteral("123")));
    EXPECT_FALSE(TSenha::Iguais(QStringLiteral("123"), QStringLiteral("1234")));
    EXPECT_FALSE(TSenha::Iguais(QStringLiteral("123"), QStringLiteral("124")));
    EXPECT_FALSE(TSenha::Iguais(QStringLiteral("123"), QString()));
}
