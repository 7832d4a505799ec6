#include "model/shipping/TdmCarga.h"

#include "foundation/TDataModules.h"

TdmCarga* dmCarga = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(26, QStringLiteral("dmCarga"),
                                                [] { return std::make_unique<TdmCarga>(); });
}

TdmCarga::TdmCarga() : TDataModule(QStringLiteral("dmCarga"), QStringLiteral("shipping"))
{
    qryPegar = Query(QStringLiteral("qryPegar"));
    qryRelatorioProdutividade = Query(QStringLiteral("qryRelatorioProdutividade"));
    dmCarga = this;
}

TdmCarga::~TdmCarga()
{
    if (dmCarga == this)
        dmCarga = nullptr;
}
