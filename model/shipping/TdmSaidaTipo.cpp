/*
 * Creates the TdmSaidaTipo module through a factory registered with TDataModules, binds its one
 * query by name and exposes the instance through dmSaidaTipo while it lives.
 */
#include "model/shipping/TdmSaidaTipo.h"

#include "foundation/data/TDataModules.h"

TdmSaidaTipo* dmSaidaTipo = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(37, QStringLiteral("dmSaidaTipo"),
                                                [] { return std::make_unique<TdmSaidaTipo>(); });
}

TdmSaidaTipo::TdmSaidaTipo() : TDataModule(QStringLiteral("dmSaidaTipo"), QStringLiteral("shipping"))
{
    qryListar = Query(QStringLiteral("qryListar"));
    dmSaidaTipo = this;
}

TdmSaidaTipo::~TdmSaidaTipo()
{
    if (dmSaidaTipo == this)
        dmSaidaTipo = nullptr;
}
