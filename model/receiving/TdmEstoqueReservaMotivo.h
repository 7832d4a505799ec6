#pragma once
// Data module of the reservation reasons (TEstoqueReservaMotivo).
#include "foundation/data/TDataModule.h"

class TdmEstoqueReservaMotivo : public TDataModule {
public:
    TdmEstoqueReservaMotivo();
    ~TdmEstoqueReservaMotivo() override;

    TQuery* qryListar;
};

extern TdmEstoqueReservaMotivo* dmEstoqueReservaMotivo;
