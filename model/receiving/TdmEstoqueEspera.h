#pragma once
// Data module of the waiting-area stock (TEstoqueEspera).
#include "foundation/data/TDataModule.h"

class TdmEstoqueEspera : public TDataModule {
public:
    TdmEstoqueEspera();
    ~TdmEstoqueEspera() override;

    TQuery* qrySalvar;
    TQuery* qryListarEstoque;
    TQuery* qryListarLotes;
};

extern TdmEstoqueEspera* dmEstoqueEspera;
