/*
 * Creates the TdmTransportadoraStatus module through a factory registered with TDataModules, binds
 * qryListar by name and publishes the instance through dmTransportadoraStatus.
 */
#include "model/shipping/TdmTransportadoraStatus.h"

#include "foundation/data/TDataModules.h"

TdmTransportadoraStatus* dmTransportadoraStatus = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(32, QStringLiteral("dmTransportadoraStatus"),
                                                [] { return std::make_unique<TdmTransportadoraStatus>(); });
}

TdmTransportadoraStatus::TdmTransportadoraStatus() : TDataModule(QStringLiteral("dmTransportadoraStatus"), QStringLiteral("shipping"))
{
    qryListar = Query(QStringLiteral("qryListar"));
    dmTransportadoraStatus = this;
}

// Resets the global only if it still refers to this instance.
TdmTransportadoraStatus::~TdmTransportadoraStatus()
{
    if (dmTransportadoraStatus == this)
        dmTransportadoraStatus = nullptr;
}
