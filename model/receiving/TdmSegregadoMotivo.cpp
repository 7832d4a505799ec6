/*
 * Builds the segregation-reason data module: a search, a same-name check, a list of reasons by
 * product, the save and the delete, then publishes it through dmSegregadoMotivo.
 */
#include "model/receiving/TdmSegregadoMotivo.h"

#include "foundation/data/TDataModules.h"

TdmSegregadoMotivo* dmSegregadoMotivo = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(15, QStringLiteral("dmSegregadoMotivo"),
                                                [] { return std::make_unique<TdmSegregadoMotivo>(); });
}

TdmSegregadoMotivo::TdmSegregadoMotivo() : TDataModule(QStringLiteral("dmSegregadoMotivo"), QStringLiteral("receiving"))
{
    qryPesquisar = Query(QStringLiteral("qryPesquisar"));
    qryMesmoNome = Query(QStringLiteral("qryMesmoNome"));
    qryListarMotivoByProd = Query(QStringLiteral("qryListarMotivoByProd"));
    qrySalvar = Query(QStringLiteral("qrySalvar"));
    qryExcluir = Query(QStringLiteral("qryExcluir"));
    dmSegregadoMotivo = this;
}

TdmSegregadoMotivo::~TdmSegregadoMotivo()
{
    // Reset only when this is the published instance, so an older instance's destruction cannot
    // unpublish a newer one.
    if (dmSegregadoMotivo == this)
        dmSegregadoMotivo = nullptr;
}
