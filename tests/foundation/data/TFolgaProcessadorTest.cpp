// Whether a processor is free to read a statement's rows as they arrive: the kernel's processor
// pressure when it keeps one, the load average otherwise; the answer fixed by the tests.
#include "foundation/data/TFolgaProcessador.h"

#include <gtest/gtest.h>

namespace {

TEST(TFolgaProcessadorTest, ThePressureDecidesWhereTheKernelKeepsItAndTheLoadWhereNot)
{
    const QByteArray calma = "some avg10=0.31 avg60=12.59 avg300=17.48 total=22860010301\n"
                             "full avg10=0.00 avg60=0.00 avg300=0.00 total=0\n";
    const QByteArray ocupada = "some avg10=87.02 avg60=40.10 avg300=9.00 total=1\nfull avg10=0.00 avg60=0.00 avg300=0.00 total=0\n";
    const struct {
        const char* Caso;
        QByteArray Pressao;
        double Carga;
        int Processadores;
        bool Livre;
    } casos[] = {
        // the pressure holds even when the load average still remembers a busy minute
        {"pressão baixa, carga alta", calma, 30, 8, true},
        {"pressão alta, carga baixa", ocupada, 0.1, 8, false},
        {"pressão no limite", "some avg10=10.00 avg60=0 avg300=0 total=0\n", 0, 8, false},
        {"pressão logo abaixo", "some avg10=9.99 avg60=0 avg300=0 total=0\n", 99, 8, true},
        // without it (or unreadable), the load against half the processors
        {"sem pressão, carga baixa", "", 3.9, 8, true},
        {"sem pressão, metade ocupada", "", 4.0, 8, false},
        {"pressão ilegível", "some avg10=x avg60=0\n", 12, 8, false},
        {"processadores desconhecidos", "", 0.2, 0, true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TFolgaProcessador::LivreDe(c.Pressao, c.Carga, c.Processadores), c.Livre) << c.Caso;
}

TEST(TFolgaProcessadorTest, AFixedAnswerHoldsUntilReleased)
{
    {
        const TFolgaProcessador::TFixada ocupada(false);
        EXPECT_FALSE(TFolgaProcessador::Livre());
        EXPECT_FALSE(TFolgaProcessador::Livre());
    }
    {
        const TFolgaProcessador::TFixada livre(true);
        EXPECT_TRUE(TFolgaProcessador::Livre());
    }
}

} // namespace
