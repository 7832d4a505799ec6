/*
 * Declares the eight query pointers the constructor fills, and the global pointer that is null
 * before construction and after destruction.
 */
#pragma once
// Data module of the system parameters (TParametro).
#include "foundation/data/TDataModule.h"

class TdmParametro : public TDataModule {
public:
    TdmParametro();
    ~TdmParametro() override;

    TQuery* qryPegarParametro;
    TQuery* qryAtualizarParametros;
    TQuery* qrySalvar;
    TQuery* qryAlterarValidadeMinimaEntrada;
    TQuery* qryAlterarValidadeMinimaSaida;
    TQuery* qryListarDestinatarios;
    TQuery* qryExcluirDestinatarios;
    TQuery* qrySalvarDestinatario;
};

extern TdmParametro* dmParametro;
