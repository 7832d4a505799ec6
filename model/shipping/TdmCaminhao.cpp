/*
 * Builds the dmCaminhao data module from five queries bound by name, registers a factory with
 * TDataModules and publishes the instance as dmCaminhao.
 */
#include "model/shipping/TdmCaminhao.h"

#include "foundation/data/TDataModules.h"

TdmCaminhao* dmCaminhao = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(24, QStringLiteral("dmCaminhao"),
                                                [] { return std::make_unique<TdmCaminhao>(); });
}

TdmCaminhao::TdmCaminhao() : TDataModule(QStringLiteral("dmCaminhao"), QStringLiteral("shipping"))
{
    qryPesquisar = Query(QStringLiteral("qryPesquisar"));
    qryPegar = Query(QStringLiteral("qryPegar"));
    // The text given to Query picks the query, so a field can be renamed without changing it.
    qrySalvar = Query(QStringLiteral("qrySalvar"));
    qryExcluir = Query(QStringLiteral("qryExcluir"));
    qryVinculos = Query(QStringLiteral("qryVinculos"));
    dmCaminhao = this;
}

TdmCaminhao::~TdmCaminhao()
{
    if (dmCaminhao == this)
        dmCaminhao = nullptr;
}
