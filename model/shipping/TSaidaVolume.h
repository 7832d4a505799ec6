#pragma once
// A shipped volume: one package of an outbound order (a returnable box or a closed carton)
// with its product and batch lines, its status machine and its stock, and the picking
// indicators (class functions that only read).
//
// Statuses: 1 processed, 2 printed, 3 picking, 4 picked, 5 checking, 6 checked, 7 in the
// dispatch area, 8 loaded, 9 in transit, 10 delivered, 11 cancelled, 101 re-checking, 102
// re-checked. Every change goes through AlterarStatus (status, this user's history row, the
// box of a volume in transit or delivered, the audit record with function 30) and rolls the
// order's status up (TSaida::AtualizarStatus).
//
// Transactions: each writing operation joins the caller's transaction or owns one (TTransacao);
// a failure rolls back only what it owns and raises the same message. Guards judge the status,
// and whether the volume's units are in the dispatch area, read again inside the transaction
// with the order's row and then the volume's locked (TravarVolume, db/schema/080), before
// anything is written, so every path takes order -> volume -> batch -> balance rows in the same
// order.
//
// Every unit once. The statuses the volume's stock depends on never go back: a volume in
// transit, delivered or cancelled (9, 10, 11) takes no picking, checking, re-check or dispatch
// step and no other status (but delivered from in transit); while its units are in the dispatch
// area no step rewrites its lines but the re-check, which moves the difference; the dispatch
// area (7, 8) is reached only by the dispatch, in transit and cancelled only by the steps that
// take the units out of it.
//
// Periods are texts in the workstation's short date format ("dd/mm/yyyy"), compared as whole
// days; a text that is not a date raises EConversao before any query runs. A user code of 0
// means every user. Sectors: the storage sectors whose products count; empty means every
// sector. The sector condition is written from the codes into a fixed line of the statement
// (see FiltroSetores), so no text from outside reaches the SQL.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"
#include "foundation/data/TReferencia.h"
#include "model/shipping/TCaixa.h"
#include "model/shipping/TCaixaTipo.h"
#include "model/shipping/TSaida.h"
#include "model/shipping/TSaidaVolumeStatus.h"

#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class QDateTime;
class TClientDataSet;
class THistorico;
class TQuery;

class TSaidaVolume : public TPadrao {
public:
    TSaidaVolume();
    ~TSaidaVolume() override;
    QString NomeClasse() const override { return QStringLiteral("TSaidaVolume"); }

    qint64 Codigo() const { return FCodigo; }
    void SetCodigo(qint64 v) { FCodigo = v; }
    int Numero() const { return FNumero; }
    void SetNumero(int v) { FNumero = v; }
    // The status the object holds (AlterarStatus and the guarded operations keep it current).
    int CodigoStatus() const { return FStatus.Codigo(); }
    TSaidaVolumeStatus* Status() { return FStatus.Objeto(); }
    qint64 CodigoSaida() const { return FSaida.Codigo(); }
    TSaida* Saida() { return FSaida.Objeto(); }
    void SetSaida(std::unique_ptr<TSaida> v) { FSaida.SetObjeto(std::move(v)); }
    // Box type: 0 = closed box (loaded too), -1 = none.
    int CodigoTipoCaixa() const { return FTipoCaixa.Codigo(); }
    TCaixaTipo* TipoCaixa() { return FTipoCaixa.Objeto(); }
    void SetTipoCaixa(std::unique_ptr<TCaixaTipo> v) { FTipoCaixa.SetObjeto(std::move(v)); }
    bool CaixaFechada() const { return FTipoCaixa.Codigo() == 0; }
    // Returnable box, 0 = none.
    qint64 CodigoCaixa() const { return FCaixa.Codigo(); }
    TCaixa* Caixa() { return FCaixa.Objeto(); }
    void SetCaixa(std::unique_ptr<TCaixa> v) { FCaixa.SetObjeto(std::move(v)); }

