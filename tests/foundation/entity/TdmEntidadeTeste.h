#pragma once
// Data module of the test entity. Its statements are written here rather than in the
// program's resources, so nothing of the tests ships with the program.
#include "foundation/data/TDataModule.h"

class TdmEntidadeTeste : public TDataModule {
public:
    TdmEntidadeTeste();
    ~TdmEntidadeTeste() override;

    TQuery* qrySalvar;
    TQuery* qryExcluir;
    TQuery* qryPesquisar;
    TQuery* qryListarPeriodo;

    // The tables the entity writes (run on the test database before the module is used).
    static const char* const Tabelas;
};

extern TdmEntidadeTeste* dmEntidadeTeste;
