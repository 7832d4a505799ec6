/*
 * Builds the stock-area-type data module with a single list query and publishes it through
 * dmEstoqueTipo.
 */
#include "model/receiving/TdmEstoqueTipo.h"

#include "foundation/data/TDataModules.h"

TdmEstoqueTipo* dmEstoqueTipo = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(50, QStringLiteral("dmEstoqueTipo"),
                                                [] { return std::make_unique<TdmEstoqueTipo>(); });
}

// Passes TDataModule the same name it registers under, with the second string every module in this
// folder passes.
TdmEstoqueTipo::TdmEstoqueTipo() : TDataModule(QStringLiteral("dmEstoqueTipo"), QStringLiteral("receiving"))
{
    qryListarTipos = Query(QStringLiteral("qryListarTipos"));
    dmEstoqueTipo = this;
}

TdmEstoqueTipo::~TdmEstoqueTipo()
{
    if (dmEstoqueTipo == this)
        dmEstoqueTipo = nullptr;
}
