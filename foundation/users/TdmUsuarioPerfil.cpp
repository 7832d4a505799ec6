/*
 * Defines the profiles' data module. It is registered with TDataModules at static initialization,
 * binds its queries by name in the constructor and publishes itself in dmUsuarioPerfil, through
 * which TUsuarioPerfil reaches all its queries.
 */
#include "foundation/users/TdmUsuarioPerfil.h"

#include "foundation/data/TDataModules.h"

TdmUsuarioPerfil* dmUsuarioPerfil = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(8, QStringLiteral("dmUsuarioPerfil"),
                                                                 [] { return std::make_unique<TdmUsuarioPerfil>(); });
}

TdmUsuarioPerfil::TdmUsuarioPerfil() : TDataModule(QStringLiteral("dmUsuarioPerfil"), QStringLiteral("foundation"))
{
    qryPesquisar = Query(QStringLiteral("qryPesquisar"));
    qryListarModulos = Query(QStringLiteral("qryListarModulos"));
    qryListarFuncoes = Query(QStringLiteral("qryListarFuncoes"));
    qrySalvar = Query(QStringLiteral("qrySalvar"));
    qryExcluir = Query(QStringLiteral("qryExcluir"));
    qrySalvarModulo = Query(QStringLiteral("qrySalvarModulo"));
    qryExcluirModulos = Query(QStringLiteral("qryExcluirModulos"));
    qrySalvarFuncao = Query(QStringLiteral("qrySalvarFuncao"));
    qryExcluirFuncoes = Query(QStringLiteral("qryExcluirFuncoes"));
    QryPegarModulo = Query(QStringLiteral("QryPegarModulo"));
    QryPegarFuncao = Query(QStringLiteral("QryPegarFuncao"));
    // Published last, once all eleven queries are bound.
    dmUsuarioPerfil = this;
}

TdmUsuarioPerfil::~TdmUsuarioPerfil()
{
    // Only its own publication is cleared, leaving a newer instance in place.
    if (dmUsuarioPerfil == this)
        dmUsuarioPerfil = nullptr;
}