    // A new object for a volume code, or for "order.number" (5017.2 = volume 2 of order
    // 5017). Blank or unreadable: "Código Inválido!"; no row: "Código do Volume não
    // encontrado!".
    static std::unique_ptr<TSaidaVolume> PegarVolume(const QString& pCodigo);
    // A new volume of the order in status 1 (next code of the table, next number of the
    // order; safe between workstations).
    static std::unique_ptr<TSaidaVolume> CriarVolume(qint64 pCodigoSaida, int pTipoCaixa);

    // ---- status machine ----
    // Codes up to 100: the volume's status, this user's history row (the audit record's
    // moment, or the server's clock when it has none), the box (9: in transit, 10: at the
    // store), the order's roll-up; the audit remark is the status name. Codes above 100 write
    // only the audit record, with the caller's remark. A failure waits a second and raises. A
    // code up to 100 that is no volume status is refused first, with nothing written: "Código
    // do Status do Volume inválido!". Refused, with nothing written: any change of a volume in
    // transit (but to delivered), delivered or cancelled; 7 and 8 without the units in the
    // dispatch area, 9 to 11 (their own steps move the stock: "Este Volume não pode passar de
    // "X" para "Y" sem movimentar o seu estoque."); below 7 with the units in the dispatch area;
    // what the order's load does not allow (see RegistrarCarregamento).
    void AlterarStatus(int pCodigoStatus, THistorico& pHistorico);
    void RegistrarProcessado(THistorico& pHistorico) { AlterarStatus(1, pHistorico); }
    void RegistrarImpresso(THistorico& pHistorico) { AlterarStatus(2, pHistorico); }
    void RegistrarEmSeparacao(THistorico& pHistorico) { AlterarStatus(3, pHistorico); }
    void RegistrarEmConferencia(THistorico& pHistorico) { AlterarStatus(5, pHistorico); }
    void RegistrarConferidoCrossDocking(THistorico& pHistorico) { AlterarStatus(6, pHistorico); }
    // Picking starts (3), reserving the batches first when asked. Refused from 1 (unless the
    // collector starts it), 3 to 11, and with the units in the dispatch area.
    void RegistrarInicializado(THistorico& pHistorico, bool pReservarLote, bool SeparacaoColetor);
    // Picked (4). A cross-docking order's volume takes its batch lines and reservations from
    // the checking rows first. An order type with no picking rule is refused, as are 7 to 11
    // and the units in the dispatch area.
    void RegistrarSeparado(THistorico& pHistorico);
    // Checked (6): the checking rows become the batch lines and reservations. Refused from 6
    // to 11 and with the units in the dispatch area.
    void RegistrarConferido(THistorico& pHistorico);
    // Into the dispatch area (7): each batch line's served units leave their area and enter
    // the dispatch area, one movement per line; the reservations become dispatch-area ones.
    // Refused below 6 and from 7 to 11 and 101. A deadlock (SQLSTATE 40P01) is retried once,
    // a second later, from a savepoint; two give "Servidor ocupado!\r\nVolume não
    // expedido.\r\nTente novamente após alguns segundos." with nothing moved. Then the
    // hand-over to the ERP and the audit record ("Expedição"), in the same transaction (a cancel keeps none, the
    // commit all); their own failures are told after the commit (the movement stays, its transaction its own).
    void RegistrarEmExpedicao(THistorico& pHistorico);
    // Loaded (8): only from the dispatch area (7, or 8 again) with the units there.
    //
    // Loading, transit, delivery and the statuses 8 to 10 of a volume whose order is on a load
    // are the load's steps, and on a load loaded, on the road or delivered no step of the
    // volume's own changes its status (TSaida::RecusarNaCarga, judged under the volume's locks).
    void RegistrarCarregamento(THistorico& pHistorico);
    // In transit (9), only when loaded with the units in the dispatch area: the box at the
    // store then in transit, the reservations and the checking rows gone, and the units out of
    // the dispatch area to the order ("Saída n.: ", one movement per batch). A deadlock runs
    // it again (RepetirSeImpasse).
    void RegistrarEmTransito(THistorico& pHistorico);
    // Delivered (10), only from in transit.
    void RegistrarEntrega(THistorico& pHistorico);
    // Cancelled (11), refused from 8 to 11 (help context = the status). Units in the dispatch
    // area go back to the waiting area (and leave the dispatch area), the batch lines serve 0,
    // the box is free, the order leaves its load when nothing of it is left. With
    // pValidarIntegracao an order already handed to the ERP refuses it, and the order is handed
    // over inside the same transaction. A deadlock runs it again (RepetirSeImpasse).
    void RegistrarCancelamento(THistorico& pHistorico, bool pValidarIntegracao);
    // Re-check (101), only between checking and loading: from checked (6), the dispatch area
    // (7), or a re-check begun or ended (101, 102). Refused loaded ("Operação inválida!\rEste
    // Volume já foi Carregado.": it goes with its load), in transit, delivered or cancelled, and
    // before checking ("...Este Volume precisa ser Conferido antes da Reconferência."). A
    // re-check begun from another status keeps it, for its cancellation.
    void RegistrarEmReconferencia(THistorico& pHistorico) { RegistrarReconferencia(101, pHistorico); }
    // Re-checked (102), only from a re-check (101): any other status ("...Este Volume não está
    // em Reconferência.", a stale end after a cancel or another user's end), and the refusals of
    // the re-check, leave everything as it was. The checking rows become the batch lines and
    // reservations (a re-check asks what the lines ask, so a line counted short before can be
    // counted whole again). With the
    // units in the dispatch area, the area follows the new lines: per batch, stock type and
    // address the difference comes from (or goes back to) the line's area, one movement each,
    // and the reservations stay dispatch-area ones; a take an area cannot give refuses it
    // whole. A deadlock runs it again.
    void RegistrarReconferido(THistorico& pHistorico);
    // Drops this user's re-check; a volume in re-check (or re-checked) returns to the status
    // it had when its re-check began (never to none, never to one read from other users'
    // history rows). Refused in transit, delivered or cancelled, and on a load loaded or past it.
    void CancelarReconferencia(THistorico& pHistorico);
    // Only in status 5: back to picked (4), the box free again.
    void CancelarConferencia(THistorico& pHistorico);
    // Back to picking (3) with every line served whole and the collector's reservations.
    // Refused from 7 on and with the units in the dispatch area.
    void CancelarSeparacao();

