/*
 * Builds the batch data module: the save, lookups by code and by description, a search, the
 * general stock report and the waiting-area batch lookup, all fetched by name before dmLote is
 * set.
 */
#include "model/receiving/TdmLote.h"

#include "foundation/data/TDataModules.h"

TdmLote* dmLote = nullptr;

namespace {
[[maybe_unused]] const bool registrado =
    TDataModules::Registrar(12, QStringLiteral("dmLote"), [] { return std::make_unique<TdmLote>(); });
}

TdmLote::TdmLote() : TDataModule(QStringLiteral("dmLote"), QStringLiteral("receiving"))
{
    qrySalvar = Query(QStringLiteral("qrySalvar"));
    qryPegarLoteCodigo = Query(QStringLiteral("qryPegarLoteCodigo"));
    qryPegarLoteDescricao = Query(QStringLiteral("qryPegarLoteDescricao"));
    qryPesquisar = Query(QStringLiteral("qryPesquisar"));
    qryRelatorioEstoqueGeral = Query(QStringLiteral("qryRelatorioEstoqueGeral"));
    QryPegarLoteEspera = Query(QStringLiteral("QryPegarLoteEspera"));
    // Published last, once all six query pointers are filled.
    dmLote = this;
}

TdmLote::~TdmLote()
{
    if (dmLote == this)
        dmLote = nullptr;
}
