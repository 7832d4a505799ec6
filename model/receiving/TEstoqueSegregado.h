#pragma once
// Segregated (blocked) stock: one balance per batch and segregation reason, which may go
// negative; the write-offs of the legacy segregated stock and the movements into and out of
// segregation, which keep the legacy tables (EstoqueSegregado, EstoqueSegregadoBaixa,
// MovimentacaoEstoque) in step. Legacy reason codes: the reason code when it is at most 1000,
// else the code + 20000.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"

class TEstoqueSegregado : public TPadrao {
public:
    QString NomeClasse() const override { return QStringLiteral("TEstoqueSegregado"); }

    // Adds a signed quantity to the balance of the batch and reason, inside the caller's
    // transaction: a missing row is created whatever the sign; then every row of the batch at
    // 0 (any reason) is deleted. Returns the balance after the change.
    static int Salvar(int pCodigoLote, int pCodigoMotivo, int pQtdLote);

    // cdProduto, nmProduto, cdLote, nmLote, dtFabricacao, dtVencimento, qtLote,
    // cdSegregadoMotivo, nmSegregadoMotivo: product code, manufacturer code and reason code
    // matching their "like" patterns (blank: any), batch number containing pLote.
    static DataPacket ListarEstoque(const QString& pProduto, const QString& pLote, const QString& pFabricante,
                                    const QString& pMotivo);
    // Every segregated batch of the product (the address does not filter): NmLote, CdLote,
    // DtFabricacao, DtVencimento, QtLote, nmSegregadoMotivo, CdSegregadoMotivo.
    static DataPacket GetEstoqueByProdEnd(qint64 pCdProduto, const QString& pNmEndereco);
    // The write-offs of a document, with the reason's and the product's names.
    static DataPacket GetBaixa(const QString& pDocumento);

    // Writes off pQuantidade of the legacy segregated stock of product, batch number and
    // reason, recording the write-off (with the batch's dates, the document and the user) and
    // deleting the stock row that reaches 0; in the caller's transaction or one of its own.
    // An unknown batch, or no stock row for it and the reason, writes nothing and raises; so
    // does a quantity not above 0 (a negative one would add stock). Any failure logs
    // "[TEstoqueSegregado] Erro: " + message and raises "Erro: " + message.
    static bool PostBaixa(int pCodMotivo, qint64 pCodProduto, const QString& pLote, int pQuantidade,
                          const QString& pDocumento, const QString& pUsuario);

    // Moves QtMov of the batch into segregation for the reason (TpMovimentacao 0) from the
    // address CdEndereco (the waiting area when it is "99999999"), or back out of it (any
    // other value), and logs the movement in the legacy table with the user. Runs wholly in
    // the caller's transaction or in one of its own: nothing is applied unless all is. An
    // unknown batch or address raises "Lote ou endereço da movimentação não encontrado!", and a
    // quantity not above 0 (which would move the other way) "Quantidade inválida!...", nothing
    // written.
    static void SalvarMovimentacao(int TpMovimentacao, int CdEndereco, int CdMotivo, int CdLote, int QtMov,
                                   const QString& Usuario);

    // Reason codes of the legacy tables.
    static int MotivoLegado(int pCodigoMotivo) { return pCodigoMotivo <= 1000 ? pCodigoMotivo : pCodigoMotivo + 20000; }
    static int MotivoAtual(int pCodigoLegado) { return pCodigoLegado > 20000 ? pCodigoLegado - 20000 : pCodigoLegado; }
};