    // ---- box and seals ----
    // Links the box (which the volume then owns): refused for a volume in transit, delivered or
    // cancelled and when another volume holds the box (read again, locked); a box at a store or
    // withdrawn comes back first; the previous box is free again.
    void VincularCaixa(std::unique_ptr<TCaixa> pCaixa);
    // Replaces the seals by the rows of pLacres (nrLacre); a seal in use by a checked,
    // dispatched, loaded or travelling volume marks its row (Erro = 1) and the whole call is
    // refused, keeping no seal. Refused before anything is written: a blank number ("Lacre
    // inválido!\rInforme o número do Lacre."), one with a control character, the same number
    // twice ("...O Lacre n foi informado mais de uma vez."), a volume in transit, delivered or
    // cancelled.
    void VincularLacres(TClientDataSet& pLacres);
    // True when no checked, dispatched, loaded or travelling volume carries the seal; a blank
    // number or one with a control character is refused as above.
    static bool ValidarLacre(const QString& pNumeroLacre);

    // ---- lines and reservations ----
    // The steps that write a volume's lines or reservations (these, the picking and checking
    // work below, the extra volumes, the collector's adjustment) lock the order and the volume
    // first and refuse a volume from 7 to 11 or whose units are in the dispatch area; those
    // that write only the checking rows refuse one in transit, delivered or cancelled.
    // Adds to the batch line of the same batch, stock type and address (0 = none), or adds one.
    // Refused with nothing written: a quantity not above 0, a batch that does not exist or whose
    // product has no line on the volume, batch lines of the product that would ask for more than
    // its line.
    void InserirLote(int pCodigoLote, int pTipoEstoque, int pEndereco, int pQuantidade);
    // Fills the batch lines from the stock that can serve each product line (storage
    // addresses, and the waiting area when saiBuscarAreaEspera is 1) by whole packages,
    // picking addresses first, then pallets, then the waiting area, each by earliest expiry
    // and entry; then reserves them.
    void ReservarLotes();
    void ExcluirReservas();
    void InserirReservas();
    void LimparConferencia();
    // The same for a volume code, in the caller's transaction.
    static void LimparConferencia(qint64 pCodigo);

