#pragma once
// Fixture of the shell's tests: the scratch environment, in-memory users, a session, and
// the modal dialogs answered by the test in place of a user.
#include "support/TAmbienteTeste.h"

#include "TServicoUsuariosTeste.h"
#include "shell/TSessao.h"

#include <QWidget>

#include <functional>
#include <memory>

class TShellTeste : public TAmbienteTeste {
protected:
    void SetUp() override;
    void TearDown() override;

    // Answers for the next modal windows, in order; each receives the window and returns
    // its result. A modal window with no answer left fails the test and is cancelled.
    void Responder(std::function<int(QWidget&)> resposta) { FRespostas.append(std::move(resposta)); }
    int RespostasPendentes() const { return static_cast<int>(FRespostas.size()); }
    QStringList JanelasModais; // class names, in the order they were shown

    // The session after a login of that user.
    void Entrar(int codigo, bool senhaPadrao = false) { Entrar(*Sessao, codigo, senhaPadrao); }
    void Entrar(TSessao& sessao, int codigo, bool senhaPadrao = false);
    int PedidosEncerramento = 0;

    std::shared_ptr<TServicoUsuariosTeste> Usuarios = std::make_shared<TServicoUsuariosTeste>();
    std::unique_ptr<TSessao> Sessao;
    // Texts of the recorded boxes.
    QStringList TextosCaixas() const;

private:
    QList<std::function<int(QWidget&)>> FRespostas;
};
