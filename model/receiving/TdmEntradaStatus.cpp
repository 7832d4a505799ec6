/*
 * Builds the invoice-status data module, fetches its one list query by name and publishes itself
 * through dmEntradaStatus.
 */
#include "model/receiving/TdmEntradaStatus.h"

#include "foundation/data/TDataModules.h"

TdmEntradaStatus* dmEntradaStatus = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(2, QStringLiteral("dmEntradaStatus"),
                                                [] { return std::make_unique<TdmEntradaStatus>(); });
}

TdmEntradaStatus::TdmEntradaStatus() : TDataModule(QStringLiteral("dmEntradaStatus"), QStringLiteral("receiving"))
{
    qryListarStatus = Query(QStringLiteral("qryListarStatus"));
    dmEntradaStatus = this;
}

TdmEntradaStatus::~TdmEntradaStatus()
{
    // Cleared only if it still points here, so destroying a stale instance never unpublishes a
    // newer one.
    if (dmEntradaStatus == this)
        dmEntradaStatus = nullptr;
}
