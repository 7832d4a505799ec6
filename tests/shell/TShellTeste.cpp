#include "TShellTeste.h"

#include "foundation/TRelogio.h"
#include "shell/TCatalogoJanelas.h"
#include "shell/TExecucaoModal.h"
#include "shell/TfrmAguarde.h"

#include <QApplication>
#include <QPointer>

void TShellTeste::SetUp()
{
    TAmbienteTeste::SetUp();
    Sessao = std::make_unique<TSessao>(Usuarios);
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
    while (TfrmAguarde::Pedidos() > 0)
        TfrmAguarde::Fechar();
    QList<QPointer<QWidget>> janelas;
    for (QWidget* w : QApplication::topLevelWidgets())
        janelas << w;
    for (const QPointer<QWidget>& w : janelas)
        delete w.data();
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