    // ---- picking and checking work ----
    // Adds to the product's line (requested and served alike) or adds one with the package.
    // Refused with nothing written: a quantity or package not above 0, a product that does not
    // exist or that the order does not ask for, and lines of the order's live volumes that would
    // ask for more of it than the order.
    void InserirProduto(qint64 pCodigoProduto, int pQuantidade, int pEmbalagem);
    // The checking rows afresh, one per batch line, asking what the line asks (a re-check
    // too). Up to five attempts a second apart, each from its own savepoint
    // inside a caller's transaction (or its own transaction); the fifth failure is raised.
    void IniciarNovaConferencia();
    // The counted quantity of a batch's checking row. A failure is raised as "Informe esse
    // Código(Vexa_854/121 " + its message; so are the refusals, with nothing written: a count
    // below 0 or above what the batch's row asks, a batch with no checking row on the volume.
    void ConferirItem(int pCodigoLote, int pQuantidade);
    // Checking of a cross-docking volume, item by item: the product's checking rows are replaced
    // by pQtAtendida spread over its free cross-docking batches, earliest expiry first; more than
    // is free (pQtAnterior being what this volume had counted) raises "Quantidade inválida!..."
    // with nothing changed. A processed volume goes to picking (3).
    void ConferirItemCrossDocking(qint64 pCodigoProduto, int pQtAtendida, int pQtAnterior, THistorico& pHistorico);
    // Spreads pQtdConferida over the batch rows of pLotes of the product (cdProduto, cdLote,
    // cdEstoqueTipo, cdEndereco, qtSolicitada, qtConferida), in their order, each up to its
    // requested quantity, as the product's new checking rows. Their requested quantities must
    // add up to pQtdProduto, each a whole number not below 0; the count must lie between 0 and
    // pQtdProduto; the volume must carry the product ("Produto inválido!\rO Produto p não faz
    // parte do Volume v.") and every batch must be the product's.
    void AjustarLotes(qint64 pCodigoProduto, int pQtdProduto, int pQtdConferida, const DataPacket& pLotes);
    // One product picked by the collector (pConferencia 0: units; otherwise packages, and a
    // line left short records a picking error).
    void SalvaItemSeparacao(qint64 PCdProduto, int pQtde, int pCdUsuario, int pConferencia);
    // What was not counted goes into a new volume of the order, which takes pCodigoStatus; this
    // volume keeps what was counted. Refused when nothing was counted. Returns the new code.
    QString CriarVolumeExtra(THistorico& pHistorico, int pCodigoStatus);
    // The collector's form: what was cut and what no one picked go into a new volume (status 3).
    QString CriarVolumeExtraColetor(THistorico& pHistorico);
    // CriarVolumeExtra with status 3, then this volume picked and, unless pConferir, checked.
    QString CriarVolumeExtraCrossDocking(THistorico& pHistorico, bool pConferir);
    // The collector's work list of a volume (built the first time): CdVolume, nmEndereco,
    // CdEndereco, endMascara, cdProduto, nmProduto, nmEAN, qtSolicitada (text), qtEmbalagem,
    // qtSeparada, DataHoraSeparacao, QtConferida, QtUnid, Status, QtCorte, ControlSNGPC,
    // BeepLoteSNGPC, SeparacaoConf; by address name. pInicio is not used.
    static DataPacket GetSeparacaoVolumePrd(qint64 pCdVolume, bool pInicio);
    // The batches the collector picked (CdVolume, CdEndereco, CdLote, QtSolicitada, CdProduto):
    // the volume's reservations and batch lines of the first row's product are replaced by one
    // of each per row, reserved by pCdUsuario. Joins the caller's transaction or owns one.
    // Every row is checked before anything is written: a quantity that is no whole number above
    // 0, a volume, user or batch that does not exist, a batch of another product, a product with
    // no line on the volume, batches adding up to more than the product's line asks.
    static void SalvaAjusteLoteColetor(TClientDataSet& vClientDataSet, int pCdUsuario);

