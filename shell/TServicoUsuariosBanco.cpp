/*
 * Each method goes straight to a static of TUsuario. PegarUsuario copies the loaded user into an
 * immutable session object, so the TUsuario it loaded can be freed when the method returns.
 */
#include "shell/TServicoUsuariosBanco.h"

#include "foundation/users/TUsuario.h"

std::shared_ptr<const TUsuarioSessao> TServicoUsuariosBanco::PegarUsuario(int codigo)
{
    const std::unique_ptr<TUsuario> u = TUsuario::PegarUsuario(codigo);
    const TUsuarioStatus* status = u->Status();
    const TUsuarioPerfil* perfil = u->Perfil();
    // A user with no status or profile gets code 0 and an empty name for it, so the session object
    // never holds a null.
    return std::make_shared<TUsuarioSessao>(u->Codigo(), u->Nome(), status ? status->Codigo() : 0,
                                            status ? status->Nome() : QString(), perfil ? perfil->Codigo() : 0,
                                            perfil ? perfil->Nome() : QString(), u->Funcoes());
}

void TServicoUsuariosBanco::ValidarAcesso(const TUsuarioSessao& usuario, int codigoModulo, const QString& senha)
{
    // the checks run on the stored user as it is now
    TUsuario::PegarUsuario(usuario.Codigo())->ValidarAcesso(codigoModulo, senha);
}

bool TServicoUsuariosBanco::SenhaConfere(int codigoUsuario, const QString& senha)
{
    return TUsuario::PegarUsuario(codigoUsuario)->ConferirSenha(senha);
}

QString TServicoUsuariosBanco::SenhaPadrao() { return TUsuario::SenhaPadrao(); }

void TServicoUsuariosBanco::AlterarSenha(int codigoUsuario, const QString& novaSenha)
{
    TUsuario::AlterarSenha(codigoUsuario, novaSenha);
}

DataPacket TServicoUsuariosBanco::Pesquisar(const QString& codigo, const QString& nome)
{
    return TUsuario::Pesquisar(codigo, nome);
}

QString TServicoUsuariosBanco::ServerBD() { return TUsuario::ServerBD(); }
