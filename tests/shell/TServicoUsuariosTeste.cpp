/*
 * Serves the shell's tests a user service held entirely in the Usuarios map, which the constructor
 * seeds with five users. PegarUsuario and Pesquisar build DataPackets from that map. ValidarAcesso
 * and SenhaConfere compare against the passwords stored there. AlterarSenha writes into the map
 * and also records each change in SenhasAlteradas, and Pesquisar counts its calls in Pesquisas.
 * Tests may edit the map directly, and later calls see those edits.
 */
#include "TServicoUsuariosTeste.h"

// Seeds codes 1 to 5. User 2 has status 2 (inactive), user 3 has Modulo2 false, and user 4 has no
// functions and the same password that SenhaPadrao returns. User 5 holds function 77 as well as 11
// and 40.
TServicoUsuariosTeste::TServicoUsuariosTeste()
{
    Usuarios.insert(1, {QStringLiteral("Carlos Supervisor"), QStringLiteral("s3nha!"), 1, true, {11, 40}});
    Usuarios.insert(2, {QStringLiteral("Marta Inativa"), QStringLiteral("marta"), 2, true, {40}});
    Usuarios.insert(3, {QStringLiteral("Jonas Sem Modulo"), QStringLiteral("jonas"), 1, false, {}});
    Usuarios.insert(4, {QStringLiteral("Ana Nova"), QStringLiteral("123"), 1, true, {}});
    Usuarios.insert(5, {QStringLiteral("Paulo Gerente"), QStringLiteral("gerente"), 1, true, {11, 40, 77}});
}

std::shared_ptr<const TUsuarioSessao> TServicoUsuariosTeste::PegarUsuario(int codigo)
{
    // An unknown code throws before anything is built, so a caller only ever gets a session user
    // for a code present in the map.
    if (!Usuarios.contains(codigo))
        throw EVexaErro(QStringLiteral("Usuário não encontrado!"));
    const TUsuarioTeste& u = Usuarios[codigo];
    // Each of the user's function codes becomes one row named from its number, so function 40
    // gives the row (40, "Função 40").
    DataPacket::Construtor c({{QStringLiteral("cdFuncao"), TTipoCampo::ftInteger}, {QStringLiteral("nmFuncao"), TTipoCampo::ftString}});
    for (int f : u.Funcoes)
        c.AdicionarLinha({f, QStringLiteral("Função %1").arg(f)});
    // Every user gets profile 1 "Supervisor". The status name is "Inativo" only for status 2 and
    // "Ativo" for any other value.
    return std::make_shared<TUsuarioSessao>(codigo, u.Nome, u.Status, u.Status == 2 ? QStringLiteral("Inativo") : QStringLiteral("Ativo"),
                                            1, QStringLiteral("Supervisor"), c.Concluir());
}

void TServicoUsuariosTeste::ValidarAcesso(const TUsuarioSessao& usuario, int codigoModulo, const QString& senha)
{
    const TUsuarioTeste& u = Usuarios[usuario.Codigo()];
    // The checks run in a fixed order (password, then status, then module), so a wrong password is
    // reported even for an inactive user.
    if (u.Senha != senha)
        throw EVexaErro(QStringLiteral("Senha inválida!"));
    if (u.Status == 2)
        throw EVexaErro(QStringLiteral("Usuário inativo!\rO usuário informado está com o seu acesso inativado!"));
    // Only module 2 is ever accepted, and then only for users whose Modulo2 flag is set, so user 3
    // is refused here whatever module is asked.
    if (codigoModulo != 2 || !u.Modulo2)
        throw EVexaErro(QStringLiteral("Acesso não permitido!\rO usuário informado não tem permissão para acessar este Módulo."));
}

bool TServicoUsuariosTeste::SenhaConfere(int codigoUsuario, const QString& senha)
{
    // contains is tested first, so an unknown code answers false before the map is read.
    return Usuarios.contains(codigoUsuario) && Usuarios[codigoUsuario].Senha == senha;
}

void TServicoUsuariosTeste::AlterarSenha(int codigoUsuario, const QString& novaSenha)
{
    Usuarios[codigoUsuario].Senha = novaSenha;
    // The change is also appended in call order, so a test can see which passwords were set and
    // for whom.
    SenhasAlteradas.append({codigoUsuario, novaSenha});
}

DataPacket TServicoUsuariosTeste::Pesquisar(const QString& codigo, const QString& nome)
{
    // Every call is counted, including ones that find nothing.
    ++Pesquisas;
    DataPacket::Construtor c({{QStringLiteral("cdUsuario"), TTipoCampo::ftInteger},
                              {QStringLiteral("nmUsuario"), TTipoCampo::ftString},
                              {QStringLiteral("cdPerfil"), TTipoCampo::ftInteger},
                              {QStringLiteral("nmPerfil"), TTipoCampo::ftString},
                              {QStringLiteral("cdUsuarioStatus"), TTipoCampo::ftInteger},
                              {QStringLiteral("nmUsuarioStatus"), TTipoCampo::ftString}});
    // QMap iterates in ascending key order, so rows come out sorted by code. An empty codigo
    // matches every key; otherwise only the key whose decimal text equals it matches. nome matches
    // as a case-insensitive substring, so an empty nome matches all.
    for (auto it = Usuarios.cbegin(); it != Usuarios.cend(); ++it)
        if ((codigo.isEmpty() || QString::number(it.key()) == codigo) && it->Nome.contains(nome, Qt::CaseInsensitive))
            c.AdicionarLinha({it.key(), it->Nome, 1, QStringLiteral("Supervisor"), it->Status,
                              it->Status == 2 ? QStringLiteral("Inativo") : QStringLiteral("Ativo")});
    return c.Concluir();
}

QString TServicoUsuariosTeste::ServerBD()
{
    // Returns fixed text; no connection is involved.
    return QStringLiteral("Servidor: db-armazem / vexa_wms\r\nPostgreSQL 15.5\r\nDebian  64-bit");
}
