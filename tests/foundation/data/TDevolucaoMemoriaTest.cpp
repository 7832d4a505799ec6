// Freed memory goes back to the system once large packets or tables were freed and no fetch has
// run for a moment; small ones never ask for it, and nothing goes back while a fetch runs.
// The giving back itself is counted here (the default is the allocator's trim).
#include "foundation/data/DataPacket.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/data/TDevolucaoMemoria.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

class TDevolucaoMemoriaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDevolucaoMemoria::DefinirDevolucao([this] { ++Devolucoes; });
    }
    void TearDown() override { TDevolucaoMemoria::DefinirDevolucao({}); }

    // Runs the event loop for so long, or until the memory went back when ate is set.
    void Esperar(int ms, bool ateDevolver = false)
    {
        QElapsedTimer relogio;
        relogio.start();
        while (!relogio.hasExpired(ms) && !(ateDevolver && Devolucoes > 0))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    int Devolucoes = 0;
};

// A packet of one whole-number column of so many rows (8 bytes a row).
DataPacket Pacote(int linhas)
{
    DataPacket::Construtor b({{"cd", TTipoCampo::ftLargeint}});
    b.Reservar(linhas);
    for (int i = 0; i < linhas; ++i)
        b.Adicionar(0, i);
    return b.Concluir();
}

constexpr int Grande = static_cast<int>(TDevolucaoMemoria::Limiar / 8) + 1000;
constexpr int Pequeno = static_cast<int>(TDevolucaoMemoria::Limiar / 8 / 20);

} // namespace

TEST_F(TDevolucaoMemoriaTest, ALargePacketsMemoryGoesBackOnceNoFetchRunsAndASmallOnesNever)
{
    const struct {
        const char* Nome;
        std::function<void()> Liberar; // frees what the case frees
        bool Devolve;
    } casos[] = {
        {"pacote pequeno", [] { Pacote(Pequeno); }, false},
        {"pacote grande", [] { Pacote(Grande); }, true},
        {"pacote grande e suas cópias", [] {
             const DataPacket p = Pacote(Grande);
             const DataPacket copia = p;
             const DataPacket declarado = p.ComCamposDeclarados({{"CD", TTipoCampo::ftLargeint}});
         }, true},
        {"pacotes pequenos que somam muito", [] {
             for (int i = 0; i < 25; ++i)
                 Pacote(Pequeno);
         }, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Nome);
        Devolucoes = 0;
        c.Liberar();
        EXPECT_EQ(Devolucoes, 0); // never at once: the next fetch may come right after
        Esperar(TDevolucaoMemoria::EsperaMs + 1500, c.Devolve);
        if (c.Devolve) {
            Esperar(30000, true); // a loaded machine may run the timer late
            EXPECT_EQ(Devolucoes, 1);
            EXPECT_EQ(TDevolucaoMemoria::Pendente(), 0);
        } else {
            EXPECT_EQ(Devolucoes, 0);
        }
        // what a small case left counts toward the next
    }
}

// A window's table holds its own copy of the rows: closing the window frees a large table
// after its packet went long ago.
TEST_F(TDevolucaoMemoriaTest, ALargeTableGoesBackWhenItsWindowCloses)
{
    auto tabela = std::make_unique<TClientDataSet>();
    tabela->Data(Pacote(Grande));
    Esperar(30000, true); // the packet's memory
    ASSERT_EQ(Devolucoes, 1);
    Devolucoes = 0;
    Esperar(TDevolucaoMemoria::EsperaMs + 1500);
    EXPECT_EQ(Devolucoes, 0);
    tabela.reset();
    Esperar(30000, true);
    EXPECT_EQ(Devolucoes, 1);
}

TEST_F(TDevolucaoMemoriaTest, NothingGoesBackWhileAFetchRunsNorRightAfterIt)
{
    std::optional<TDevolucaoMemoria::TLeitura> leitura;
    leitura.emplace();
    Pacote(Grande);
    Esperar(TDevolucaoMemoria::EsperaMs * 2);
    EXPECT_EQ(Devolucoes, 0);
    leitura.reset(); // the fetch ends: the wait starts again from here
    Esperar(TDevolucaoMemoria::EsperaMs / 2);
    EXPECT_EQ(Devolucoes, 0);
    Esperar(30000, true);
    EXPECT_EQ(Devolucoes, 1);
}