    // ---- lists of this volume ----
    // Seals: nrLacre.
    DataPacket ListarLacres();
    // Checking rows: cdProduto, cdLote, nmLote, dtVencimento, cdEstoqueTipo, cdEndereco (0 =
    // none), qtSolicitada, qtConferida.
    DataPacket ListarConferenciaLotes();
    // Checking rows summed per product, stock type, address and package: cdProduto, nmProduto,
    // nmEAN, nmEndereco, nmFabricante, cdEstoqueTipo, cdEndereco, qtEmbalagem, qtSolicitada,
    // qtConferida.
    DataPacket ListarConferenciaProdutos();
    // Batch lines of a volume, of one product or of all (0), by volume and expiry: CdProduto,
    // cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtAtendida, NmLote,
    // dtFabricacao, dtVencimento.
    static DataPacket GetVolumeLotes(qint64 pCdVolume, qint64 pCdProduto);

    // ---- pick lists, order status and divergence prints ----
    // Masks (endMascara): the parameter endMascaraPicking for a picking address (type 1),
    // endMascaraPallet for a pallet address (type 2), empty otherwise. Quantity texts: "12 Un"
    // (package 1) or "2 Cx(6)" (whole packages of 6).
    //
    // Each product line, once per batch line of that product when it has any: cdProduto,
    // nmProduto, nmEnderecoProduto, endMascaraPicking, cdLote, nmLote, dtVencimento,
    // cdEstoqueTipo, nmEstoqueTipo, cdEndereco (0 = none), nmEndereco ("" = none), endMascara,
    // qtSolicitada, qtAtendida (the batch line's, or the product line's), Peso (served units x
    // the product's weight), NmUsuario (the picker).
    DataPacket ListarItens();
    // The pick list: served lines summed per product and place (the batch line's address, its
    // stock type's name, or the product's address with the picking mask when the line has no
    // batch lines), by place: CdVolume, nmEndereco, endMascara, qtSolicitada (text), cdProduto,
    // nmProduto, nmEAN, qtEmbalagem, QtUnid (units the volume serves), qtConferida (0).
    DataPacket ListarItensImpressao();
    // Stock that can complete the products whose checking is short: pallet-address balances
    // (Ordem 1) and, with saiBuscarAreaEspera 1, waiting-area ones (Ordem 2, "99.999.999"),
    // less the batch lines of the volumes in status 1 to 6; only what is left: Ordem,
    // cdProduto, nmEndereco, endMascara, nmLote, dtVencimento, qtLote.
    DataPacket ListarEstoquePendenciaConferencia();
    // The volume's audit records (function 30), as THistorico::Pesquisar gives them.
    DataPacket ListarHistorico();
    // Batch-controlled products served from more than one batch, one row per batch line:
    // nmEndereco, endMascara, cdProduto, nmProduto, nmEAN, nmLote, dtVencimento, qtSolicitada
    // (text).
    DataPacket RelatorioQuebraLote();
    // Whether the user checked (6) or re-checked (102) this volume.
    bool ValidarUsuarioConferencia(int pCodigoUsuario);
    // A new object with the current status of a volume; no volume: "Código do Volume não
    // encontrado!".
    std::unique_ptr<TSaidaVolumeStatus> GetVolumeStatus(qint64 pCdVolume);

