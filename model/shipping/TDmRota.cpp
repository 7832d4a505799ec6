/*
 * Route data module. A factory registered with TDataModules builds it, the constructor looks up
 * its named queries and publishes the instance in the global DmRota, and the destructor clears
 * that global.
 */
#include "model/shipping/TDmRota.h"

#include "foundation/data/TDataModules.h"

TDmRota* DmRota = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(29, QStringLiteral("DmRota"),
                                                [] { return std::make_unique<TDmRota>(); });
}

TDmRota::TDmRota() : TDataModule(QStringLiteral("DmRota"), QStringLiteral("shipping"))
{
    qryPesquisar = Query(QStringLiteral("qryPesquisar"));
    qryPegar = Query(QStringLiteral("qryPegar"));
    qrySalvar = Query(QStringLiteral("qrySalvar"));
    qryExcluir = Query(QStringLiteral("qryExcluir"));
    qryListarClientes = Query(QStringLiteral("qryListarClientes"));
    qryLimparClientes = Query(QStringLiteral("qryLimparClientes"));
    qrySalvarCliente = Query(QStringLiteral("qrySalvarCliente"));
    qryVinculos = Query(QStringLiteral("qryVinculos"));
    qryGetNome = Query(QStringLiteral("qryGetNome"));
    DmRota = this;
}

TDmRota::~TDmRota()
{
    // The global is cleared only while it still points here, so destroying an older instance never
    // drops a newer one.
    if (DmRota == this)
        DmRota = nullptr;
}
