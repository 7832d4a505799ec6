/*
 * Builds the dmMotoristaStatus module around one list query, registers a factory that makes a new
 * module per call, and publishes the instance globally.
 */
#include "model/shipping/TdmMotoristaStatus.h"

#include "foundation/data/TDataModules.h"

TdmMotoristaStatus* dmMotoristaStatus = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(28, QStringLiteral("dmMotoristaStatus"),
                                                [] { return std::make_unique<TdmMotoristaStatus>(); });
}

TdmMotoristaStatus::TdmMotoristaStatus() : TDataModule(QStringLiteral("dmMotoristaStatus"), QStringLiteral("shipping"))
{
    qryListar = Query(QStringLiteral("qryListar"));
    dmMotoristaStatus = this;
}

TdmMotoristaStatus::~TdmMotoristaStatus()
{
    // Skipped when another instance is already published.
    if (dmMotoristaStatus == this)
        dmMotoristaStatus = nullptr;
}
