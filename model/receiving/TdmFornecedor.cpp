/*
 * Builds the supplier data module with its search and save queries, registers a factory for it and
 * publishes each constructed instance through dmFornecedor.
 */
#include "model/receiving/TdmFornecedor.h"

#include "foundation/data/TDataModules.h"

TdmFornecedor* dmFornecedor = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(10, QStringLiteral("dmFornecedor"),
                                                [] { return std::make_unique<TdmFornecedor>(); });
}

TdmFornecedor::TdmFornecedor() : TDataModule(QStringLiteral("dmFornecedor"), QStringLiteral("receiving"))
{
    qryPesquisar = Query(QStringLiteral("qryPesquisar"));
    qrySalvar = Query(QStringLiteral("qrySalvar"));
    dmFornecedor = this;
}

// Virtual through the base, so deleting through a TDataModule pointer still clears dmFornecedor.
TdmFornecedor::~TdmFornecedor()
{
    if (dmFornecedor == this)
        dmFornecedor = nullptr;
}
