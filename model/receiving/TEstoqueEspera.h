#pragma once
// Stock of the waiting area (address "99999999"), where received goods wait to be stored:
// one balance per batch.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"

class TEstoqueEspera : public TPadrao {
public:
    QString NomeClasse() const override { return QStringLiteral("TEstoqueEspera"); }

    // Adds a signed quantity to the batch's balance, inside the caller's transaction: a
    // missing row is created (at the server's time) only by a positive change, a row brought
    // to 0 is deleted. Returns the balance after the change (0 when there is no row).
    static int Salvar(int pCodigoLote, int pQtdLote);

    // cdProduto, nmProduto, cdLote, nmLote, dtFabricacao, dtVencimento, qtLote, dtEntrada,
    // qtReservada, Embalagem, Altura, largura, Comprimento, Volume, Peso, NmEndereco (the
    // picking address): product code matching pProduto ("like"; blank: any), batch number
    // containing pLote.
    static DataPacket ListarEstoque(const QString& pProduto, const QString& pLote);
    // The product's waiting batches: cdLote, nmLote, dtFabricacao, dtVencimento, qtLote,
    // qtReservada (asked by volumes not yet in the dispatch area), qtDisponivel.
    static DataPacket ListarLotes(qint64 pCodProduto);
};
