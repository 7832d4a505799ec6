/*
 * Builds the dmCaminhaoStatus module around a single list query and registers a factory that
 * creates a fresh module each time it is called.
 */
#include "model/shipping/TdmCaminhaoStatus.h"

#include "foundation/data/TDataModules.h"

TdmCaminhaoStatus* dmCaminhaoStatus = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(25, QStringLiteral("dmCaminhaoStatus"),
                                                [] { return std::make_unique<TdmCaminhaoStatus>(); });
}

TdmCaminhaoStatus::TdmCaminhaoStatus() : TDataModule(QStringLiteral("dmCaminhaoStatus"), QStringLiteral("shipping"))
{
    qryListar = Query(QStringLiteral("qryListar"));
    // Published only after the query is bound.
    dmCaminhaoStatus = this;
}

TdmCaminhaoStatus::~TdmCaminhaoStatus()
{
    if (dmCaminhaoStatus == this)
        dmCaminhaoStatus = nullptr;
}
