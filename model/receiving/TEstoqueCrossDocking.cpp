/*
 * Sends the cross-docking balance change and listing to the shared stock helpers. Each call is
 * bound to this area's own data-module queries.
 */
#include "model/receiving/TEstoqueCrossDocking.h"

#include "foundation/data/TQuery.h"
#include "model/receiving/TdmEstoqueCrossDocking.h"
#include "model/receiving/uEstoque.h"

int TEstoqueCrossDocking::Salvar(int pCodigoLote, int pQtdLote)
{
    return AplicarAlteracaoSaldo(*dmEstoqueCrossDocking->qrySalvar, {{"pCdLote", pCodigoLote}, {"pQtLote", pQtdLote}});
}

DataPacket TEstoqueCrossDocking::ListarEstoque(const QString& pProduto, const QString& pLote)
{
    return ListarPorProdutoLote(*dmEstoqueCrossDocking->qryListarEstoque, pProduto, pLote);
}
