/*
 * Reads the folder, computer name and version once, in the constructor. DefinirUsuario replaces
 * the user and emits UsuarioAlterado. Liberar clears the user, the printer and the flag without
 * emitting the signal.
 */
#include "shell/TSessao.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/config/TAmbiente.h"
#include "foundation/text/uFuncoes.h"


TSessao::TSessao(std::shared_ptr<TServicoUsuarios> usuarios, QObject* parent)
    : QObject(parent), FUsuarios(std::move(usuarios)), FPasta(TAmbiente::PastaExecutavel()),
      FNomeComputador(PegarNomeComputador()), FVersao(PegarVersao())
{
}

void TSessao::DefinirUsuario(std::shared_ptr<const TUsuarioSessao> usuario, bool senhaPadrao)
{
    FUsuario = std::move(usuario);
    // Without a user the default-password flag stays false, so a logout never leaves a password
    // change pending.
    FSenhaPadrao = FUsuario && senhaPadrao;
    Q_EMIT UsuarioAlterado();
}

void TSessao::Liberar()
{
    FUsuario.reset();
    FImpressora.reset();
    FSenhaPadrao = false;
}

TServicoUsuarios& TSessao::Usuarios() const
{
    if (!FUsuarios)
        throw EVexaErro(QStringLiteral("Cadastro de usuários indisponível."));
    return *FUsuarios;
}
