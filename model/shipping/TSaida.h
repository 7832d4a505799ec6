#pragma once
// The outbound order ("Saída"). For now: its period reports and production figures, class
// functions that only read (picking efficiency per order and sector, shortages per item,
// checking and picking productivity, re-checks per volume, the daily production of a month,
// the units shipped over twelve months and one user's checking productivity).
//
// Periods are the texts the user typed, in the workstation's short date format
// ("dd/mm/yyyy"); a text that is not a date raises "Data Inicial inválida!" or "Data Final
// inválida!", a final date before the initial one "Datas inválidas!\rA Data Inicial não pode
// ser maior que a Data Final", before any query runs and without a log line. The period
// covers both days whole (00:00:00 of the first to 23:59:59 of the last).
//
// Each function closes its query, sets its parameters and opens it; the query stays open and
// the packet returned is a copy that outlives it. Database errors reach the caller unchanged.
#include "foundation/DataPacket.h"
#include "foundation/TPadrao.h"

class TSaida : public TPadrao {
public:
    QString NomeClasse() const override { return QStringLiteral("TSaida"); }

    // Per order and sector of its products (orders of clients without a route left out):
    // cdSaida, dtSaida, nmSaidaTipo, cdCliente, nmCliente, cdRota, nmRota, nmEnderecoSetor,
    // qtSolicitada (items), qtAtendida (batch lines of volumes checked or later; cancelled
    // orders and volumes serve nothing). Rows asking for nothing are left out.
    static DataPacket RelatorioEficienciaSeparacao(const QString& pDataInicial, const QString& pDataFinal);
    // Per order item not served whole: the order and client columns, the product with its
    // picking address and sector, qtSolicitada, qtNaoImpressa, qtFaltaAutomatica,
    // qtFaltaConferencia, qtPendente, qtCancelada, qtFaltaTotal.
    static DataPacket RelatorioFaltas(const QString& pDataInicial, const QString& pDataFinal);
    // Checking per day and user: Data, CdUsuario, nmUsuario, Unidades, Tempo (seconds),
    // Produtividade (units per hour, truncated; 0 when no time was taken). Writes its
    // statement to "IndicadorProdu.Sql" in the working folder while a debugger is attached.
    static DataPacket RelatorioProdutividadeGeral(const QString& pDataInicial, const QString& pDataFinal);
    // Picking of fractioned volumes per day, product and address: DataHora (the day),
    // cdProduto, nmProduto, Estacao, nmEndereco, nmEnderecoSetor ("SEM SETOR"), qtAcessos,
    // qtUnidades.
    static DataPacket RelatorioProdutividadeSeparacao(const QString& pDataInicial, const QString& pDataFinal);
    // Per volume holding a product of sector pEndSetor (0: every volume): the order columns,
    // cdVolume, the constant columns and the checked, re-checked and error figures of the
    // users matching pCdUsuario ("%" for every user, or a code as text).
    static DataPacket RelatorioReconferencia(const QString& pDataInicial, const QString& pDataFinal,
                                             const QString& pCdUsuario, int pEndSetor);

    // Per day of the month (order date): Dia, Pedido, PedidoProd, PedidoCanc, Demanda,
    // Cancelados, VolExtra; ordered by day. A month outside 1 to 12 gives no rows.
    static DataPacket ProducaoDiaria(int pMes, int PAno);
    // Per day of the month: Dia, QtSolicitada, qtAtendida, vlMeta, vlAceitavel (both the
    // parameter "saiEficienciaMinima"; no rows without it); ordered by day.
    static DataPacket ProdDiaItem(int pMes, int PAno);
    // Per day of the month: Dia, qtFaltaAutomatica, qtFaltaConferencia, qtCancelada.
    static DataPacket ProducaoDiariaExcl(int pMes, int PAno);
    // The twelve months ending with pMesBase of pAnoBase: AnoBase, MesBase, QtAtendida.
    static DataPacket DhsSaidaAnual(int pAnoBase, int pMesBase);
    // One user's checking by the server's clock: pTipo 0 today by hour, 1 this month by day,
    // 2 this year by month; Periodo, Unidades, Tempo, Produtividade, Meta, Aceitavel. Any
    // other pTipo opens nothing and returns an empty packet (no fields).
    static DataPacket RelatorioProdutividadeIndividual(int pCodigoUsuario, int pTipo);

    static const QString ArquivoSqlProdutividade; // "IndicadorProdu.Sql"
};
