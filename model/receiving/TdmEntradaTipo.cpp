/*
 * Builds the receiving-type data module, fetching its list, fetch, save and delete queries by name
 * and publishing itself through dmEntradaTipo until destroyed.
 */
#include "model/receiving/TdmEntradaTipo.h"

#include "foundation/data/TDataModules.h"

TdmEntradaTipo* dmEntradaTipo = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(3, QStringLiteral("dmEntradaTipo"),
                                                [] { return std::make_unique<TdmEntradaTipo>(); });
}

TdmEntradaTipo::TdmEntradaTipo() : TDataModule(QStringLiteral("dmEntradaTipo"), QStringLiteral("receiving"))
{
    qryListarTipos = Query(QStringLiteral("qryListarTipos"));
    qryPegar = Query(QStringLiteral("qryPegar"));
    qrySalvar = Query(QStringLiteral("qrySalvar"));
    qryExcluir = Query(QStringLiteral("qryExcluir"));
    // Set last, after all four lookups, so if a lookup throws the global is never left naming a
    // half-built module.
    dmEntradaTipo = this;
}

TdmEntradaTipo::~TdmEntradaTipo()
{
    if (dmEntradaTipo == this)
        dmEntradaTipo = nullptr;
}
