// The central error box and the guarded commands: every error a person is shown, or that a
// self-refreshing screen swallows, is in the log once at ERROR, whether the raising code
// logged it already or not.
#include "foundation/data/EBancoDados.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/startup/TVexaApplication.h"
#include "shell/TGuardaComando.h"
#include "support/TAmbienteTeste.h"

class TGuardaComandoTest : public TAmbienteTeste {
protected:
    int Linhas(const QString& trecho) const { return static_cast<int>(LerLog().count(trecho)); }
};

TEST_F(TGuardaComandoTest, EachErrorShownOrSwallowedIsLoggedOnce)
{
    const struct {
        const char* nome;
        bool caixa; // Executar (error box) or ExecutarRegistrando (log only)
        std::function<void()> falha;
        QString texto;
    } casos[] = {
        {"database error, box", true,
         [] { throw EBancoDados(QStringLiteral("server closed the connection unexpectedly"), QStringLiteral("08006")); },
         QStringLiteral("server closed the connection unexpectedly")},
        {"database error, swallowed", false, [] { throw EBancoDados(QStringLiteral("deadlock detected"), QStringLiteral("40P01")); },
         QStringLiteral("deadlock detected")},
        {"already logged, box", true, [] { LogErrorRaise(QStringLiteral("[TFrmX] Ocorre um erro: x")); },
         QStringLiteral("[TFrmX] Ocorre um erro: x")},
        {"logged with a prefix, raised without", true,
         [] {
             LogError(QStringLiteral("[TRota] Código da Rota não encontrado!"));
             throw EVexaErro(QStringLiteral("Código da Rota não encontrado!"));
         },
         QStringLiteral("Código da Rota não encontrado!")},
        {"plain std exception, box", true, [] { throw std::runtime_error("bad_alloc-ish"); }, QStringLiteral("bad_alloc-ish")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Caixas.clear();
        const int antes = Linhas(QStringLiteral("[ERROR] "));
        const bool ok = c.caixa ? TGuardaComando::Executar(c.falha) : TGuardaComando::ExecutarRegistrando(c.falha);
        EXPECT_FALSE(ok);
        EXPECT_EQ(Linhas(QStringLiteral("[ERROR] ")) - antes, 1) << LerLog().toStdString();
        EXPECT_TRUE(LerLog().contains(c.texto + QStringLiteral("\r\n")));
        ASSERT_EQ(Caixas.size(), c.caixa ? 1 : 0);
        if (c.caixa)
            EXPECT_EQ(Caixas[0].Texto, c.texto);
    }
    // the same failure twice in a row is two failures: two lines
    for (int i = 0; i < 2; ++i)
        TGuardaComando::Executar([] { throw EBancoDados(QStringLiteral("no connection to the server"), QStringLiteral("08003")); });
    EXPECT_EQ(Linhas(QStringLiteral("[ERROR] no connection to the server\r\n")), 2);
}
