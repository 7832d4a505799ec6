/*
 * Declares the data module that holds the five queries used for segregation reasons, reached
 * through the global pointer dmSegregadoMotivo.
 */
#pragma once
// Data module of the segregation reasons (TSegregadoMotivo).
#include "foundation/data/TDataModule.h"

class TdmSegregadoMotivo : public TDataModule {
public:
    TdmSegregadoMotivo();
    ~TdmSegregadoMotivo() override;

    TQuery* qryPesquisar;
    TQuery* qryMesmoNome;
    TQuery* qryListarMotivoByProd;
    TQuery* qrySalvar;
    TQuery* qryExcluir;
};

extern TdmSegregadoMotivo* dmSegregadoMotivo;
