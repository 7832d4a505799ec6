/*
 * Sends the waiting area's balance change and listing to the shared stock helpers, using this
 * area's own queries. ListarLotes fills and opens its query directly.
 */
#include "model/receiving/TEstoqueEspera.h"

#include "foundation/data/TQuery.h"
#include "model/receiving/TdmEstoqueEspera.h"
#include "model/receiving/uEstoque.h"

int TEstoqueEspera::Salvar(int pCodigoLote, int pQtdLote)
{
    return AplicarAlteracaoSaldo(*dmEstoqueEspera->qrySalvar, {{"pCdLote", pCodigoLote}, {"pQtLote", pQtdLote}});
}

DataPacket TEstoqueEspera::ListarEstoque(const QString& pProduto, const QString& pLote)
{
    return ListarPorProdutoLote(*dmEstoqueEspera->qryListarEstoque, pProduto, pLote);
}

DataPacket TEstoqueEspera::ListarLotes(qint64 pCodProduto)
{
    TQuery& q = *dmEstoqueEspera->qryListarLotes;
    // Closed before the product is bound, so the open that follows reads fresh rows.
    q.Close();
    q.ParamByName(QStringLiteral("pCdProduto")).Value = pCodProduto;
    return AbrirConsulta(q);
}
