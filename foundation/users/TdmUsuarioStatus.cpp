/*
 * Defines the status data module with its single listing query; it is registered with TDataModules
 * and published in dmUsuarioStatus for TUsuarioStatus.
 */
#include "foundation/users/TdmUsuarioStatus.h"

#include "foundation/data/TDataModules.h"

TdmUsuarioStatus* dmUsuarioStatus = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(9, QStringLiteral("dmUsuarioStatus"),
                                                                 [] { return std::make_unique<TdmUsuarioStatus>(); });
}

TdmUsuarioStatus::TdmUsuarioStatus() : TDataModule(QStringLiteral("dmUsuarioStatus"), QStringLiteral("foundation"))
{
    qryListar = Query(QStringLiteral("qryListar"));
    dmUsuarioStatus = this;
}

TdmUsuarioStatus::~TdmUsuarioStatus()
{
    // Reset only when this is the published instance.
    if (dmUsuarioStatus == this)
        dmUsuarioStatus = nullptr;
}
