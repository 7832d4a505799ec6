/*
 * Builds the product-control data module with its list query and the single-control fetch, and
 * publishes it through dmProdutoControle.
 */
#include "model/receiving/TdmProdutoControle.h"

#include "foundation/data/TDataModules.h"

TdmProdutoControle* dmProdutoControle = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(14, QStringLiteral("dmProdutoControle"),
                                                [] { return std::make_unique<TdmProdutoControle>(); });
}

TdmProdutoControle::TdmProdutoControle() : TDataModule(QStringLiteral("dmProdutoControle"), QStringLiteral("receiving"))
{
    qryListar = Query(QStringLiteral("qryListar"));
    QryPegarProdutoControle = Query(QStringLiteral("QryPegarProdutoControle"));
    dmProdutoControle = this;
}

TdmProdutoControle::~TdmProdutoControle()
{
    // Compared first, so destroying an instance that was never the published one leaves
    // dmProdutoControle untouched.
    if (dmProdutoControle == this)
        dmProdutoControle = nullptr;
}
