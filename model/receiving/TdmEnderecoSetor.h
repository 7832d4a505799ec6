#pragma once
// Data module of the storage sectors (TEnderecoSetor).
#include "foundation/data/TDataModule.h"

class TdmEnderecoSetor : public TDataModule {
public:
    TdmEnderecoSetor();
    ~TdmEnderecoSetor() override;

    TQuery* qryPesquisar;
    TQuery* QryPesquisar2;
};

extern TdmEnderecoSetor* dmEnderecoSetor;
