/*
 * Declares TdmMotorista, the eight query pointers its constructor fills, and the global
 * dmMotorista that refers to the live instance.
 */
#pragma once
#include "foundation/data/TDataModule.h"

class TdmMotorista : public TDataModule {
public:
    TdmMotorista();
    ~TdmMotorista() override;

    TQuery* qryPesquisar;
    TQuery* qryPegar;
    TQuery* qrySalvar;
    TQuery* qryExcluir;
    TQuery* qryVinculos;
    TQuery* qryListarTelefones;
    TQuery* qryExcluirTelefones;
    TQuery* qryInserirTelefone;
};

extern TdmMotorista* dmMotorista;
