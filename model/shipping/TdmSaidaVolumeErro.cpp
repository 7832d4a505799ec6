/*
 * Creates the volume-error module through a registered factory, binds its two recording statements
 * and two report statements by name, and exposes it through dmSaidaVolumeErro.
 */
#include "model/shipping/TdmSaidaVolumeErro.h"

#include "foundation/data/TDataModules.h"

TdmSaidaVolumeErro* dmSaidaVolumeErro = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(42, QStringLiteral("dmSaidaVolumeErro"),
                                                [] { return std::make_unique<TdmSaidaVolumeErro>(); });
}

TdmSaidaVolumeErro::TdmSaidaVolumeErro() : TDataModule(QStringLiteral("dmSaidaVolumeErro"), QStringLiteral("shipping"))
{
    qryRegistrarErroConferencia = Query(QStringLiteral("qryRegistrarErroConferencia"));
    qryRegistrarErroSeparacao = Query(QStringLiteral("qryRegistrarErroSeparacao"));
    qryRelatorioErrosConferencia = Query(QStringLiteral("qryRelatorioErrosConferencia"));
    qryRelatorioErrosSeparacao = Query(QStringLiteral("qryRelatorioErrosSeparacao"));
    dmSaidaVolumeErro = this;
}

// Clears the global only if it still refers to this instance, which leaves a newer instance
// published.
TdmSaidaVolumeErro::~TdmSaidaVolumeErro()
{
    if (dmSaidaVolumeErro == this)
        dmSaidaVolumeErro = nullptr;
}
