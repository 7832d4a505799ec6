/*
 * Builds the manufacturer data module with its search and fetch queries and keeps dmFabricante
 * pointing at the live instance.
 */
#include "model/receiving/TdmFabricante.h"

#include "foundation/data/TDataModules.h"

TdmFabricante* dmFabricante = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(45, QStringLiteral("dmFabricante"),
                                                [] { return std::make_unique<TdmFabricante>(); });
}

TdmFabricante::TdmFabricante() : TDataModule(QStringLiteral("dmFabricante"), QStringLiteral("receiving"))
{
    qryPesquisar = Query(QStringLiteral("qryPesquisar"));
    qryPegar = Query(QStringLiteral("qryPegar"));
    // Assigned only after both lookups, so readers of dmFabricante find both query pointers set.
    dmFabricante = this;
}

TdmFabricante::~TdmFabricante()
{
    if (dmFabricante == this)
        dmFabricante = nullptr;
}
