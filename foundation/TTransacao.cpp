/*
 * A scope begins and owns a transaction when none is open; inside an open one it takes a savepoint
 * if asked, else only joins.
 */
#include "foundation/TTransacao.h"

#include "foundation/TConexao.h"
#include "foundation/TLoggerSingleton.h"
#include "foundation/TdmPrincipal.h"

TTransacao::TTransacao(TConexao* conexao, TAoJuntar aoJuntar)
    : FConexao(conexao ? conexao : &dmPrincipal->cntPrincipal)
{
    if (!FConexao->EmTransacao()) {
        FConexao->IniciarTransacao();
        FPropria = true;
    } else if (aoJuntar == PontoDeSalvamento) {
        FSavepoint = FConexao->CriarSavepoint();
    }
}

TTransacao::~TTransacao()
{
    if (FConcluida)
        return;
    try {
        // Errors are logged, not thrown, since a throwing destructor during unwinding ends the
        // program.
        Rollback();
    } catch (const std::exception& e) {
        LogError(QStringLiteral("[TTransacao] Falha ao desfazer a transação: ") + QString::fromStdString(e.what()));
    }
}

void TTransacao::Commit()
{
    if (FConcluida)
        return;
    // Marked done first, so a failing commit is not rolled back again by the destructor.
    FConcluida = true;
    if (FPropria)
        FConexao->Commit();
    else if (!FSavepoint.isEmpty())
        FConexao->LiberarSavepoint(FSavepoint);
}

void TTransacao::Rollback()
{
    if (FConcluida)
        return;
    FConcluida = true;
    if (FPropria) {
        FConexao->Rollback();
    } else if (!FSavepoint.isEmpty()) {
        // Undoes the scope's work, then drops the savepoint; the outer transaction goes on.
        FConexao->VoltarSavepoint(FSavepoint);
        FConexao->LiberarSavepoint(FSavepoint);
    }
}
