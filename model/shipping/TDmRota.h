/*
 * Holds the route queries as public members of a data module; TRota.cpp reaches them through the
 * global DmRota.
 */
#pragma once
#include "foundation/data/TDataModule.h"

class TDmRota : public TDataModule {
public:
    TDmRota();
    ~TDmRota() override;

    TQuery* qryPesquisar;
    TQuery* qryPegar;
    TQuery* qrySalvar;
    TQuery* qryExcluir;
    TQuery* qryListarClientes;
    TQuery* qryLimparClientes;
    TQuery* qrySalvarCliente;
    TQuery* qryVinculos;
    TQuery* qryGetNome;
};

extern TDmRota* DmRota;
