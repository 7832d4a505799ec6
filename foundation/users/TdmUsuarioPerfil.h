#pragma once
// Queries of the user profiles: search, the modules and functions with their grant flag,
// maintenance of the profile and its grants, and module and function names.
#include "foundation/data/TDataModule.h"

class TdmUsuarioPerfil : public TDataModule {
public:
    TdmUsuarioPerfil();
    ~TdmUsuarioPerfil() override;

    TQuery* qryPesquisar;
    TQuery* qryListarModulos;
    TQuery* qryListarFuncoes;
    TQuery* qrySalvar;
    TQuery* qryExcluir;
    TQuery* qrySalvarModulo;
    TQuery* qryExcluirModulos;
    TQuery* qrySalvarFuncao;
    TQuery* qryExcluirFuncoes;
    TQuery* QryPegarModulo;
    TQuery* QryPegarFuncao;
};

extern TdmUsuarioPerfil* dmUsuarioPerfil;
