/*
 * Creates the order-status data module on demand: a factory registered with TDataModules during
 * static initialisation builds it, the constructor binds qryListar by name and publishes the
 * object through dmSaidaStatus, and the destructor withdraws it.
 */
#include "model/shipping/TdmSaidaStatus.h"

#include "foundation/data/TDataModules.h"

TdmSaidaStatus* dmSaidaStatus = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(47, QStringLiteral("dmSaidaStatus"),
                                                [] { return std::make_unique<TdmSaidaStatus>(); });
}

TdmSaidaStatus::TdmSaidaStatus() : TDataModule(QStringLiteral("dmSaidaStatus"), QStringLiteral("shipping"))
{
    qryListar = Query(QStringLiteral("qryListar"));
    dmSaidaStatus = this;
}

TdmSaidaStatus::~TdmSaidaStatus()
{
    if (dmSaidaStatus == this)
        dmSaidaStatus = nullptr;
}
