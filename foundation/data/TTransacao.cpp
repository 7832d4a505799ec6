#include "foundation/data/TTransacao.h"

#include "foundation/data/EBancoDados.h"
#include "foundation/data/TConexao.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/data/TdmPrincipal.h"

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
        Rollback();
    } catch (const std::exception& e) {
        LogError(QStringLiteral("[TTransacao] Falha ao desfazer a transação: ") + QString::fromStdString(e.what()));
    }
}

void TTransacao::Commit()
{
    if (FConcluida)
        return;
    // Concluded only once the server has answered: a commit that raised without reaching it
    // leaves the scope to roll back when it is left.
    if (FPropria) {
        FConexao->Commit();
        FConcluida = true;
    } else if (!FSavepoint.isEmpty()) {
        FConexao->LiberarSavepoint(FSavepoint);
        FConcluida = true;
    } else {
        FConcluida = true;
    }
}

void TTransacao::Rollback()
{
    if (FConcluida)
        return;
    FConcluida = true;
    if (FPropria) {
        try {
            FConexao->Rollback();
        } catch (const EBancoDados& e) {
            // the session was dropped: the server rolls the transaction back with it
            LogError(QStringLiteral("[TTransacao] A transação não pôde ser desfeita; a sessão foi encerrada: ")
                     + e.Mensagem());
        }
    } else if (!FSavepoint.isEmpty()) {
        FConexao->VoltarSavepoint(FSavepoint);
        FConexao->LiberarSavepoint(FSavepoint);
    }
}
