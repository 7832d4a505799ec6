/*
 * Declares the stock-reservation data module as eight public query pointers, plus the global
 * dmEstoqueReserva.
 */
#pragma once
// Data module of the stock reservations (TEstoqueReserva).
#include "foundation/data/TDataModule.h"

class TdmEstoqueReserva : public TDataModule {
public:
    TdmEstoqueReserva();
    ~TdmEstoqueReserva() override;

    TQuery* qryExcluirVolume;
    TQuery* qryExcluirSaida;
    TQuery* qryInserirVolume;
    TQuery* qryInserirVolumeConferido;
    TQuery* qryMoverVolumeParaExpedicao;
    TQuery* qryValidarReservaLote;
    TQuery* qryInserirReservaLote;
    TQuery* qryMoveByPicking;
};

// Null until a module is constructed and again after it is destroyed.
extern TdmEstoqueReserva* dmEstoqueReserva;
