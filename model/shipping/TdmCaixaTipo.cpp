/*
 * Builds the dmCaixaTipo data module from five queries bound by name, registers its factory with
 * TDataModules and publishes the instance as dmCaixaTipo.
 */
#include "model/shipping/TdmCaixaTipo.h"

#include "foundation/data/TDataModules.h"

TdmCaixaTipo* dmCaixaTipo = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(33, QStringLiteral("dmCaixaTipo"),
                                                [] { return std::make_unique<TdmCaixaTipo>(); });
}

TdmCaixaTipo::TdmCaixaTipo() : TDataModule(QStringLiteral("dmCaixaTipo"), QStringLiteral("shipping"))
{
    qryPesquisar = Query(QStringLiteral("qryPesquisar"));
    qryPegar = Query(QStringLiteral("qryPegar"));
    qrySalvar = Query(QStringLiteral("qrySalvar"));
    qryExcluir = Query(QStringLiteral("qryExcluir"));
    qryVinculos = Query(QStringLiteral("qryVinculos"));
    // Assigned after every query is bound, so a failing lookup leaves the global unchanged.
    dmCaixaTipo = this;
}

TdmCaixaTipo::~TdmCaixaTipo()
{
    if (dmCaixaTipo == this)
        dmCaixaTipo = nullptr;
}
