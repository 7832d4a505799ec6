/*
 * Builds the stock-reservation data module, whose eight queries delete or insert volumes, delete
 * an exit, move a volume to dispatch, validate and insert a batch reservation, and move by
 * picking; the instance publishes itself through dmEstoqueReserva.
 */
#include "model/receiving/TdmEstoqueReserva.h"

#include "foundation/data/TDataModules.h"

TdmEstoqueReserva* dmEstoqueReserva = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(48, QStringLiteral("dmEstoqueReserva"),
                                                [] { return std::make_unique<TdmEstoqueReserva>(); });
}

TdmEstoqueReserva::TdmEstoqueReserva() : TDataModule(QStringLiteral("dmEstoqueReserva"), QStringLiteral("receiving"))
{
    qryExcluirVolume = Query(QStringLiteral("qryExcluirVolume"));
    qryExcluirSaida = Query(QStringLiteral("qryExcluirSaida"));
    qryInserirVolume = Query(QStringLiteral("qryInserirVolume"));
    qryInserirVolumeConferido = Query(QStringLiteral("qryInserirVolumeConferido"));
    qryMoverVolumeParaExpedicao = Query(QStringLiteral("qryMoverVolumeParaExpedicao"));
    qryValidarReservaLote = Query(QStringLiteral("qryValidarReservaLote"));
    qryInserirReservaLote = Query(QStringLiteral("qryInserirReservaLote"));
    qryMoveByPicking = Query(QStringLiteral("qryMoveByPicking"));
    dmEstoqueReserva = this;
}

// Also reached through TDataModule's virtual destructor; clears dmEstoqueReserva only when it
// still names this instance, so a newer module stays published.
TdmEstoqueReserva::~TdmEstoqueReserva()
{
    if (dmEstoqueReserva == this)
        dmEstoqueReserva = nullptr;
}
