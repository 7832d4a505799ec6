/*
 * Creates the volume-status module through a factory registered with TDataModules, binds qryPegar
 * by name and exposes the instance through dmSaidaVolumeStatus; the destructor resets that pointer
 * only when it still refers to this object.
 */
#include "model/shipping/TdmSaidaVolumeStatus.h"

#include "foundation/data/TDataModules.h"

TdmSaidaVolumeStatus* dmSaidaVolumeStatus = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(46, QStringLiteral("dmSaidaVolumeStatus"),
                                                [] { return std::make_unique<TdmSaidaVolumeStatus>(); });
}

TdmSaidaVolumeStatus::TdmSaidaVolumeStatus() : TDataModule(QStringLiteral("dmSaidaVolumeStatus"), QStringLiteral("shipping"))
{
    qryPegar = Query(QStringLiteral("qryPegar"));
    dmSaidaVolumeStatus = this;
}

TdmSaidaVolumeStatus::~TdmSaidaVolumeStatus()
{
    if (dmSaidaVolumeStatus == this)
        dmSaidaVolumeStatus = nullptr;
}
