/*
 * Builds the dmRotaStatus module with one list query, registers its factory with TDataModules and
 * exposes the instance through dmRotaStatus.
 */
#include "model/shipping/TdmRotaStatus.h"

#include "foundation/data/TDataModules.h"

// Null until a module has been constructed.
TdmRotaStatus* dmRotaStatus = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(30, QStringLiteral("dmRotaStatus"),
                                                [] { return std::make_unique<TdmRotaStatus>(); });
}

TdmRotaStatus::TdmRotaStatus() : TDataModule(QStringLiteral("dmRotaStatus"), QStringLiteral("shipping"))
{
    qryListar = Query(QStringLiteral("qryListar"));
    dmRotaStatus = this;
}

TdmRotaStatus::~TdmRotaStatus()
{
    if (dmRotaStatus == this)
        dmRotaStatus = nullptr;
}
