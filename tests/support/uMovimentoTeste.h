#pragma once
// The movement the stock tests make most: units of a batch from the waiting area to the storage
// address 1 ("01010101"), by user 3, as an internal move (type 2).
#include "model/receiving/TMovimentacao.h"

inline void PrepararGuarda(TMovimentacao& pMovimento, int pLote, int pQuantidade)
{
    pMovimento.SetCodigoUsuario(3);
    pMovimento.SetCodigoLote(pLote);
    pMovimento.SetQtdMovimentada(pQuantidade);
    pMovimento.Tipo()->SetCodigo(2);
    pMovimento.EstoqueOrigem()->SetCodigo(1);
    pMovimento.SetOrigem(QStringLiteral("Área de Espera"));
    pMovimento.EstoqueDestino()->SetCodigo(4);
    pMovimento.SetDestino(QStringLiteral("Endereço nº: 01010101"));
    pMovimento.SetCodigoEnderecoDestino(1);
}
