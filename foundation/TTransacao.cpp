#include "foundation/TTransacao.h"

#include "foundation/TConexao.h"
#include "foundation/TLoggerSingleton.h"
#include "foundation/TdmPrincipal.h"

TTransacao::TTransacao(TConexao* conexao) : FConexao(conexao ? conexao : &dmPrincipal->cntPrincipal)
{
    if (!FConexao->EmTransacao()) {
        FConexao->IniciarTransacao();
        FPropria = true;
    }
}

TTransacao::~TTransacao()
{
    if (FPropria && !FConcluida) {
        try {
            FConexao->Rollback();
        } catch (const std::exception& e) {
            LogError(QStringLiteral("[TTransacao] Falha ao desfazer a transação: ") + QString::fromStdString(e.what()));
        }
    }
}

void TTransacao::Commit()
{
    if (FPropria && !FConcluida) {
        FConcluida = true;
        FConexao->Commit();
    }
}

void TTransacao::Rollback()
{
    if (FPropria && !FConcluida) {
        FConcluida = true;
        FConexao->Rollback();
    }
}