    // Volumes per order and status, by route and client. pData "dd/mm/yyyy", or the empty
    // mask "  /  /    " for every day; an empty order, route or sector means all of them, an
    // empty box type every type; a text that is not a number or a date raises EConversao.
    // Cdsaida, DtSaida, CdRota, CdCliente, NmCliente, Processados, Impressos, EmSeparacao,
    // Separados, EmConferencia, Conferidos, EmExpedicao, Carregados, EmTransito, Entregues,
    // Cancelados (statuses 1 to 11), CxaFechada (closed boxes), Volumes (the eleven added up).
    static DataPacket RelatorioStatus(const QString& pData, const QString& pSaida, const QString& pRota,
                                      const QString& pSetor, const QString& pTipoCaixa);
    // Dispatch registrations (status 7) of a user (0 = all) between two days (empty = no
    // bound), by user name and time: CdSaida, Dtsaida, CdVolume, nmVolumeStatus (current),
    // DataHora, CdUsuario, nmUsuario, QtVol (the user's registrations), TotVol (all).
    static DataPacket RelatorioAnaliseUsuario(int pCdUsuario, const QString& pDataInicial, const QString& pDataFinal);
    // Picking collector's divergences not yet printed (returnable boxes, type 1): CdCaixa and
    // every column of the product line, by the box's end of picking, then volume.
    static DataPacket ImpressaoDivergencia();
    // The same for the orders between two days (units compared with the packages picked): an
    // open query the caller owns.
    static std::unique_ptr<TQuery> GetDadosImpressaoDivergencia(const QDateTime& DataInicial, const QDateTime& DataFinal);
    // The divergence of that box on that volume has been printed.
    static void ImpressaoDivergenciaAtualizaStatus(qint64 vCdCaixa, qint64 vCdVolume);
    // A product's pallet-address (Ordem 1) and, with saiBuscarAreaEspera 1, waiting-area
    // (Ordem 2) balances: nmLote, dtVencimento, qtLote, dtEntrada, nmEndereco, MascaraPallet,
    // Ordem.
    static DataPacket ImpressaoDivergenciaEstoque(qint64 pCdProduto);
    // A volume's product lines served with more units than were picked, by product name:
    // NmEndereco, CdVolume, CdProduto, NmProduto, QtSolicitada, QtAtendida, Separado,
    // MascaraPicking.
    static DataPacket ImpressaoDivergenciaProdutos(qint64 pCdVolume);

    // The one-second pause before a retry or after a failed status change; tests replace it.
    static void DefinirEspera(std::function<void(int)> pEspera);
    static void Esperar(int pMs);

