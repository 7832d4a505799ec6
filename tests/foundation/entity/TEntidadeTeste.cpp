/*
 * Implements the test entity's validation, save, delete, search and period listing on the queries
 * of dmEntidadeTeste. Transactions, history records and failure handling are left to the shared
 * helpers SalvarComHistorico, ExcluirComHistorico and ValidarPeriodo.
 */
#include "TEntidadeTeste.h"

#include "foundation/entity/THistorico.h"
#include "TdmEntidadeTeste.h"

void TEntidadeTeste::Validar() const
{
    // The name is trimmed, so a name of only spaces is refused as empty; Salvar calls this first,
    // so nothing reaches the database.
    if (FNome.trimmed().isEmpty())
        LogErrorRaise(QStringLiteral("Informe o Nome da Entidade!"));
}

void TEntidadeTeste::Salvar(THistorico& pHistorico, TFalhaSalvar pFalha)
{
    Validar();
    // FCodigo is read before the save: zero means a new record. A new "Primeira" gives "Cadastro
    // de nova Entidade: Primeira".
    pHistorico.SetObservacao((FCodigo == 0 ? QStringLiteral("Cadastro de nova Entidade: ")
                                           : QStringLiteral("Alteração do Cadastro da Entidade: "))
                             + FNome);
    SalvarComHistorico(
        FCodigo, pHistorico,
        [this] {
            TQuery* q = dmEntidadeTeste->qrySalvar;
            q->ParamByName(QStringLiteral("pCdEntidade")).Value = FCodigo;
            q->ParamByName(QStringLiteral("pNmEntidade")).Value = FNome;
            // The value AbrirSalvar reads for the column cdEntidade is what this lambda hands back
            // to SalvarComHistorico.
            return AbrirSalvar(*q, QStringLiteral("cdEntidade"));
        },
        pFalha);
}

void TEntidadeTeste::Excluir(int pCodigo, THistorico& pHistorico)
{
    ExcluirComHistorico(
        QStringLiteral("TEntidadeTeste"), pCodigo, pHistorico, QStringLiteral("Exclusão do Cadastro da Entidade"),
        [pCodigo] {
            TQuery* q = dmEntidadeTeste->qryExcluir;
            q->ParamByName(QStringLiteral("pCdEntidade")).Value = pCodigo;
            q->ExecSQL();
        },
        QStringLiteral("Operação inválida!\rExistem vínculos que impedem a exclusão desta Entidade."));
}

DataPacket TEntidadeTeste::Pesquisar(const QString& pCodigo, const QString& pNome)
{
    TQuery* q = dmEntidadeTeste->qryPesquisar;
    // The query is closed before new values are bound, so Open runs it again with them.
    q->Close();
    q->ParamByName(QStringLiteral("pCdEntidade")).Value = FiltroTexto(pCodigo);
    q->ParamByName(QStringLiteral("pNmEntidade")).Value = FiltroNome(pNome);
    q->Open();
    return q->Data();
}

DataPacket TEntidadeTeste::ListarPeriodo(const QString& pDataInicial, const QString& pDataFinal)
{
    // The period is checked before the query is touched, so bad dates raise without any statement
    // running.
    const TPeriodo periodo = ValidarPeriodo(QStringLiteral("TEntidadeTeste"), pDataInicial, pDataFinal);
    TQuery* q = dmEntidadeTeste->qryListarPeriodo;
    q->Close();
    q->ParamByName(QStringLiteral("pDataInicial")).Value = periodo.InicialSql();
    q->ParamByName(QStringLiteral("pDataFinal")).Value = periodo.FinalSql();
    q->Open();
    return q->Data();
}
