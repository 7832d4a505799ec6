#pragma once
// The outbound order ("Saída"): a client's order that the warehouse picks into volumes,
// checks, loads and delivers. Reading an order and its volumes, the status roll-up and the
// order workflow (cancel, delete, push a stage to every volume, the stock exit of a dispatched
// order, the hand-over to the ERP).
//
// Status roll-up: the order follows its slowest volume (AtualizarStatusSaida, db/schema/080);
// a combination without a rule keeps the stored status, so an empty status is never written.
//
// Workflow. Every stage change of a volume goes through TSaidaVolume, which records the volume
// history and rolls this status up. Operations that open a transaction join the caller's one
// when it is open (TTransacao): then they neither commit nor roll back. Log lines and the
// failures raised with a prefix begin with "[TSaida] ".
//
// Reports and production figures (class functions that only read: picking efficiency per order
// and sector, shortages per item, checking and picking productivity, re-checks per volume, the
// daily production of a month, the units shipped over twelve months and one user's checking
// productivity).
//
// Periods are the texts the user typed, in the workstation's short date format
// ("dd/mm/yyyy"); a text that is not a date raises "Data Inicial inválida!" or "Data Final
// inválida!", a final date before the initial one "Datas inválidas!\rA Data Inicial não pode
// ser maior que a Data Final", before any query runs and without a log line. The period
// covers both days whole (00:00:00 of the first to 23:59:59 of the last).
//
// Each function closes its query, sets its parameters and opens it; the query stays open and
// the packet returned is a copy that outlives it. Database errors reach the caller unchanged.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"
#include "foundation/data/TReferencia.h"
#include "model/shipping/TCarga.h"
#include "model/shipping/TCliente.h"
#include "model/shipping/TSaidaStatus.h"
#include "model/shipping/TSaidaTipo.h"

#include <QDateTime>

#include <functional>
#include <map>
#include <memory>

class THistorico;
class TSaidaVolume;

class TSaida : public TPadrao {
public:
    TSaida();
    explicit TSaida(qint64 pCodigo);
    ~TSaida() override;
    QString NomeClasse() const override { return QStringLiteral("TSaida"); }

    qint64 Codigo() const { return FCodigo; }
    void SetCodigo(qint64 v) { FCodigo = v; }
    // The order's date (a wall-clock value, uDataHora) and document number.
    const QDateTime& Data() const { return FData; }
    void SetData(const QDateTime& v) { FData = v; }
    const QString& Documento() const { return FDocumento; }
    void SetDocumento(const QString& v) { FDocumento = v; }
    // Type (2 = cross docking) and status, owned, always present.
    TSaidaTipo* Tipo() const { return FTipo.get(); }
    TSaidaStatus* Status() const { return FStatus.get(); }
    // The client, loaded on first use; none while the code is 0 or negative (client data
    // hidden: saiExibirDadosCliente = 0 gives the code times -1).
    int CodigoCliente() const { return FCliente.Codigo(); }
    TCliente* Cliente() { return FCliente.Objeto(); }
    void SetCliente(std::unique_ptr<TCliente> v) { FCliente.SetObjeto(std::move(v)); }
    // The load, loaded on first use; 0 = on no load.
    int CodigoCarga() const { return FCarga.Codigo(); }
    TCarga* Carga() { return FCarga.Objeto(); }
    void SetCarga(std::unique_ptr<TCarga> v) { FCarga.SetObjeto(std::move(v)); }

    // A new order object (the caller owns it). No row (or no saiExibirDadosCliente parameter):
    // raises "Código da Saída(" + code + ") não encontrado!" without a log line.
    static std::unique_ptr<TSaida> PegarSaida(qint64 pCodigo);

