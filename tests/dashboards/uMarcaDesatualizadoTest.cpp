// What the stale mark of a screen that refreshes by itself says for each kind of failure.
#include "dashboards/uMarcaDesatualizado.h"

#include "foundation/data/EBancoDados.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

TEST(uMarcaDesatualizadoTest, TheMarkTellsTheCause)
{
    // Builds a database error whose second argument is the SQL state under test; the message "x"
    // plays no part in the result.
    const auto banco = [](const char* estado) { return EBancoDados(QStringLiteral("x"), QString::fromLatin1(estado)); };
    const struct {
        const char* caso;
        // Each case's lambda must throw; the cases differ only in how the exception is built and
        // whether it is wrapped.
        std::function<void()> falhar;
        const char* texto;
    } casos[] = {
        {"busy behind another statement", [&] { throw banco("55006"); }, "Conexão ocupada: dados de 12/03/2025 10:00"},
        {"busy, wrapped by a business class",
         [&] {
             try {
                 throw banco("55006");
             } catch (const std::exception& e) {
                 // Rethrows the caught database error inside an EVexaErro, so the cause must still
                 // be found through the wrapper.
                 throw EVexaErro(QStringLiteral("[TSaida] x"), e);
             }
         },
         "Conexão ocupada: dados de 12/03/2025 10:00"},
        {"session dropped", [&] { throw banco("08006"); }, "Sem conexão: dados de 12/03/2025 10:00"},
        {"server shut down", [&] { throw banco("57P01"); }, "Sem conexão: dados de 12/03/2025 10:00"},
        {"no connection, wrapped", [] { throw EVexaErro(QStringLiteral("x"), QString(), QStringLiteral("08001")); },
         "Sem conexão: dados de 12/03/2025 10:00"},
        {"database not accepting sessions", [&] { throw banco("55000"); }, "Sem conexão: dados de 12/03/2025 10:00"},
        {"other exception", [] { throw std::runtime_error("x"); }, "Sem conexão: dados de 12/03/2025 10:00"},
    };
    for (const auto& c : casos) {
        // Labels any failure below with the case name.
        SCOPED_TRACE(c.caso);
        try {
            c.falhar();
            // Reached only if the lambda returned without throwing.
            ADD_FAILURE() << "nothing raised";
        } catch (const std::exception& e) {
            // The cause comes from the caught exception alone; anything unrecognised, like the
            // plain runtime_error, falls to the no-connection text.
            EXPECT_EQ(TextoDesatualizado(CausaDesatualizado(e), QStringLiteral("12/03/2025 10:00")).toStdString(), c.texto);
        }
    }
    // An empty timestamp yields "dados não carregados" instead of a date.
    EXPECT_EQ(TextoDesatualizado(TCausaDesatualizado::Ocupada, QString()), QStringLiteral("Conexão ocupada: dados não carregados"));
    EXPECT_EQ(TextoDesatualizado(TCausaDesatualizado::SemConexao, QString()), QStringLiteral("Sem conexão: dados não carregados"));
}
