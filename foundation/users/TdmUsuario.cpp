/*
 * Defines the users' data module. A factory is registered with TDataModules while this file's
 * statics initialize. The constructor binds each named query and publishes the instance in the
 * global dmUsuario. ServerBD describes the main connection from its connection file.
 */
#include "foundation/users/TdmUsuario.h"

#include "foundation/config/TAmbiente.h"
#include "foundation/data/TDataLink.h"
#include "foundation/data/TDataModules.h"

TdmUsuario* dmUsuario = nullptr;

namespace {
// The flag exists only so that the registration call runs at static initialization.
[[maybe_unused]] const bool registrado =
    TDataModules::Registrar(7, QStringLiteral("dmUsuario"), [] { return std::make_unique<TdmUsuario>(); });
}

TdmUsuario::TdmUsuario() : TDataModule(QStringLiteral("dmUsuario"), QStringLiteral("foundation"))
{
    // Each pointer comes from Query with the member's own name, capital Q included.
    qryPesquisar = Query(QStringLiteral("qryPesquisar"));
    qryPegarSenha = Query(QStringLiteral("qryPegarSenha"));
    qryPegarSenhaPadrao = Query(QStringLiteral("qryPegarSenhaPadrao"));
    qryListarFuncoes = Query(QStringLiteral("qryListarFuncoes"));
    qryValidarModulo = Query(QStringLiteral("qryValidarModulo"));
    qryAlterarSenha = Query(QStringLiteral("qryAlterarSenha"));
    qrySalvar = Query(QStringLiteral("qrySalvar"));
    qryExcluir = Query(QStringLiteral("qryExcluir"));
    qryListarModulosExtras = Query(QStringLiteral("qryListarModulosExtras"));
    qryExcluirModulosExtras = Query(QStringLiteral("qryExcluirModulosExtras"));
    qrySalvarModuloExtra = Query(QStringLiteral("qrySalvarModuloExtra"));
    qryListarFuncoesExtras = Query(QStringLiteral("qryListarFuncoesExtras"));
    qryExcluirFuncoesExtras = Query(QStringLiteral("qryExcluirFuncoesExtras"));
    qrySalvarFuncaoExtra = Query(QStringLiteral("qrySalvarFuncaoExtra"));
    QryValidarFuncao = Query(QStringLiteral("QryValidarFuncao"));
    QryRelUsuarioFuncao = Query(QStringLiteral("QryRelUsuarioFuncao"));
    QryVersaoBD = Query(QStringLiteral("QryVersaoBD"));
    qryRelatorioCaixasFechadas = Query(QStringLiteral("qryRelatorioCaixasFechadas"));
    qryRelatorioCaixasFracionadas = Query(QStringLiteral("qryRelatorioCaixasFracionadas"));
    // The global is set only after every query is bound, so code reaching dmUsuario finds all of
    // them assigned.
    dmUsuario = this;
}

TdmUsuario::~TdmUsuario()
{
    // It is cleared only while it still points here, so destroying an older instance leaves a
    // newer one published.
    if (dmUsuario == this)
        dmUsuario = nullptr;
}

QString TdmUsuario::ServerBD() const
{
    // The file is read from the executable's folder on every call, so the result follows its
    // current contents.
    const TDataLink link = TDataLink::Ler(TAmbiente::PastaExecutavel() + QStringLiteral("cntPrincipal.udl"));
    return link.Propriedade(QStringLiteral("Data Source")) + QStringLiteral(" / ")
           + link.Propriedade(QStringLiteral("Initial Catalog"));
}
