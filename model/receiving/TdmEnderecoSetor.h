#pragma once
// Data module of the storage sectors (TEnderecoSetor).
#include "foundation/TDataModule.h"

class TdmEnderecoSetor : public TDataModule {
public:
    TdmEnderecoSetor();
    ~TdmEnderecoSetor() override;

    TQuery* qryPesquisar;
    TQuery* QryPesquisar2;
};

extern TdmEnderecoSetor* dmEnderecoSetor;