    // Orders with their volumes, weights (kg) and cubage (m³), and the same per client over
    // the client's selected orders (CdSaida ... NmSaidaStatus, qtVolumes, qtExpedicao,
    // qtFinalizado, qtCancelado, TotSaidaCli, TotVolCli, VolExpCli, VolFinCli, VolCanCli,
    // CxaFec, CxaPla, CxaFecCli, CxaPlaCli, VolFrac, VolFech, Volume, PesoFrac, PesoFech, Peso
    // and the same six with "Cli"). A code or a document makes the dates no filter; one date
    // alone stands for both; dates in the workstation's short format ("Data Inicial
    // inválida!", "Data Final inválida!"); one route bound alone stands for both (a bound that
    // is no number: "Rota Inicial inválida!" / "Rota Final inválida!"); blank filters match
    // everything. The seal number takes part in no condition. Only orders with a volume that
    // is not cancelled and holds a product line; by order code.
    static DataPacket Pesquisar(const QString& pCodigo, const QString& pDataInicial, const QString& pDataFinal,
                                const QString& pDocumento, const QString& pCaixa, const QString& pLacre,
                                const QString& pRotaInicial, const QString& pRotaFinal, const QString& pTipo,
                                const QString& pSetor, const QString& pStatus, const QString& pCliente);

    // One row per volume of the order: cdVolume, nrVolume, cdCaixaTipo, nmCaixaTipo, cdCaixa,
    // cdVolumeStatus, nmVolumeStatus, qtItens, qtSolicitada, qtAtendida, Peso (kg).
    DataPacket ListarVolumes() const;
    static DataPacket ListarSaidasVolumesCliente(qint64 pSaida);
    // The order's items: cdProduto, nmProduto, cdEndereco, nmEndereco (the picking address),
    // endMascaraPicking (the parameter's text; no rows without it), Volume, qtSolicitada,
    // qtAtendida (served by the order's volumes), qtEmbalagem, Peso (kg).
    DataPacket ListarItens() const;
    // The order's items with qtAtendida = units counted in the checking rows of its volumes plus
    // units served by its volumes picked to delivered: cdProduto, nmProduto, qtSolicitada,
    // qtEmbalagem, qtAtendida.
    DataPacket ListarItensCrossDocking() const;
    // Volumes in the dispatch area or loaded: cdVolume, nrVolume, nmCaixaTipo, nmEnderecoSetor,
    // Conferido (the code when scanned on the order's load, else 0).
    DataPacket ListarVolumesConferenciaCarga() const;
    // Per order with volumes processed to in dispatch: cdRota, nmCliente ("DADOS DO CLIENTE
    // OCULTOS" while client data are hidden), cdSaida, dtSaida, qtVolumes, qtConferidos,
    // qtExpedicao.
    static DataPacket ListarVolumesEmExpedicao();
    // The client's orders, newest first: NmSaidaTipo, CdSaida, CdCarga, DtSaida, CdSaidaStatus,
    // NmSaidaStatus, nmCargaStatus.
    static DataPacket ListarSaidasCliente(int pCodCliente);
    // The batch lines of a volume: cdProduto, NmProduto, NmLote, dtVencimento, qtSolicitada,
    // qtAtendida, nmEstoqueTipo, NmEndereco, NmEnderecoTipo.
    static DataPacket ListarSaidasProdutoCliente(qint64 pCdVolume);
    // False when a product of the order's volumes has no picking address while the legacy
    // stock holds it.
    static bool ProdutoSemPicking(qint64 Saida);
    // Whether the volume holds a product of the storage sector.
    static bool EtqFracionadaPorSetor(qint64 pCdVolume, int pEnderecoSetor);
    // Raises "Operação inválida!\r\nExistem n Saídas com a separação pendente. ..." while a
    // cross-docking order has a volume in picking.
    static void VerificarPendenciasCrossDocking();

    // ---- status roll-up ----
    // Recomputes and stores the status from the volumes' statuses and reads it back into
    // Status(). Runs in the caller's transaction when one is open; logs nothing.
    void AtualizarStatus();
    // Rolls the status up; true when the order has reached the ERP stage (4, 5 or 6).
    bool Integrada();

