/*
 * Registers a factory for the history data module with TDataModules during static initialization.
 * The constructor fetches the three named queries and publishes the module through dmHistorico,
 * which the destructor clears only while it still points at this instance.
 */
#include "foundation/entity/TdmHistorico.h"

#include "foundation/data/TDataModules.h"

TdmHistorico* dmHistorico = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(4, QStringLiteral("dmHistorico"),
                                                [] { return std::make_unique<TdmHistorico>(); });
}

TdmHistorico::TdmHistorico() : TDataModule(QStringLiteral("dmHistorico"), QStringLiteral("foundation"))
{
    qrySalvar = Query(QStringLiteral("qrySalvar"));
    qryPesquisar = Query(QStringLiteral("qryPesquisar"));
    qryListarFuncoes = Query(QStringLiteral("qryListarFuncoes"));
    dmHistorico = this;
}

TdmHistorico::~TdmHistorico()
{
    if (dmHistorico == this)
        dmHistorico = nullptr;
}