    // Picking per picker and day: CdUsuario, NmUsuario, Data ("yyyy-mm-dd"), QtSolicitada,
    // QtAtendida (units picked), Inicio, Termino (times of day), QtVol, HrTrab
    // ("0d hh:mm:ss"), IndSepMet, IndSepAce (goal and acceptable level as stored). No rows at
    // all when either goal parameter is missing. pSetores: the products' sectors, empty for
    // every sector. Writes the statement it runs, followed by its parameter values, to
    // "IndSeparacaoFrac.Sql" in the working folder.
    static DataPacket IndicadorSeparacao(const QString& pDataInicial, const QString& pDataFinal, int pCdUsuario,
                                         const QList<int>& pSetores);
    // Picking per picker over the period: CdUsuario, NmUsuario, QtSolicitada, QtAtendida,
    // QtVol (volumes per day, added up), SecTrab (seconds of the daily times added up),
    // HrTrab ("Nd hh:mm:ss" of SecTrab), IndSepMet, IndSepAce.
    static DataPacket IndSeparacaoSintetico(const QString& pDataInicial, const QString& pDataFinal, int pCdUsuario,
                                            const QList<int>& pSetores);
    // One picker's picked lines: CdVolume, CdProduto, nmProduto, nmEndereco, qtAtendida,
    // Separado, DataHora ("dd-mm-yyyy"). The dates are texts the database reads
    // ("yyyy-mm-dd", as the indicator rows carry them); lines without a picker or whose user
    // is missing never appear. pSetores as above. Under a debugger, writes the statement and
    // its values to "IndAnaliticoSep.Sql".
    static DataPacket IndAnaliticoSep(const QString& pDataInicial, const QString& pDataFinal, int pCdUsuario,
                                      const QList<int>& pSetores);
    // Volumes per route of the orders of one day: cdRota, NmRota, Demanda (volumes not
    // cancelled of orders not cancelled), Conferido (those at status 6 or above, re-checks
    // included). Routes without any checked volume are absent.
    static DataPacket IndicadorRota(const QString& pDataInicial);
    // Closed boxes checked per checker and order day: CdUsuario, NmUsuario, Data
    // ("yyyy-mm-dd", the order's day), CdVolumeStatus (6), TotVolume, QtSolicitada,
    // QtAtendida, Inicio, Termino (date and time), HrTrab ("0d hh:mm:ss"). All sectors.
    static DataPacket IndSeparacaoCxFechada(const QString& pDataInicial, const QString& pDataFinal, int pCdUsuario);
    // Closed boxes checked per checker over the period: CdUsuario, NmUsuario, QtSolicitada,
    // QtAtendida, TotVolume, SecTrab, HrTrab, IndSepMet and IndSepAce (both 0). All sectors.
    static DataPacket IndSepCxFechSintetico(const QString& pDataInicial, const QString& pDataFinal, int pCdUsuario);

    // The fields (names, types, sizes) the picking statements declare, analytic or synthetic
    // form: what the indicator grids show them in.
    static QList<TCampoDef> CamposIndicadorSeparacao(bool pAnalitico);
    static QList<TCampoDef> CamposIndSeparacaoCxFechada(bool pAnalitico);
    static QList<TCampoDef> CamposIndAnaliticoSep();

    // The sector condition over the product's sector written from the codes, in the form the
    // indicator screens have always shown: "(Prd.CdEnderecoSetor in ( 3, 7))"; "" for none.
    static QString FiltroSetores(const QList<int>& pSetores);

    static const QString ArquivoSqlSeparacao; // "IndSeparacaoFrac.Sql"

private:
    friend class TSaida; // the order's transit records one stock exit per batch for all its volumes

    // What a step does to the volume, for its guard (Guardar).
    enum class TPasso {
        Conferencia, // the checking rows only: refused in transit, delivered or cancelled
        Linhas,      // the lines or reservations: refused from 7 to 11 and with the units in the dispatch area
        Reconferencia, // a re-check begun or ended: refused loaded, in transit, delivered or cancelled
    };

