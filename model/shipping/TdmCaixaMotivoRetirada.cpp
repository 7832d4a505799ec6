/*
 * Builds the withdrawal reason data module with four named queries and keeps the global
 * dmCaixaMotivoRetirada pointing at it while it lives.
 */
#include "model/shipping/TdmCaixaMotivoRetirada.h"

#include "foundation/data/TDataModules.h"

TdmCaixaMotivoRetirada* dmCaixaMotivoRetirada = nullptr;

namespace {
// The bool exists only to run Registrar during static initialization; the factory makes a new
// module per call.
[[maybe_unused]] const bool registrado = TDataModules::Registrar(40, QStringLiteral("dmCaixaMotivoRetirada"),
                                                [] { return std::make_unique<TdmCaixaMotivoRetirada>(); });
}

TdmCaixaMotivoRetirada::TdmCaixaMotivoRetirada() : TDataModule(QStringLiteral("dmCaixaMotivoRetirada"), QStringLiteral("shipping"))
{
    qryPesquisar = Query(QStringLiteral("qryPesquisar"));
    qryPegarPorNome = Query(QStringLiteral("qryPegarPorNome"));
    qrySalvar = Query(QStringLiteral("qrySalvar"));
    qryExcluir = Query(QStringLiteral("qryExcluir"));
    dmCaixaMotivoRetirada = this;
}

TdmCaixaMotivoRetirada::~TdmCaixaMotivoRetirada()
{
    if (dmCaixaMotivoRetirada == this)
        dmCaixaMotivoRetirada = nullptr;
}