    // ---- workflow ----
    // Cancels every volume that is neither loaded, in transit, delivered nor cancelled, and
    // hands the order to the ERP, all in one transaction: the cancellation is kept exactly when
    // its hand-over is. Refused (raised as they are) for a finished or cancelled order
    // ("Operação não permitida!\r\nEsta Saída já foi Finalizada!" / "...Cancelada!"), one without
    // volumes, one whose volumes are all loaded and one on a load loaded, on the road or
    // delivered (RecusarNaCarga); other failures are logged and raised as
    // "[TSaida] Erro ao cancelar Saída n: <cause>". The order, its volumes and their batches are
    // locked first (the global lock order); a deadlock runs it again (RepetirSeImpasse).
    void Cancelar(THistorico& pHistorico);
    // Deletes an order without volumes, with its items, and records it (function 30,
    // "Excluída"). The order's row is locked before its volumes are looked at, so a volume
    // created meanwhile is seen: "Operação não permitida!\rEsta Saída já foi processada e não
    // pode ser excluída. Tente Cancelar a Saída.". A code that names no order raises "Código da
    // Saída(n) não encontrado!" and records nothing.
    static void Excluir(qint64 pCodigo, THistorico& pHistorico);
    // Deletes every volume of the order and their reservations; refused, with the order locked,
    // while a volume's units are in the dispatch area or have left through it ("Operação não
    // permitida!\rEsta Saída possui Volumes Registrados na Expedição, que não podem ser
    // excluídos. Tente Cancelar a Saída.").
    void ExcluirVolumes();
    // Deletes the order (and with it its volumes) while its status is 1; any other status:
    // nothing, no error. With the order locked, refused while its volumes hold stock (as
    // above) or reservations ("...Esta Saída possui Volumes com Lotes reservados e não pode ser
    // excluída. Tente Cancelar a Saída.").
    static void ExcluirRessuprimento(qint64 vCdSaida);
    // Pushes a stage to the volumes the step before left for it: processed (those in status
    // 1), in dispatch (those not in transit, delivered or cancelled), loaded (those in the
    // dispatch area), in transit (those loaded, with the stock exit), delivered (those in
    // transit). Each is one step in one transaction (joining the caller's): the order, its
    // volumes and their batches are locked before the volumes are read, so another
    // workstation's step on them has ended or waits; a refusal leaves nothing done, and a
    // deadlock runs the step again. The transit of an order without a loaded volume is refused
    // ("Operação inválida!\rEsta Saída não tem Volume Carregado para entrar em Trânsito."), and
    // so is the delivery of one without a volume in transit ("Operação inválida!\rEsta Saída não
    // tem Volume em Trânsito para ser Entregue."). An order on a load takes these steps as
    // RecusarNaCarga says. A dispatch whose hand-over to the ERP or audit record fails after its
    // stock moved keeps the step and then raises that failure.
    void RegistrarProcessamento(THistorico& pHistorico);
    void RegistrarEmExpedicao(THistorico& pHistorico);
    void RegistrarCarregamento(THistorico& pHistorico);
    void RegistrarEmTransito(THistorico& pHistorico);
    void RegistrarEntrega(THistorico& pHistorico);
    // An order on a load goes with it. Loading, transit and delivery of an order on a load are
    // the load's steps (TCarga), whatever its status: by its own steps the order's volumes would
    // stand loaded or gone while the load is still being checked or loaded, where its end of
    // loading no longer finds them. Once the load is loaded, on the road or delivered (5 to 7),
    // none of the order's or its volumes' own steps runs either (dispatch back, status changes,
    // re-checks, cancellations): its departure, delivery or deletion is the way. Judged with the
    // order locked, on the load as it is then (TravarSaida, TravarVolume, db/schema/080), before
    // anything is written; the steps a load runs on its orders pass. The refusals:
    // "Operação inválida!\rA Saída s está na Carga c, que já foi Carregada/Finalizada: os seus
    // Volumes seguem somente pelos passos da Carga (saída, entrega ou exclusão da Carga)." and
    // "Operação inválida!\rA Saída s está na Carga c: o carregamento, o trânsito e a entrega dos
    // seus Volumes são feitos pelos passos da Carga.". pCarga 0 (or pStatusCarga 0): on no load;
    // pSoPelaCarga: a loading, transit or delivery.
    static void RecusarNaCarga(qint64 pSaida, int pCarga, int pStatusCarga, bool pSoPelaCarga);
    // Queues the order for the ERP (spIntegrarSaidaComERP), in the caller's transaction if
    // any; errors reach the caller unchanged.
    static void IntegrarComERP(qint64 pCodigo);
    // The stock exit of an order's units in transit: one exit movement per batch (code ->
    // units, taken in code order) out of the dispatch area, to "Saída n.: " + the order.
    static void MovimentarEstoque(qint64 pSaida, const std::map<int, int>& pLotes, const THistorico& pHistorico);