    static std::unique_ptr<TSaidaVolume> Ler(const QString& pCodigo);
    // The status read again, and whether the units are in the dispatch area (FNaExpedicao),
    // with the order's and the volume's rows locked until the transaction ends.
    int AtualizarStatus();
    // AtualizarStatus, then the refusal of what the step may not do; returns the status.
    int Guardar(TPasso pPasso);
    // Guardar for a re-check begun (101) or ended (102), with the statuses each starts from.
    int GuardarReconferencia(int pCodigoStatus);
    // TSaida::RecusarNaCarga on the load AtualizarStatus read, unless the load runs the step.
    void JulgarCarga(bool pSoPelaCarga) const;
    // The status change itself; pValidar: AlterarStatus's refusals (the steps judge their own).
    void MudarStatus(int pCodigoStatus, THistorico& pHistorico, bool pValidar);
    void ValidarMudanca(int pAtual, int pNovo);
    void GravarLote(int pCodigoLote, int pTipoEstoque, int pEndereco, int pQuantidade);
    // In transit: the guard (loaded, units in the dispatch area) and the units per batch.
    std::map<int, int> TravarEmTransito();
    // In transit without the stock exit, after TravarEmTransito.
    void Transitar(THistorico& pHistorico);
    // The dispatch area after a re-check, from the lines as they were (GetVolumeLotes).
    void AjustarExpedicao(const DataPacket& pAntes, const THistorico& pHistorico);
    void AtualizarQuantidadesAtendidas();
    void LimparLotes();
    void FinalizarConferencia();
    void InserirReservasConferidas();
    void CancelarItens(const THistorico& pHistorico);
    void DesvincularCaixa();
    void DesvincularCarga();
    void RegistrarReconferencia(int pCodigoStatus, THistorico& pHistorico);
    // Batch lines from checking rows, reservations of what was counted, the given status.
    void FecharConferencia(int pCodigoStatus, THistorico& pHistorico);
    // The dispatch statement (locks, status, stock), a deadlock run once more a second later;
    // a status that refuses the dispatch raises its message with nothing written.
    void Expedir(const THistorico& pHistorico);
    // pQry closed with this volume as pCdVolume; run it, or open it for its rows (closed again).
    TQuery& PrepararVolume(TQuery& pQry) const;
    void RodarVolume(TQuery& pQry);
    DataPacket AbrirVolume(TQuery& pQry) const;
    // Runs a status statement (pCdVolume, pCdVolumeStatus, pCdUsuario) whose row names the new
    // status, which becomes the audit remark.
    void GravarStatus(TQuery& pQry, int pCodigoStatus, THistorico& pHistorico);
    // The audit record of a volume change: function 30, this volume.
    void SalvarHistorico(THistorico& pHistorico) const;
    // The order's roll-up, on the order object when it is loaded.
    void AtualizarStatusSaida();
    // Deletes the volume's checking rows of the product's batches.
    void LimparConferenciaProduto(qint64 pCodigoProduto);
    // Runs qryCriarVolumeExtra or QryCriarVolumeExtraColetor and gives the new volume's code.
    qint64 CriarVolumeComResto(TQuery& pQry);
    // The checks of the work on the volume: reads only, raising the refusal's message.
    void ValidarProduto(qint64 pCodigoProduto, int pQuantidade, int pEmbalagem) const;
    void ValidarLote(int pCodigoLote, int pQuantidade) const;
    void ValidarItemConferido(int pCodigoLote, int pQuantidade) const;
    void ValidarAjusteLotes(qint64 pCodigoProduto, int pQtdProduto, int pQtdConferida, const DataPacket& pLotes) const;
    static void ValidarAjusteLoteColetor(TClientDataSet& pLotes, int pCdUsuario);

    qint64 FCodigo = 0;
    int FNumero = 0;
    bool FNaExpedicao = false; // as the last AtualizarStatus read it
    int FCargaDaSaida = 0;     // the order's load, 0 for none, and its status, as AtualizarStatus read them
    int FStatusCarga = 0;
    bool FPelaCarga = false;   // a step of the order's load, walked by TSaida
    TReferencia<TSaidaVolumeStatus> FStatus{&TSaidaVolumeStatus::PegarStatus};
    TReferencia<TSaida, qint64> FSaida{&TSaida::PegarSaida};
    TReferencia<TCaixaTipo> FTipoCaixa{&TCaixaTipo::PegarTipoCaixa, -1};
    TReferencia<TCaixa, qint64> FCaixa{&TCaixa::PegarCaixa};
};
