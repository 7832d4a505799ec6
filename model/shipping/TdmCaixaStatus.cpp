/*
 * Builds the box status data module, binds its single list query by name and publishes it as
 * dmCaixaStatus until destroyed.
 */
#include "model/shipping/TdmCaixaStatus.h"

#include "foundation/data/TDataModules.h"

// Null until a module is constructed.
TdmCaixaStatus* dmCaixaStatus = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(43, QStringLiteral("dmCaixaStatus"),
                                                [] { return std::make_unique<TdmCaixaStatus>(); });
}

TdmCaixaStatus::TdmCaixaStatus() : TDataModule(QStringLiteral("dmCaixaStatus"), QStringLiteral("shipping"))
{
    qryListar = Query(QStringLiteral("qryListar"));
    dmCaixaStatus = this;
}

TdmCaixaStatus::~TdmCaixaStatus()
{
    if (dmCaixaStatus == this)
        dmCaixaStatus = nullptr;
}
