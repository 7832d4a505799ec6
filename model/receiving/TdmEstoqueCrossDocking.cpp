/*
 * Builds the cross-docking stock data module with its save and stock-list queries, publishes it
 * through dmEstoqueCrossDocking and registers a factory for it with TDataModules.
 */
#include "model/receiving/TdmEstoqueCrossDocking.h"

#include "foundation/data/TDataModules.h"

TdmEstoqueCrossDocking* dmEstoqueCrossDocking = nullptr;

namespace {
// The lambda returns a fresh module in a unique_ptr, so whoever calls it takes ownership; the
// constructor, not the lambda, sets the global.
[[maybe_unused]] const bool registrado = TDataModules::Registrar(17, QStringLiteral("dmEstoqueCrossDocking"),
                                                [] { return std::make_unique<TdmEstoqueCrossDocking>(); });
}

TdmEstoqueCrossDocking::TdmEstoqueCrossDocking() : TDataModule(QStringLiteral("dmEstoqueCrossDocking"), QStringLiteral("receiving"))
{
    qrySalvar = Query(QStringLiteral("qrySalvar"));
    qryListarEstoque = Query(QStringLiteral("qryListarEstoque"));
    dmEstoqueCrossDocking = this;
}

TdmEstoqueCrossDocking::~TdmEstoqueCrossDocking()
{
    if (dmEstoqueCrossDocking == this)
        dmEstoqueCrossDocking = nullptr;
}
