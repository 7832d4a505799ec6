/*
 * Searches, lists, checks, saves and deletes segregation reasons through the shared queries of
 * dmSegregadoMotivo. Salvar runs Validar first, so nothing reaches the database unless the checks
 * pass, and then hands the insert or update to SalvarComHistorico with the audit record. Excluir
 * passes the delete, its audit text and its failure message to ExcluirComHistorico.
 */
#include "model/receiving/TSegregadoMotivo.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/entity/THistorico.h"
#include "foundation/data/TQuery.h"
#include "model/receiving/TdmSegregadoMotivo.h"

#include <stdexcept>

DataPacket TSegregadoMotivo::Pesquisar(const QString& pCodigo, const QString& pNome)
{
    TQuery* q = dmSegregadoMotivo->qryPesquisar;
    q->Close();
    q->ParamByName(QStringLiteral("pCdSegregadoMotivo")).Value = FiltroTexto(pCodigo);
    q->ParamByName(QStringLiteral("pNmSegregadoMotivo")).Value = FiltroTexto(pNome);
    q->Open();
    return q->Data();
}

DataPacket TSegregadoMotivo::ListarMotivoByProd(qint64 pCdProduto)
{
    TQuery* q = dmSegregadoMotivo->qryListarMotivoByProd;
    q->Close();
    q->ParamByName(QStringLiteral("pCdProduto")).Value = pCdProduto;
    q->Open();
    return q->Data();
}

void TSegregadoMotivo::Validar()
{
    if (FCodigo < 0)
        throw EVexaErro(QStringLiteral("Código do Motivo de Segregação inválido!"));
    // The name is trimmed in place before any check, so a name of only spaces fails as blank, and
    // the trimmed text is what is compared and saved.
    FNome = FNome.trimmed();
    if (FNome.isEmpty())
        throw EVexaErro(QStringLiteral("Informe o Nome do Motivo de Segregação!"));
    TQuery* q = dmSegregadoMotivo->qryMesmoNome;
    q->Close();
    q->ParamByName(QStringLiteral("pNmSegregadoMotivo")).Value = FNome;
    // The reason's own code goes with the name, so the duplicate query can tell this reason apart
    // from another one that has the same name.
    q->ParamByName(QStringLiteral("pCdSegregadoMotivo")).Value = FCodigo;
    q->Open();
    // The result is taken while the query is still open, because it is closed before the check
    // raises.
    const bool outro = !q->IsEmpty();
    q->Close();
    if (outro)
        throw EVexaErro(QStringLiteral("Motivo inválido!\rJá existe outro motivo registrado com essa descrição."));
}

void TSegregadoMotivo::Salvar(THistorico& pHistorico)
{
    Validar();
    // The audit text is chosen before the save, while a code of 0 still marks a new reason; the
    // save can replace the code.
    pHistorico.SetObservacao((FCodigo == 0 ? QStringLiteral("Cadastro de Novo Motivo de Segregação: ")
                                           : QStringLiteral("Alteração do Motivo de Segregação: "))
                             + FNome);
    SalvarComHistorico(
        FCodigo, pHistorico,
        [this] {
            TQuery* q = dmSegregadoMotivo->qrySalvar;
            q->ParamByName(QStringLiteral("pCdSegregadoMotivo")).Value = FCodigo;
            q->ParamByName(QStringLiteral("pNmSegregadoMotivo")).Value = FNome;
            return AbrirSalvar(*q, QStringLiteral("cdSegregadoMotivo"));
        },
        TFalhaSalvar::RelancarSemLog);
}

void TSegregadoMotivo::Excluir(int pCodigo, THistorico& pHistorico)
{
    ExcluirComHistorico(
        QStringLiteral("TSegregadoMotivo"), pCodigo, pHistorico, QStringLiteral("Exclusão do Motivo de Segregado"),
        [pCodigo] {
            TQuery* q = dmSegregadoMotivo->qryExcluir;
            q->ParamByName(QStringLiteral("pCdSegregadoMotivo")).Value = pCodigo;
            // A delete that touches no row is turned into an error, so a code that does not exist
            // fails the same way as a delete blocked by links.
            if (q->ExecSQL() == 0)
                throw std::runtime_error("nenhuma linha excluída");
        },
        QStringLiteral("Operação inválida!\rExistem vínculos que impedem a exclusão deste Motivo."), false);
}
