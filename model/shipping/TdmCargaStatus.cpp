/*
 * Builds the load status data module with one list query, registers its factory and keeps
 * dmCargaStatus aimed at the live instance.
 */
#include "model/shipping/TdmCargaStatus.h"

#include "foundation/data/TDataModules.h"

TdmCargaStatus* dmCargaStatus = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(56, QStringLiteral("dmCargaStatus"),
                                                [] { return std::make_unique<TdmCargaStatus>(); });
}

TdmCargaStatus::TdmCargaStatus() : TDataModule(QStringLiteral("dmCargaStatus"), QStringLiteral("shipping"))
{
    qryListar = Query(QStringLiteral("qryListar"));
    dmCargaStatus = this;
}

TdmCargaStatus::~TdmCargaStatus()
{
    // Guarded so that destroying a stale instance cannot null a newer one.
    if (dmCargaStatus == this)
        dmCargaStatus = nullptr;
}
