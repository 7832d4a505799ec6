/*
 * Gives each shell test a fresh session over the in-memory users and routes modal windows and
 * shutdown requests into the fixture. TearDown undoes these steps in reverse.
 */
#include "TShellTeste.h"

#include "foundation/text/TRelogio.h"
#include "shell/TCatalogoJanelas.h"
#include "shell/TExecucaoModal.h"
#include "support/TTelaTeste.h"

void TShellTeste::SetUp()
{
    TAmbienteTeste::SetUp();
    Sessao = std::make_unique<TSessao>(Usuarios);
    // Each modal window is recorded by class name and then answered by the oldest queued answer.
    // With none queued, the test fails and 2 is returned as the window's result.
    TExecucaoModal::DefinirManipulador([this](QWidget& janela) {
        JanelasModais << QString::fromLatin1(janela.metaObject()->className());
        if (FRespostas.isEmpty()) {
            ADD_FAILURE() << "janela modal sem resposta: " << janela.metaObject()->className();
            return 2;
        }
        auto resposta = FRespostas.takeFirst();
        return resposta(janela);
    });
    TExecucaoModal::DefinirEncerramento([this] { ++PedidosEncerramento; });
}

void TShellTeste::TearDown()
{
    // Windows close while the session still exists. The handlers are then cleared so no later test
    // calls these lambdas, which capture this.
    FecharJanelas();
    Sessao.reset();
    TExecucaoModal::DefinirManipulador({});
    TExecucaoModal::DefinirEncerramento({});
    TAmbienteTeste::TearDown();
}

void TShellTeste::Entrar(TSessao& sessao, int codigo, bool senhaPadrao)
{
    sessao.DefinirUsuario(Usuarios->PegarUsuario(codigo), senhaPadrao);
}

QStringList TShellTeste::TextosCaixas() const
{
    QStringList t;
    for (const TCaixaRegistrada& c : Caixas)
        t << c.Texto;
    return t;
}
