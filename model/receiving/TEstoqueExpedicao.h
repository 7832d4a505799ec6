#pragma once
// Stock of the dispatch area: one balance per batch (its change and listing), and the
// dispatch monitor's figures. Every monitor function takes the monitor's filters: client (0 = every client), first and last load (0 = no bound), first and
// last order date as the screen's date edits show them ("dd/mm/yyyy", or the empty edit
// "  /  /    ", which stands for today) and first and last route of the client (0 = no bound).
// A date that is neither raises the conversion error; nothing is logged.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"

class TQuery;

class TEstoqueExpedicao : public TPadrao {
public:
    QString NomeClasse() const override { return QStringLiteral("TEstoqueExpedicao"); }

    // Adds a signed quantity to the batch's balance, inside the caller's transaction: a
    // missing row is created only by a positive change, a row brought to 0 is deleted.
    // Returns the balance after the change (0 when there is no row).
    static int Salvar(int pCodigoLote, int pQtdLote);
    // cdProduto, nmProduto, cdLote, nmLote, dtFabricacao, dtVencimento, qtLote, qtReservada:
    // product code matching pProduto ("like"; blank: any), batch number containing pLote.
    static DataPacket ListarEstoque(const QString& pProduto, const QString& pLote);

    // The empty date edit.
    static const QString DataVazia; // "  /  /    "

    // Status, Total: the filtered orders per status class (0 = statuses 1 to 3; 4, 5, 6), and
    // always a row with Status 99 and the units served on the finished orders (status 5).
    static DataPacket Monitor(int pCdCliente, int pCdCargaIni, int pCdCargaFin, const QString& pDtSaidaIni,
                              const QString& pDtSaidaFin, int pCdRotaIni, int pCdRotaFin);
    // One row per order.
    static DataPacket MonitorSaidas(int pCdCliente, int pCdCargaIni, int pCdCargaFin, const QString& pDtSaidaIni,
                                    const QString& pDtSaidaFin, int pCdRotaIni, int pCdRotaFin);
    // One row per volume with products, with its weight (kg) and cubage (m³).
    static DataPacket MonitorVolumes(int pCdCliente, int pCdCargaIni, int pCdCargaFin, const QString& pDtSaidaIni,
                                     const QString& pDtSaidaFin, int pCdRotaIni, int pCdRotaFin);
    // One row per product and package size, in packages.
    static DataPacket MonitorProdutos(int pCdCliente, int pCdCargaIni, int pCdCargaFin, const QString& pDtSaidaIni,
                                      const QString& pDtSaidaFin, int pCdRotaIni, int pCdRotaFin);
    // One row per load with a truck and a driver.
    static DataPacket MonitorCargas(int pCdCliente, int pCdCargaIni, int pCdCargaFin, const QString& pDtSaidaIni,
                                    const QString& pDtSaidaFin, int pCdRotaIni, int pCdRotaFin);
    // One row per client, in units.
    static DataPacket MonitorClientes(int pCdCliente, int pCdCargaIni, int pCdCargaFin, const QString& pDtSaidaIni,
                                      const QString& pDtSaidaFin, int pCdRotaIni, int pCdRotaFin);

private:
    static DataPacket Abrir(TQuery* pQry, int pCdCliente, int pCdCargaIni, int pCdCargaFin, const QString& pDtSaidaIni,
                            const QString& pDtSaidaFin, int pCdRotaIni, int pCdRotaFin);
};
