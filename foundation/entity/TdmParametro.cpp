/*
 * Registers a factory for the parameter data module with TDataModules during static
 * initialization. The constructor fetches the eight named queries and then sets the global
 * dmParametro, which TParametro reads.
 */
#include "foundation/entity/TdmParametro.h"

#include "foundation/data/TDataModules.h"

TdmParametro* dmParametro = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(5, QStringLiteral("dmParametro"),
                                                [] { return std::make_unique<TdmParametro>(); });
}

TdmParametro::TdmParametro() : TDataModule(QStringLiteral("dmParametro"), QStringLiteral("foundation"))
{
    qryPegarParametro = Query(QStringLiteral("qryPegarParametro"));
    qryAtualizarParametros = Query(QStringLiteral("qryAtualizarParametros"));
    qrySalvar = Query(QStringLiteral("qrySalvar"));
    qryAlterarValidadeMinimaEntrada = Query(QStringLiteral("qryAlterarValidadeMinimaEntrada"));
    qryAlterarValidadeMinimaSaida = Query(QStringLiteral("qryAlterarValidadeMinimaSaida"));
    qryListarDestinatarios = Query(QStringLiteral("qryListarDestinatarios"));
    qryExcluirDestinatarios = Query(QStringLiteral("qryExcluirDestinatarios"));
    qrySalvarDestinatario = Query(QStringLiteral("qrySalvarDestinatario"));
    dmParametro = this;
}

TdmParametro::~TdmParametro()
{
    // Cleared only while it still names this instance, so destroying an older module leaves a
    // newer one published.
    if (dmParametro == this)
        dmParametro = nullptr;
}
