/*
 * Reads and changes segregated stock through the data module's prepared queries. Each listing
 * binds its filters, reopens its query and returns the rows. PostBaixa runs one statement that
 * reports whether the batch exists, whether a stock row changed and the quantity left, then
 * deletes a row left at zero before committing. SalvarMovimentacao finds the batch's address,
 * moves the quantity between the waiting area or an address and the segregated balance (through
 * Salvar), and commits it all as one transaction that is retried on deadlock.
 */
#include "model/receiving/TEstoqueSegregado.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/data/TQuery.h"
#include "foundation/data/TTransacao.h"
#include "foundation/data/uImpasse.h"
#include "model/receiving/TEstoqueEspera.h"
#include "model/receiving/TEstoqueProducao.h"
#include "model/receiving/TdmEstoqueSegregado.h"
#include "model/receiving/uEstoque.h"

namespace {
const QString CLASSE = QStringLiteral("TEstoqueSegregado");
// Compared with the NmEndereco the movement query returns, to send the quantity to the
// waiting-area balance instead of an address.
const QString AREA_ESPERA = QStringLiteral("99999999");

// A quantity that moves: above 0 (a negative one would move the other way).
void ValidarQuantidade(int pQuantidade)
{
    // Zero is refused as well, so every accepted movement changes a balance.
    if (pQuantidade <= 0)
        throw EVexaErro(QStringLiteral("Quantidade inválida!\rA quantidade movimentada deve ser maior do que zero."));
}
} // namespace

int TEstoqueSegregado::Salvar(int pCodigoLote, int pCodigoMotivo, int pQtdLote)
{
    return AplicarAlteracaoSaldo(*dmEstoqueSegregado->qrySalvar,
                                 {{"pCdLote", pCodigoLote}, {"pCdSegregadoMotivo", pCodigoMotivo}, {"pQtLote", pQtdLote}});
}

DataPacket TEstoqueSegregado::ListarEstoque(const QString& pProduto, const QString& pLote, const QString& pFabricante,
                                            const QString& pMotivo)
{
    TQuery& q = *dmEstoqueSegregado->qryListarEstoque;
    q.Close();
    q.ParamByName(QStringLiteral("pCdProduto")).Value = FiltroTexto(pProduto);
    q.ParamByName(QStringLiteral("pNmLote")).Value = FiltroNome(pLote);
    q.ParamByName(QStringLiteral("pCdFabricante")).Value = FiltroTexto(pFabricante);
    q.ParamByName(QStringLiteral("pCdSegregadoMotivo")).Value = FiltroTexto(pMotivo);
    return AbrirConsulta(q);
}

DataPacket TEstoqueSegregado::GetEstoqueByProdEnd(qint64 pCdProduto, const QString& pNmEndereco)
{
    Q_UNUSED(pNmEndereco)
    TQuery& q = *dmEstoqueSegregado->QryGetEstoqueByProdEnd;
    q.Close();
    q.ParamByName(QStringLiteral("pCdProduto")).Value = pCdProduto;
    return AbrirConsulta(q);
}

DataPacket TEstoqueSegregado::GetBaixa(const QString& pDocumento)
{
    TQuery& q = *dmEstoqueSegregado->QryGetBaixa;
    q.Close();
    q.ParamByName(QStringLiteral("pDocumento")).Value = pDocumento;
    return AbrirConsulta(q);
}

