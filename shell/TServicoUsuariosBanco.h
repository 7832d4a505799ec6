#pragma once
// The users service of the running program: the users' business class over the database.
#include "shell/TServicoUsuarios.h"

class TServicoUsuariosBanco : public TServicoUsuarios {
public:
    std::shared_ptr<const TUsuarioSessao> PegarUsuario(int codigo) override;
    void ValidarAcesso(const TUsuarioSessao& usuario, int codigoModulo, const QString& senha) override;
    bool SenhaConfere(int codigoUsuario, const QString& senha) override;
    QString SenhaPadrao() override;
    void AlterarSenha(int codigoUsuario, const QString& novaSenha) override;
    DataPacket Pesquisar(const QString& codigo, const QString& nome) override;
    QString ServerBD() override;
};
