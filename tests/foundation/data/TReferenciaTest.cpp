/*
 * Checks TReferencia, which holds a code and loads its object lazily through a TPegar function.
 * The load happens on the first Objeto() call, is repeated only after the code changes, and never
 * happens for the code that means no reference. Pegar() hands out a loader that records every
 * requested code in pedidos, so each test can count the loads.
 */
#include "foundation/data/TReferencia.h"

#include <QList>

#include <gtest/gtest.h>

namespace {
struct TAlvo {
    int FCodigo;
    int Codigo() const { return FCodigo; }
};
} // namespace

class TReferenciaTest : public ::testing::Test {
protected:
    QList<int> pedidos; // codes the Pegar function was called with
    TReferencia<TAlvo>::TPegar Pegar()
    {
        return [this](int c) {
            pedidos.append(c);
            return std::make_unique<TAlvo>(TAlvo{c});
        };
    }
};

TEST_F(TReferenciaTest, TheObjectIsLoadedOnceOnFirstUseAndAgainOnlyForAnotherCode)
{
    TReferencia<TAlvo> r(Pegar());
    r.SetCodigo(7);
    // Setting the code alone does not call the loader.
    EXPECT_TRUE(pedidos.isEmpty());
    ASSERT_NE(r.Objeto(), nullptr);
    EXPECT_EQ(r.Objeto()->Codigo(), 7);
    // Setting the same code again does not force a reload, which is why pedidos ends up holding
    // only 7.
    r.SetCodigo(7);
    r.Objeto();
    EXPECT_EQ(pedidos, QList<int>({7}));
    r.SetCodigo(8);
    EXPECT_EQ(r.Objeto()->Codigo(), 8);
    EXPECT_EQ(pedidos, QList<int>({7, 8}));
}

TEST_F(TReferenciaTest, SettingNoObjectClearsTheCodeAndTheGetterThenDoesNotQuery)
{
    struct TCaso {
        int semReferencia;
        int codigoNulo; // a code that means "no reference"
        int codigoValido;
    };
    // The first case uses 0 as the empty code. The second uses -1, so there 0 is an ordinary code
    // that must load.
    for (const TCaso c : {TCaso{0, 0, 1}, TCaso{-1, -1, 0}}) {
        SCOPED_TRACE(c.semReferencia);
        pedidos.clear();
        // The second constructor argument is the code that means no reference. While the code
        // equals it, Objeto() returns null without calling the loader.
        TReferencia<TAlvo> r(Pegar(), c.semReferencia);
        EXPECT_EQ(r.Objeto(), nullptr);
        r.SetCodigo(c.codigoValido);
        EXPECT_NE(r.Objeto(), nullptr);
        r.SetObjeto(nullptr);
        EXPECT_EQ(r.Codigo(), c.codigoNulo);
        EXPECT_EQ(r.Objeto(), nullptr);
        EXPECT_EQ(pedidos, QList<int>({c.codigoValido}));
        // Storing an object takes its Codigo() as the new code (42) and does not call the loader.
        r.SetObjeto(std::make_unique<TAlvo>(TAlvo{42}));
        EXPECT_EQ(r.Codigo(), 42);
        EXPECT_EQ(r.Objeto()->Codigo(), 42);
        EXPECT_EQ(pedidos.size(), 1);
    }
}
