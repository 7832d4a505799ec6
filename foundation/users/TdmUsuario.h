#pragma once
// Queries of the users: search, stored password hash, functions, module check, password
// change, maintenance of users and of their extra modules and functions, the grants report,
// the users' picking lists and the database server's description.
#include "foundation/data/TDataModule.h"

class TdmUsuario : public TDataModule {
public:
    TdmUsuario();
    ~TdmUsuario() override;

    TQuery* qryPesquisar;
    TQuery* qryPegarSenha;
    TQuery* qryPegarSenhaPadrao;
    TQuery* qryListarFuncoes;
    TQuery* qryValidarModulo;
    TQuery* qryAlterarSenha;
    TQuery* qrySalvar;
    TQuery* qryExcluir;
    TQuery* qryListarModulosExtras;
    TQuery* qryExcluirModulosExtras;
    TQuery* qrySalvarModuloExtra;
    TQuery* qryListarFuncoesExtras;
    TQuery* qryExcluirFuncoesExtras;
    TQuery* qrySalvarFuncaoExtra;
    TQuery* QryValidarFuncao;
    TQuery* QryRelUsuarioFuncao;
    TQuery* QryVersaoBD;
    TQuery* qryRelatorioCaixasFechadas;
    TQuery* qryRelatorioCaixasFracionadas;

    // The main connection's server and database, as the connection file names them,
    // joined by " / ".
    QString ServerBD() const;
};

extern TdmUsuario* dmUsuario;
