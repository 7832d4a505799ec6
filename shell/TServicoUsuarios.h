#pragma once
// What the shell asks of the users' business classes: load a user, check a login or a
// password, change a password, search users, describe the database server. Passwords are
// only ever checked, never read back.
#include "foundation/data/DataPacket.h"
#include "shell/TUsuarioSessao.h"

#include <QString>

#include <memory>

class TServicoUsuarios {
public:
    virtual ~TServicoUsuarios() = default;

    // The user of that code, loaded; raises "Usuário não encontrado!" when there is none.
    virtual std::shared_ptr<const TUsuarioSessao> PegarUsuario(int codigo) = 0;
    // The login check: password, inactive status, module grant, in this order; raises the
    // bare message of the first that fails.
    virtual void ValidarAcesso(const TUsuarioSessao& usuario, int codigoModulo, const QString& senha) = 0;
    // Whether the typed text is the user's password.
    virtual bool SenhaConfere(int codigoUsuario, const QString& senha) = 0;
    // The password new users get, which they must change at their first login.
    virtual QString SenhaPadrao() = 0;
    virtual void AlterarSenha(int codigoUsuario, const QString& novaSenha) = 0;
    // cdUsuario, nmUsuario, cdPerfil, nmPerfil, cdUsuarioStatus, nmUsuarioStatus.
    virtual DataPacket Pesquisar(const QString& codigo, const QString& nome) = 0;
    // Server, database and version lines for the login window.
    virtual QString ServerBD() = 0;
};
