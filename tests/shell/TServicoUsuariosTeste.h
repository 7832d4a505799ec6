#pragma once
// Users for the shell's tests, held in memory: the shell's side of the login and password
// rules is what these tests look at; the users' own rules have their own tests.
#include "foundation/core/EVexaErro.h"
#include "shell/TServicoUsuarios.h"

#include <QMap>

struct TUsuarioTeste {
    QString Nome;
    QString Senha;
    int Status = 1; // 2 inactive
    bool Modulo2 = true;
    QList<int> Funcoes;
};

class TServicoUsuariosTeste : public TServicoUsuarios {
public:
    TServicoUsuariosTeste();

    QMap<int, TUsuarioTeste> Usuarios;
    int Pesquisas = 0;
    QList<QPair<int, QString>> SenhasAlteradas;

    std::shared_ptr<const TUsuarioSessao> PegarUsuario(int codigo) override;
    void ValidarAcesso(const TUsuarioSessao& usuario, int codigoModulo, const QString& senha) override;
    bool SenhaConfere(int codigoUsuario, const QString& senha) override;
    QString SenhaPadrao() override { return QStringLiteral("123"); }
    void AlterarSenha(int codigoUsuario, const QString& novaSenha) override;
    DataPacket Pesquisar(const QString& codigo, const QString& nome) override;
    QString ServerBD() override;
};
