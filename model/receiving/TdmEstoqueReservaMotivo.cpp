/*
 * Builds the reservation-reason data module with its one list query and publishes it through
 * dmEstoqueReservaMotivo.
 */
#include "model/receiving/TdmEstoqueReservaMotivo.h"

#include "foundation/data/TDataModules.h"

// Starts null and holds a module only between its constructor and destructor.
TdmEstoqueReservaMotivo* dmEstoqueReservaMotivo = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(49, QStringLiteral("dmEstoqueReservaMotivo"),
                                                [] { return std::make_unique<TdmEstoqueReservaMotivo>(); });
}

TdmEstoqueReservaMotivo::TdmEstoqueReservaMotivo() : TDataModule(QStringLiteral("dmEstoqueReservaMotivo"), QStringLiteral("receiving"))
{
    qryListar = Query(QStringLiteral("qryListar"));
    dmEstoqueReservaMotivo = this;
}

TdmEstoqueReservaMotivo::~TdmEstoqueReservaMotivo()
{
    if (dmEstoqueReservaMotivo == this)
        dmEstoqueReservaMotivo = nullptr;
}
