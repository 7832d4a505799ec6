/*
 * Builds the address data module. Its constructor binds each named query to a member and then
 * publishes the module through dmEndereco. A factory registered during static initialization
 * creates instances.
 */
#include "model/receiving/TdmEndereco.h"

#include "foundation/data/TDataModules.h"

TdmEndereco* dmEndereco = nullptr;

namespace {
// Registrar runs at static initialization with 16, the module name and a factory; the bool exists
// only so that this call happens.
[[maybe_unused]] const bool registrado = TDataModules::Registrar(16, QStringLiteral("dmEndereco"),
                                                [] { return std::make_unique<TdmEndereco>(); });
}

TdmEndereco::TdmEndereco() : TDataModule(QStringLiteral("dmEndereco"), QStringLiteral("receiving"))
{
    qryPesquisar = Query(QStringLiteral("qryPesquisar"));
    qryListarEnderecos = Query(QStringLiteral("qryListarEnderecos"));
    qryListarEnderecamento = Query(QStringLiteral("qryListarEnderecamento"));
    QryPesquisarSetor = Query(QStringLiteral("QryPesquisarSetor"));
    QryListaEnderecoResumida = Query(QStringLiteral("QryListaEnderecoResumida"));
    QryEnderecoOcupacao = Query(QStringLiteral("QryEnderecoOcupacao"));
    QryPegarEndereco = Query(QStringLiteral("QryPegarEndereco"));
    QryPegarEnderecoNome = Query(QStringLiteral("QryPegarEnderecoNome"));
    QryUpdateSetor = Query(QStringLiteral("QryUpdateSetor"));
    QryGetMascara = Query(QStringLiteral("QryGetMascara"));
    QryMapeamentoCd = Query(QStringLiteral("QryMapeamentoCd"));
    qryAnaliseUsoPicking = Query(QStringLiteral("qryAnaliseUsoPicking"));
    // Set last, once every member is bound.
    dmEndereco = this;
}

TdmEndereco::~TdmEndereco()
{
    // Cleared only while it still points here, so destroying an older module leaves a newer one
    // published.
    if (dmEndereco == this)
        dmEndereco = nullptr;
}
