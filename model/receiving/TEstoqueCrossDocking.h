#pragma once
// Stock of the cross-docking area: one balance per batch, which may go negative.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"

class TEstoqueCrossDocking : public TPadrao {
public:
    QString NomeClasse() const override { return QStringLiteral("TEstoqueCrossDocking"); }

    // Adds a signed quantity to the batch's balance, inside the caller's transaction: a
    // missing row is created whatever the sign, a row brought to 0 is deleted. Returns the
    // balance after the change.
    static int Salvar(int pCodigoLote, int pQtdLote);

    // cdProduto, nmProduto, cdLote, nmLote, dtFabricacao, dtVencimento, qtLote, qtReservada:
    // product code matching pProduto ("like"; blank: any), batch number containing pLote.
    static DataPacket ListarEstoque(const QString& pProduto, const QString& pLote);
};
