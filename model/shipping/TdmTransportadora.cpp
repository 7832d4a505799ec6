/*
 * Creates the TdmTransportadora module through a factory registered with TDataModules, binds its
 * five statements by name and then publishes itself through dmTransportadora.
 */
#include "model/shipping/TdmTransportadora.h"

#include "foundation/data/TDataModules.h"

TdmTransportadora* dmTransportadora = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(31, QStringLiteral("dmTransportadora"),
                                                [] { return std::make_unique<TdmTransportadora>(); });
}

TdmTransportadora::TdmTransportadora() : TDataModule(QStringLiteral("dmTransportadora"), QStringLiteral("shipping"))
{
    qryPesquisar = Query(QStringLiteral("qryPesquisar"));
    qryPegar = Query(QStringLiteral("qryPegar"));
    qrySalvar = Query(QStringLiteral("qrySalvar"));
    qryExcluir = Query(QStringLiteral("qryExcluir"));
    qryVinculos = Query(QStringLiteral("qryVinculos"));
    dmTransportadora = this;
}

// Resets the pointer only when it still refers to this object, so an older instance cannot
// unpublish a newer one.
TdmTransportadora::~TdmTransportadora()
{
    if (dmTransportadora == this)
        dmTransportadora = nullptr;
}
