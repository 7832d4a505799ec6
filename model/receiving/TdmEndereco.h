#pragma once
// Data module of the storage addresses (TEndereco): lookups, searches, listings, occupancy and the sector move.
#include "foundation/data/TDataModule.h"

class TdmEndereco : public TDataModule {
public:
    TdmEndereco();
    ~TdmEndereco() override;

    TQuery* qryPesquisar;
    TQuery* qryListarEnderecos;
    TQuery* qryListarEnderecamento;
    TQuery* QryPesquisarSetor;
    TQuery* QryListaEnderecoResumida;
    TQuery* QryEnderecoOcupacao;
    TQuery* QryPegarEndereco;
    TQuery* QryPegarEnderecoNome;
    TQuery* QryUpdateSetor;
    TQuery* QryGetMascara;
    TQuery* QryMapeamentoCd;
    TQuery* qryAnaliseUsoPicking;
};

extern TdmEndereco* dmEndereco;
