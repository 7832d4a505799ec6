#pragma once
// Shared steps of the stock classes (one per stock area).
#include "foundation/data/DataPacket.h"

#include <initializer_list>
#include <utility>

class TQuery;

// Runs a balance change of a stock area (the area's change function, one statement inside the
// caller's transaction) with its values bound by name, and returns the balance after it.
int AplicarAlteracaoSaldo(TQuery& pQry, std::initializer_list<std::pair<const char*, int>> pValores);

// The stock listing of an area by product and batch: pCdProduto the product code as a "like"
// pattern (blank: any), pNmLote the batch numbers containing pLote.
DataPacket ListarPorProdutoLote(TQuery& pQry, const QString& pProduto, const QString& pLote);

// Opens a query whose parameters are set and returns its rows (the query is left closed).
DataPacket AbrirConsulta(TQuery& pQry);