    // ---- reports and production figures ----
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

    // ---- checking tracking and analysis ----
    // Checking progress of the volumes (status 8 or lower) of a day's orders: a volume is
    // checked at status 6, 7 or 8, its units are the requested units of its batch lines of the
    // sector (a volume without such a line is left out), its checked units those units when
    // checked, else the units checked so far. pDataSaida: the day as the user typed it (one
    // without digits, such as "  /  /    ", is every day; a text that is no date raises "Data
    // da Saída inválida!"); pSetor: a sector code or pattern, blank for every sector (a product
    // without a sector matches only that).
    // Per route: cdRota, nmRota, qtClientes, qtClientesConferidos (clients without a pending
    // volume), qtSaidas, qtSaidasConferidas (orders without a pending volume), qtVolumes,
    // qtVolumesConferidos, qtUnidades, qtUnidadesConferidas.
    static DataPacket AcompanharConferencia(const QString& pDataSaida, const QString& pSetor);
    // Per client of the route: cdCliente, nmCliente and the six order, volume and unit figures.
    static DataPacket AcompanharConferenciaRota(const QString& pDataSaida, const QString& pSetor, int pCodigoRota);
    // Per order of the client: cdSaida, dtSaida, nrDocumento, nmSaidaTipo, qtVolumes,
    // qtVolumesConferidos, qtUnidades, qtUnidadesConferidas.
    static DataPacket AcompanharConferenciaCliente(const QString& pDataSaida, const QString& pSetor,
                                                   int pCodigoCliente);
    // Per volume of the order, any day and sector: cdVolume, nrVolume, nmCaixaTipo,
    // nmVolumeStatus, nmEnderecoSetor (the greatest among its products), Pendente (0 checked,
    // 1 not yet), qtUnidades, qtUnidadesConferidas.
    static DataPacket AcompanharConferenciaSaida(qint64 pCodigoSaida);
    // One row per volume (whose box type exists) of the orders dated from the initial to the
    // final date (each at 00:00; texts that are no date raise the conversion error), of
    // clients whose route lies between the bounds, whose type, status, client (LIKE patterns:
    // "%" for every one) and the sector of one of their products match: CdCliente, NmCliente,
    // CdSaida, DtSaida, NmSaidaTipo, NmSaidaStatus, CdCarga, CdRota, NmRota, CdVolume, NrVolume,
    // NmCaixaTipo, NmVolumeStatus; by client name, date, order and volume number.
    static DataPacket RelAnalisePorCliente(const QString& pDataInicial, const QString& pDataFinal,
                                           const QString& pCdSaidaTipo, const QString& pCdSaidaStatus,
                                           const QString& pCdEnderecoSetor, const QString& pCdCliente,
                                           int pCdRotaInicial, int pCdRotaFinal);
    // What the cross-docking orders await of a product (volumes processed to checked): cdCliente,
    // nmCliente, cdSaida, dtSaida, qtSolicitada, qtAtendida (the units being checked for the
    // order when any, else the served units once picked, else 0).
    static DataPacket RelatorioAtendimentoCrossDocking(qint64 pCodProduto);
    // The order lines of a product in a period (dates checked as the reports above), each with
    // the batch lines of that product in the order's volumes whose batch code matches
    // pCodigoLote (blank: every batch; cancelled orders and volumes show none): cdSaida,
    // dtSaida, cdCliente, nmCliente, qtSolicitada, ttlSaida, ttlSolicitado, cdVolume, nrVolume,
    // nmVolumeStatus, nmLote, dtVencimento, qtAtendida, ttlVolume, ttlAtendido.
    static DataPacket RelatorioSaidaPorProduto(qint64 pCodigoProduto, const QString& pCodigoLote,
                                               const QString& pDataInicial, const QString& pDataFinal);
    // Service level per order: orders of the client, type and status (0 = every one), of
    // clients whose route lies within the bounds (0 = no bound, otherwise initial <= route <=
    // final) and of the days from pDataInicial to pDataFinal (an empty date, "  /  /  " or
    // "  /  /    ", is no bound; a text that is no date raises the conversion error): CdSaida,
    // CdCliente, NmCliente, DtSaida ("dd-mm-yyyy"), nmSaidaStatus, QtSolicitada (its items;
    // orders without items left out), QtAtendida (served by its volumes in dispatch to
    // delivered), PercAtendimento (two decimals; 0 for an order that requests nothing); by the
    // date's text, client and order.
    static DataPacket SaidaMovimentacao(int pCdCliente, int pCdSaidaTipo, int pCdSaidaStatus, int pCdRotaInicial,
                                        int pCdRotaFinal, const QString& pDataInicial, const QString& pDataFinal);
    // The same rows followed by CdProduto, NmProduto, nmEnderecoSetor, NmLote, QtdLote, always
    // empty.
    static DataPacket SaidasLote(int pCdCliente, int pCdSaidaTipo, int pCdSaidaStatus, int pCdRotaInicial,
                                 int pCdRotaFinal, const QString& pDataInicial, const QString& pDataFinal);

