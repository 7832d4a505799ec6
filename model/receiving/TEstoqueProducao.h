#pragma once
// Stock at the storage addresses: one balance per address and batch, which may go negative.
// Also the stock dashboard's figures, the handheld terminal's stock query, the expiry alert
// over the legacy stock and the stock events for the ERP.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"

class TEstoqueProducao : public TPadrao {
public:
    QString NomeClasse() const override { return QStringLiteral("TEstoqueProducao"); }

    // Adds a signed quantity to the balance of the address and batch, inside the caller's
    // transaction: a missing row is created (at the server's time) whatever the sign, a row
    // brought to 0 is deleted. Returns the balance after the change.
    static int Salvar(int pCodigoEndereco, int pCodigoLote, int pQuantidade);

    // The product's stock at the address with that stored code (0 when none).
    static int PegarEstoqueProduto(qint64 pCodigoProduto, const QString& pEndereco);

    // nmEndereco, NmEnderecoTipo, nmEnderecoSetor, cdProduto, nmProduto, cdLote, nmLote,
    // dtFabricacao, dtVencimento, qtLote, qtReservada, dtEntrada: product code and sector code
    // matching their "like" patterns (blank: any), batch number containing pLote, stored
    // address code between the bounds (both blank: every address; one blank: the other
    // address alone).
    static DataPacket ListarEstoque(const QString& pCodigoProduto, const QString& pLote, const QString& pEnderecoInicial,
                                    const QString& pEnderecoFinal, const QString& pCodigoSetor);
    // The product's batches at one address: cdLote, nmLote, dtFabricacao, dtVencimento,
    // qtLote, qtReservada (asked by volumes not yet in the dispatch area), qtDisponivel.
    static DataPacket ListarLotes(qint64 pCodigoProduto, int pCodigoEndereco);
    // The handheld terminal's stock query by product (code or EAN, as text) or address.
    static DataPacket PegarEstoqueConsultaColetor(const QString& vEndereco, const QString& vProduto);
    // The product's batches at the address less its reservations there, then (pAddEspera 1,
    // or the waiting area's address) its waiting batches less their reservations: NmLote,
    // Cdlote, dtFabricacao, DtVencimento, QtLote.
    static DataPacket GetEstoqueByProdEnd(qint64 pCdProduto, const QString& pNmEndereco, int pAddEspera);
    // The stock the ERP integration exports (vEstoqueExporta) for the product, every product
    // when 0; the sector does not filter.
    static DataPacket GetEstoqueExportaERP(qint64 pCdProduto, int pCdSetor);
    // One row for the batch at the address: Estoque, Espera, Reserva (any type) and
    // Disponivel = Estoque + Espera - Reserva, each summed over its own rows.
    static DataPacket GetConsEstDisponivel(int pCdEndereco, int pCdLote);

    // The stock dashboard: per address type and sector, CdEnderecoTipo, CdEnderecoSetor,
    // NmEnderecoSetor, Estoque, PreVencido (batches expiring within the next 180 days) and
    // Vencido (expired batches), by type and sector name.
    static DataPacket DhsEstoque();
    // Over the legacy stock: Tipo "0" with the quantity expired, "1" with the quantity
    // expiring within 30 days (Quant).
    static DataPacket AlertaProdVenc();

protected:
    // A stock event for the ERP integration (tbEvento), inside the caller's transaction.
    static void SalvarRetorno(const QString& pXML);
};