bool TEstoqueSegregado::PostBaixa(int pCodMotivo, qint64 pCodProduto, const QString& pLote, int pQuantidade,
                                  const QString& pDocumento, const QString& pUsuario)
{
    // The quantity is checked before the transaction opens, so a bad quantity runs no statement.
    try {
        ValidarQuantidade(pQuantidade);
        // Each refusal below is raised before Commit, so the statement's change is not kept.
        TTransacao transacao;
        TQuery& q = *dmEstoqueSegregado->QryPostBaixa;
        q.Close();
        q.ParamByName(QStringLiteral("pCodMotivo")).Value = pCodMotivo;
        q.ParamByName(QStringLiteral("pCodProduto")).Value = pCodProduto;
        q.ParamByName(QStringLiteral("pLote")).Value = pLote;
        q.ParamByName(QStringLiteral("pQuantidade")).Value = pQuantidade;
        q.ParamByName(QStringLiteral("pDocumento")).Value = pDocumento;
        q.ParamByName(QStringLiteral("pUsuario")).Value = pUsuario;
        q.Open();
        // The statement reports counts rather than failing. Lotes is the number of matching
        // batches and Alterados the number of changed stock rows. Quantidade is read only when a
        // row changed. Example: Lotes 1, Alterados 1, Quantidade 0 leads to the cleanup delete
        // below.
        const bool loteExiste = q.FieldByName(QStringLiteral("Lotes")).AsInteger() > 0;
        const bool alterado = q.FieldByName(QStringLiteral("Alterados")).AsInteger() > 0;
        const bool zerado = alterado && q.FieldByName(QStringLiteral("Quantidade")).AsInteger() == 0;
        // Closed before the checks, so the query is ready for the next call even when a check
        // raises.
        q.Close();
        if (!loteExiste)
            throw EVexaErro(QStringLiteral("Lote não encontrado!"));
        if (!alterado)
            throw EVexaErro(QStringLiteral("Não há estoque segregado deste lote para o motivo informado!"));
        // A row that reaches 0 is deleted in the same transaction, so no empty stock row for the
        // batch and reason is left behind.
        if (zerado) {
            TQuery& limpar = *dmEstoqueSegregado->QryPostBaixaLimpar;
            limpar.ParamByName(QStringLiteral("pCodMotivo")).Value = pCodMotivo;
            limpar.ParamByName(QStringLiteral("pCodProduto")).Value = pCodProduto;
            limpar.ParamByName(QStringLiteral("pLote")).Value = pLote;
            limpar.ExecSQL();
        }
        transacao.Commit();
        return true;
    } catch (const std::exception& e) {
        // Every failure, the refusals above included, is logged and raised again as "Erro: " plus
        // its message, with the original exception kept as the cause.
        const QString mensagem = QStringLiteral("Erro: ") + MensagemDe(e);
        Registrar(CLASSE, mensagem, llError);
        throw EVexaErro(mensagem, e);
    }
}

void TEstoqueSegregado::SalvarMovimentacao(int TpMovimentacao, int CdEndereco, int CdMotivo, int CdLote, int QtMov,
                                           const QString& Usuario)
{
    try {
        ValidarQuantidade(QtMov);
        // The whole body is re-run after a deadlock, parameter binding included, and each attempt
        // opens its own transaction scope.
        RepetirSeImpasse([&] {
            TTransacao transacao;
            TQuery& q = *dmEstoqueSegregado->QrySalvarMovimentacao;
            q.Close();
            q.ParamByName(QStringLiteral("pTpMovimentacao")).Value = TpMovimentacao;
            q.ParamByName(QStringLiteral("pCdEndereco")).Value = CdEndereco;
            q.ParamByName(QStringLiteral("pCdLote")).Value = CdLote;
            q.ParamByName(QStringLiteral("pQtMov")).Value = QtMov;
            q.ParamByName(QStringLiteral("pUsuario")).Value = Usuario;
            q.Open();
            // An empty result means the batch or the address is unknown; it is raised before any
            // balance is touched.
            if (q.IsEmpty())
                throw EVexaErro(QStringLiteral("Lote ou endereço da movimentação não encontrado!"));
            const bool espera = q.FieldByName(QStringLiteral("NmEndereco")).AsString() == AREA_ESPERA;
            q.Close();
            // into segregation the address (or the waiting area) gives the quantity; out of it, takes it
            const int entrada = TpMovimentacao == 0 ? -QtMov : QtMov;
            if (espera)
                TEstoqueEspera::Salvar(CdLote, entrada);
            else
                TEstoqueProducao::Salvar(CdEndereco, CdLote, entrada);
            // Its sign is the opposite of the source's change, so the units moved always sum to
            // zero.
            Salvar(CdLote, CdMotivo, -entrada);
            transacao.Commit();
        });
    } catch (const std::exception& e) {
        // Only logged: the same exception is raised again unchanged, unlike PostBaixa, which wraps
        // it.
        Registrar(CLASSE, MensagemDe(e), llError);
        throw;
    }
}