    // ---- order processing and picking lists ----
    // Filters of the two lists below: an order code or a document makes the dates and the route
    // bounds no filter; one date alone stands for both, as does one route bound; without a
    // code, a document or a date the call raises "Data Inicial inválida!"; dates in the
    // workstation's short format ("Data Inicial inválida!", "Data Final inválida!"), whole
    // days; a route bound that is no number raises "Rota Inicial inválida!" / "Rota Final
    // inválida!"; blank sector, status and client match everything (a product without a sector
    // matches only then).
    // Orders of type pCodigoTipo to process: cdSaida, dtSaida, nrDocumento, cdSaidaStatus,
    // cdRota, nmCliente, cdCaixaTipo, Volume, Capacidade, Aproveitamento (the route's box type),
    // cdStatusMinimo, cdStatusMaximo (of its volumes, 0 without), Bloqueada (1: a product of the
    // sector without a picking address is held in the legacy stock). Reprocessar or Imprimir:
    // only orders with volumes; otherwise ApenasPedidosNaoProcessados: only orders never
    // processed and without volumes. pTipoCaixa chooses nothing. Writes the statement with its
    // values to "ProcessarSaida.Txt" in the working folder on every call (a file that cannot be
    // written costs one WARN line).
    static DataPacket ListarSaidasProcessar(int pCodigoTipo, const QString& pCodigo, const QString& pDocumento,
                                            const QString& pDataInicial, const QString& pDataFinal,
                                            const QString& pRotaInicial, const QString& pRotaFinal,
                                            const QString& pSetor, const QString& pStatus, const QString& pCliente,
                                            bool Reprocessar, bool Imprimir, int pTipoCaixa,
                                            bool ApenasPedidosNaoProcessados);
    // Closed-box picking labels: one row per batch line of the processed closed-box volumes of
    // the orders: cdSaida, dtSaida, cdRota, cdCliente (its last three digits), cdVolume,
    // nrVolume, cdProduto, nmProduto, nmEnderecoProduto, nmLote, dtVencimento, qtSolicitada,
    // cdEstoqueTipo, nmEnderecoEstoque ("Área de Espera" for stock type 1). Imprimir chooses
    // nothing.
    static DataPacket EtiquetaSeparacao(int pCodigoTipo, const QString& pCodigo, const QString& pDocumento,
                                        const QString& pDataInicial, const QString& pDataFinal,
                                        const QString& pRotaInicial, const QString& pRotaFinal,
                                        const QString& pSetor, const QString& pStatus, const QString& pCliente,
                                        bool Imprimir);
    // The processed volumes of the order in box type 1: cdSaida, cdVolume, nrVolume.
    static DataPacket EtqSeparacaoFracionada(int vCdSaida);
    // Stock candidates for this order's whole packs (pallet addresses within the products'
    // minimum shelf life, then the waiting area while "saiBuscarAreaEspera" is 1), less their
    // reservations and, while "saiDesconsiderarReposicao" is 1, the replenishments in progress:
    // Ordem, cdProduto, Embalagem, qtCaixas, cdEstoqueTipo, cdEndereco, nmEndereco, cdLote,
    // dtVencimento, dtEntrada, qtDisponivel.
    DataPacket ListarCaixaFechada() const;
    // This order's products still to pick in fractions with stock available for at least one
    // pack: cdProduto, qtEmbalagem, qtSolicitada, VolumeProduto, PesoProduto, cdEnderecoRua,
    // nmEndereco, qtDisponivel.
    DataPacket ListarCaixaFracionada() const;
    // Stamps the order as processed now (the server's clock), in the caller's transaction when
    // one is open, else in its own; errors reach the caller unchanged.
    void AtualizarDataProcessamento();

