/*
 * Wraps a step of the connection's open transaction in a savepoint, using the principal connection
 * when none is given; outside a transaction it does nothing. The destructor rolls back unless
 * Liberar ran, and it logs a failure instead of raising.
 */
#include "foundation/data/TSavepoint.h"

#include "foundation/data/TConexao.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/data/TdmPrincipal.h"

TSavepoint::TSavepoint(TConexao* conexao) : FConexao(conexao ? conexao : &dmPrincipal->cntPrincipal)
{
    if (FConexao->EmTransacao())
        FNome = FConexao->CriarSavepoint();
}

TSavepoint::~TSavepoint()
{
    if (FNome.isEmpty())
        return;
    try {
        FConexao->VoltarSavepoint(FNome);
    } catch (const std::exception& e) {
        LogError(QStringLiteral("[TSavepoint] Falha ao voltar ao ponto de salvamento: ") + QString::fromStdString(e.what()));
    }
}

void TSavepoint::Liberar()
{
    if (FNome.isEmpty())
        return;
    const QString nome = FNome;
    FNome.clear();
    FConexao->LiberarSavepoint(nome);
}
