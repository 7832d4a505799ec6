/*
 * Builds the print-status data module with a single list query and exposes it through
 * dmImpressaoStatus until it is destroyed.
 */
#include "model/receiving/TdmImpressaoStatus.h"

#include "foundation/data/TDataModules.h"

TdmImpressaoStatus* dmImpressaoStatus = nullptr;

namespace {
// The result is kept so the Registrar call runs during static initialization; [[maybe_unused]]
// silences the unused-variable warning.
[[maybe_unused]] const bool registrado = TDataModules::Registrar(11, QStringLiteral("dmImpressaoStatus"),
                                                [] { return std::make_unique<TdmImpressaoStatus>(); });
}

TdmImpressaoStatus::TdmImpressaoStatus() : TDataModule(QStringLiteral("dmImpressaoStatus"), QStringLiteral("receiving"))
{
    qryListarStatus = Query(QStringLiteral("qryListarStatus"));
    dmImpressaoStatus = this;
}

TdmImpressaoStatus::~TdmImpressaoStatus()
{
    if (dmImpressaoStatus == this)
        dmImpressaoStatus = nullptr;
}