    static const QString ArquivoProcessarSaida; // "ProcessarSaida.Txt"

private:
    friend class TCarga; // a load pushes its stages to its orders (PelaCarga)

    // The steps that follow are the order's load's, which judged its own status: they pass
    // RecusarNaCarga, and so do the steps of the volumes they walk.
    void PelaCarga() { FPelaCarga = true; }
    // Locks the order as qryTravar does, then refuses (RecusarNaCarga) a step of its own the
    // load it is on does not allow.
    void TravarNaCarga(bool pSoPelaCarga) const;
    // The extra condition of the processing list: 1 = only orders with volumes (Reprocessar or
    // Imprimir), 2 = only orders never processed and without volumes, 0 = none.
    static int MontarFiltroProcessar(bool Reprocessar, bool Imprimir, bool ApenasPedidosNaoProcessados);
    // Walks the order's volumes (read once, before the walk, under the locks the caller took)
    // whose status passes pFiltro, calling pOperacao on a volume object of each; returns how
    // many it walked.
    int PercorrerVolumes(const std::function<bool(int)>& pFiltro,
                         const std::function<void(TSaidaVolume&)>& pOperacao) const;
    // PercorrerVolumes as one step: in one transaction (joining the caller's), the order, its
    // volumes and their batches locked first and the step judged against its load
    // (TravarNaCarga); a deadlock runs it again (RepetirSeImpasse), each run calling pAoComecar
    // first.
    int PassoVolumes(bool pSoPelaCarga, const std::function<bool(int)>& pFiltro,
                     const std::function<void(TSaidaVolume&)>& pOperacao, const std::function<void()>& pAoComecar = {});
    DataPacket LotesNaExpedicao() const;
    // The refusals of a delete whose volumes hold stock (pReservas: or reservations).
    static void RecusarExclusaoComEstoque(qint64 pCodigo, bool pReservas);

    qint64 FCodigo = 0;
    QDateTime FData;
    QString FDocumento;
    std::unique_ptr<TSaidaTipo> FTipo;
    std::unique_ptr<TSaidaStatus> FStatus;
    TReferencia<TCliente> FCliente{&TCliente::PegarCliente};
    TReferencia<TCarga> FCarga{&TCarga::PegarCarga};
    bool FPelaCarga = false; // PelaCarga
};
