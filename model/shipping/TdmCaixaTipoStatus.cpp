/*
 * Builds the dmCaixaTipoStatus data module around one list query, registers its factory at static
 * initialization and exposes the instance through dmCaixaTipoStatus.
 */
#include "model/shipping/TdmCaixaTipoStatus.h"

#include "foundation/data/TDataModules.h"

TdmCaixaTipoStatus* dmCaixaTipoStatus = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(34, QStringLiteral("dmCaixaTipoStatus"),
                                                [] { return std::make_unique<TdmCaixaTipoStatus>(); });
}

TdmCaixaTipoStatus::TdmCaixaTipoStatus() : TDataModule(QStringLiteral("dmCaixaTipoStatus"), QStringLiteral("shipping"))
{
    qryListar = Query(QStringLiteral("qryListar"));
    dmCaixaTipoStatus = this;
}

TdmCaixaTipoStatus::~TdmCaixaTipoStatus()
{
    // This check keeps a newer instance published when an older one is destroyed.
    if (dmCaixaTipoStatus == this)
        dmCaixaTipoStatus = nullptr;
}
