/*
 * Declares TdmCliente, the five query pointers its constructor fills, and the global dmCliente
 * pointer.
 */
#pragma once
#include "foundation/data/TDataModule.h"

class TdmCliente : public TDataModule {
public:
    TdmCliente();
    ~TdmCliente() override;

    TQuery* qryPesquisar;
    TQuery* qryPegar;
    TQuery* QryPegarNome;
    TQuery* qrySalvar;
    TQuery* qryGetNome;
};

extern TdmCliente* dmCliente;
