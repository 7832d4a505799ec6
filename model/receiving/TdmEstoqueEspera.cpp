/*
 * Builds the waiting-area stock data module with its save, stock-list and batch-list queries and
 * keeps dmEstoqueEspera pointing at the live instance.
 */
#include "model/receiving/TdmEstoqueEspera.h"

#include "foundation/data/TDataModules.h"

TdmEstoqueEspera* dmEstoqueEspera = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(18, QStringLiteral("dmEstoqueEspera"),
                                                [] { return std::make_unique<TdmEstoqueEspera>(); });
}

TdmEstoqueEspera::TdmEstoqueEspera() : TDataModule(QStringLiteral("dmEstoqueEspera"), QStringLiteral("receiving"))
{
    qrySalvar = Query(QStringLiteral("qrySalvar"));
    qryListarEstoque = Query(QStringLiteral("qryListarEstoque"));
    qryListarLotes = Query(QStringLiteral("qryListarLotes"));
    dmEstoqueEspera = this;
}

TdmEstoqueEspera::~TdmEstoqueEspera()
{
    // Guarded so that if two instances ever exist, destroying the older one leaves the pointer to
    // the newer one intact.
    if (dmEstoqueEspera == this)
        dmEstoqueEspera = nullptr;
}
