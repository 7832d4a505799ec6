#pragma once
// The receiving invoice ("Entrada"): one inbound invoice with its supplier, type, status,
// print status, segregation reason, truck arrival and checking period.
//
// - The entity: loading one invoice, confirming a fully checked one (Salvar: its checking work
//   becomes confirmed lines and stock movements, and the invoice is queued for the ERP),
//   deleting an open one, registering the truck's arrival, changing type and print status.
// - Checking while the invoice is open: batches checked, set apart (segregated) or returned,
//   per checking user, in the work tables; the line totals follow every entry.
// - Lists and searches of the receiving and checking screens of the operational modules, the
//   blind checking sheet, follow-up of the day's checking, detail and mirror reports, batch
//   lookup during checking and the controlled-product label lists.
// - The report and indicator class functions (efficiency, productivity, production figures,
//   entries per product, divergent batches, minimum shelf life) and the queries of the
//   receiving dashboards and of the check-in performance report.
//
// Transactions: Salvar and Excluir work in a transaction of their own (or the caller's); the
// checking entries and removals join an open one or open their own. Every failure of the
// entity's operations reaches the caller as "[TEntrada] " + message.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"
#include "foundation/data/TReferencia.h"
#include "model/receiving/TEntradaStatus.h"
#include "model/receiving/TEntradaTipo.h"
#include "model/receiving/TFornecedor.h"
#include "model/receiving/TImpressaoStatus.h"
#include "model/receiving/TSegregadoMotivo.h"

#include <QDateTime>

#include <functional>
#include <memory>

class THistorico;
class TLote;
class TQuery;
struct TMotivoConferencia;
class TProduto;

// The action of a checking entry: add to what the user counted, or replace every user's count.
enum TTipoAcao { taSomar = 0, taSubstituir = 1 };
// The kind of per-user list (ListarUsuarios).
enum TTipoLista { tlEntrada = 0, tlSegregados = 1, tlDevolvidos = 2 };

// A question to the person at the screen (title, text); true when the answer is yes. The
// screen provides it; the model never shows a box of its own.
using TConfirmacao = std::function<bool(const QString& pTitulo, const QString& pTexto)>;

// A date argument of the dashboard queries that is not valid (QDateTime()) is "no date".

class TEntrada : public TPadrao {
public:
    TEntrada();
    ~TEntrada() override;
    QString NomeClasse() const override { return QStringLiteral("TEntrada"); }

    // ---- the invoice ----
    int Codigo() const { return FCodigo; }
    void SetCodigo(int v) { FCodigo = v; }
    // Wall-clock date-times (uDataHora); invalid = none.
    const QDateTime& Data() const { return FData; }
    void SetData(const QDateTime& v) { FData = v; }
    const QString& NotaFiscal() const { return FNotaFiscal; }
    void SetNotaFiscal(const QString& v) { FNotaFiscal = v; }
    const QDateTime& DataNotaFiscal() const { return FDataNotaFiscal; }
    void SetDataNotaFiscal(const QDateTime& v) { FDataNotaFiscal = v; }
    const QDateTime& DataConferencia() const { return FDataConferencia; } // invalid while open
    void SetDataConferencia(const QDateTime& v) { FDataConferencia = v; }
    // The supplier, loaded on first use while the code is 0 or more (code 0 raises the
    // lookup's "Código do Fornecedor inválido!"); setting one takes its code (0 for none).
    TFornecedor* Fornecedor() { return FFornecedor.Objeto(); }
    void SetFornecedor(std::unique_ptr<TFornecedor> v);
    int CodigoFornecedor() const { return FFornecedor.Codigo(); }
    void SetCodigoFornecedor(int v) { FFornecedor.SetCodigo(v); }
    // The receiving type, loaded on first use while the code is above 0 (nullptr for 0).
    TEntradaTipo* Tipo() { return FTipo.Objeto(); }
    void SetTipo(std::unique_ptr<TEntradaTipo> v) { FTipo.SetObjeto(std::move(v)); }
    int CodigoTipo() const { return FTipo.Codigo(); }
    void SetCodigoTipo(int v) { FTipo.SetCodigo(v); }
    TEntradaStatus* Status() const { return FStatus.get(); }
    void SetStatus(std::unique_ptr<TEntradaStatus> v) { FStatus = std::move(v); }
    TImpressaoStatus* Impressao() const { return FImpressao.get(); }
    void SetImpressao(std::unique_ptr<TImpressaoStatus> v) { FImpressao = std::move(v); }
    // The segregation reason of the whole invoice; nullptr when none.
    TSegregadoMotivo* MotivoSegregado() const { return FMotivoSegregado.get(); }
    void SetMotivoSegregado(std::unique_ptr<TSegregadoMotivo> v) { FMotivoSegregado = std::move(v); }
    const QDate& DtChegadaCarga() const { return FDtChegadaCarga; } // invalid: not registered
    void SetDtChegadaCarga(const QDate& v) { FDtChegadaCarga = v; }
    const QString& HrChegadaCarga() const { return FHrChegadaCarga; }
    void SetHrChegadaCarga(const QString& v) { FHrChegadaCarga = v; }
    const QDateTime& ChegaCarga() const { return FChegaCarga; }
    void SetChegaCarga(const QDateTime& v) { FChegaCarga = v; }
    int TpMarcacao() const { return FTpMarcacao; }
    void SetTpMarcacao(int v) { FTpMarcacao = v; }
    const QDateTime& InicioConferencia() const { return FInicioConferencia; }
    void SetInicioConferencia(const QDateTime& v) { FInicioConferencia = v; }
    const QDateTime& FinalConferencia() const { return FFinalConferencia; }
    void SetFinalConferencia(const QDateTime& v) { FFinalConferencia = v; }

    // A new invoice (the caller owns it). A text that is no whole number logs "[TEntrada]
    // Código da Entrada inválido!" and raises the bare text; no such invoice likewise "Entrada
    // não encontrada!". Supplier and type are left to their getters.
    static std::unique_ptr<TEntrada> PegarEntrada(const QString& pCodigo);
    // Confirms a fully checked invoice: checks it (divergent products unless its checking type
    // is 3; products without a picking address for stock type 6; checking work of a batch whose
    // product is not on the invoice: "Lote inválido!..."; for checking type 3, an announced batch
    // number that no batch of the product has: "Lote não encontrado!..." naming them) before any
    // transaction; then,
    // in one transaction, refuses an invoice no longer open ("Operação cancelada!\rEsta Entrada
    // já foi salva por outro usuário."; a second workstation confirming the same invoice waits
    // for the first and is refused), enters the invoice quantities as checked for checking type
    // 3, records per product the stock movements of the checked, segregated and returned units
    // and replaces its confirmed lines by the checking work, sets status 2 / print status 1 /
    // checking time, queues the invoice and runs spProcessarEntradasRetorno, clears the minimum
    // shelf-life records of batches not received and the checking work, and saves the audit
    // record. Any failure undoes all of it and is raised as "[TEntrada] " + message; the trace
    // rows of the database log (tbLogWMSEntrada) record the start, the steps and, after the
    // rollback (so it stays), the failure.
    void Salvar(THistorico& pHistorico);
    // Deletes an open invoice with its audit record; any other status raises "Operação
    // inválida!\rA Entrada selecionada não pode ser excluída.\r\rStatus atual: " + status name.
    void Excluir(THistorico& pHistorico);
    // Changes the stored type (the object's type is left as it was).
    void AlterarTipoEntrada(int pCodigoTipo);
    // Changes the stored print status and the held status's code.
    void AlterarImpressaoStatus(int pCodigoStatus);
    // Registers the truck's arrival (date, time of day "hh:mm[:ss]", marking type) on an open
    // invoice that has none yet; returns whether it did (false: the invoice does not qualify
    // and is left as it was). Failures are logged and raised without prefix.
    static bool RegistrarChegada(int pCdEntrada, const QDateTime& pDtChegada, const QString& pHoraChegada,
                                 int pTpMarcacao);
    // Open invoices without an arrival, by entry date: CdEntrada, DtEntrada, NrNotaFiscal,
    // DtNotaFiscal, nmFornecedor, Tipo.
    static DataPacket GetEntradaRegChegada();

    // ---- checking (the invoice is Codigo; user code 0 in the removals = every user) ----
    // Checked units of a batch. pQuantidade below 0, a batch that does not exist and a batch of
    // another product are refused before anything is written. The invoice line of the product
    // is locked first, so stations checking it at once take turns: taSomar may add at most the
    // product's divergence; taSubstituir sets the batch (for every user: the other users' counts
    // of the batch go) to at most the divergence plus what the batch holds.
    void ConferirLote(qint64 pCodigoProduto, int pCodigoLote, int pCodigoUsuario, int pQuantidade, TTipoAcao pAcao,
                      int pCdUsuarioAuth);
    // Segregated / returned units of a batch under a reason (quantity above 0; the batch must be
    // the product's, as for ConferirLote). The user's count
    // of the batch and reason is set to pQuantidade (taSubstituir: every user's count goes
    // first); at most the divergence plus the reason's count (the user's for taSomar, every
    // user's for taSubstituir).
    void ConferirSegregado(qint64 pCodigoProduto, int pCodigoLote, int pCodigoUsuario, int pCodigoMotivo,
                           int pQuantidade, TTipoAcao pAcao);
    void ConferirDevolucao(qint64 pCodigoProduto, int pCodigoLote, int pCodigoUsuario, int pCodigoMotivo,
                           int pQuantidade, TTipoAcao pAcao);
    // Removals: checked units (work and confirmed lines), segregated (reason 0 = every reason),
    // returned units of the batch.
    void ExcluirLote(qint64 pCodigoProduto, int pCodigoLote, int pCodigoUsuario);
    void ExcluirSegregado(qint64 pCodigoProduto, int pCodigoLote, int pCodigoUsuario, int pCodigoMotivo);
    void ExcluirDevolucao(qint64 pCodigoProduto, int pCodigoLote, int pCodigoUsuario, int pCodigoMotivo);
    // Clears the checking work; an open invoice also loses its minimum shelf-life records and
    // its line totals.
    void LimparConferencia();
    // Records (or updates) the user's acceptance of a batch below the minimum shelf life.
    void ConferirLoteAbaixoValidadeMinima(int pCodigoLote, int pCodigoUsuario, const QDate& pDataVencimento,
                                          const QDate& pDataValidadeMinima);
    // Batches checked on the invoice that expire before today + the supplier's minimum shelf
    // life: asks through pConfirmar ("Confirmação", "Existem Lotes com Data de Vencimento abaixo
    // da Validade Mínima!..."); yes: each such batch is set to 0 for pCodigoUsuario (every other
    // count of it goes) and the result is true; no: nothing changes and the result is false
    // (the caller ends its action without a message). None: true, without asking.
    bool VerificarValidades(int pCodigoUsuario, const TConfirmacao& pConfirmar);
    // Moves the invoice's checked-batch work of the product's batch pLoteAntigo to its batch
    // pLote (a number typed wrong), recording the authorising user; a user who had counted the
    // new batch gets the units added. Raises when either batch does not exist for the product
    // or the old one has no checking work on this invoice: it never returns without moving.
    void UpdConferenciaLote(qint64 pCdProduto, const QString& pLote, const QString& pLoteAntigo, int pCdUsuarioAuth);
    // Whether the invoice (every product for 0, else that product) has products under
    // controlled-product checking (controlled sector or no storage address) while the parameter
    // SNGPC_Confronta_Quantidade_Lote_Venda is 1 or 2.
    static bool CheckControleSNGPC(int pCdEntrada, qint64 pCdProduto);
    // Marks the checked batch's controlled-product label as printed.
    static void SavePrinEtqSNGPC(int pCdEntrada, int pCdLote);

    // ---- lists and searches ----
    // Invoices (see the Pesquisar columns in the data module): every filter is trimmed text,
    // blank = every value; codes and statuses are "like" patterns on their text, the number
    // matches its end, the supplier name by containing. Entry dates: both blank = no filter,
    // exactly one raises "Preencha a data inicial e final"; the period includes both days.
    // Dates are the workstation's short format ("Data da Entrada inválida!", "Data da Nota
    // Fiscal inválida!": logged with the prefix, raised without it).
    static DataPacket Pesquisar(const QString& pCodigo, const QString& pDataEntradaIni, const QString& pDataEntradaFim,
                                const QString& pNotaFiscal, const QString& pDataNotaFiscal,
                                const QString& pCodigoFornecedor, const QString& pFornecedor,
                                const QString& pCodigoEntradaTipo, const QString& pCodigoEntradaStatus,
                                const QString& pCodigoImpressaoStatus, const QString& pCodigoProduto);
    // The same with one entry date (the day itself).
    static DataPacket Pesquisar(const QString& pCodigo, const QString& pDataEntrada, const QString& pNotaFiscal,
                                const QString& pDataNotaFiscal, const QString& pCodigoFornecedor,
                                const QString& pFornecedor, const QString& pCodigoEntradaTipo,
                                const QString& pCodigoEntradaStatus, const QString& pCodigoImpressaoStatus,
                                const QString& pCodigoProduto);
    // Open invoices only, for the hand-held collectors; status, print status and product do
    // not filter.
    static DataPacket PesquisarColetor(const QString& pCodigo, const QString& pDataEntrada, const QString& pNotaFiscal,
                                       const QString& pDataNotaFiscal, const QString& pCodigoFornecedor,
                                       const QString& pFornecedor, const QString& pCodigoEntradaTipo,
                                       const QString& pCodigoEntradaStatus, const QString& pCodigoImpressaoStatus,
                                       const QString& pCodigoProduto);
    DataPacket ListarProdutos() const;
    DataPacket ListarProdutoLote() const;
    // Per batch of the product (announced or with lines): lines of pCodigoUsuario and of user
    // 0, or of everyone for 0.
    DataPacket ListarLotes(qint64 pCodigoProduto, int pCodigoUsuario) const;
    DataPacket ListarSegregados(qint64 pCodigoProduto, int pCodigoUsuario) const;
    DataPacket ListarDevolvidos(qint64 pCodigoProduto, int pCodigoUsuario) const;
    DataPacket ListarUsuarios(TTipoLista pTipoLista, qint64 pCodigoProduto) const;
    DataPacket PlanilhaCegaProdutos() const;
    DataPacket PlanilhaCegaLotes() const;
    DataPacket PlanilhaCegaEANs() const;
    static DataPacket AcompanharConferencia();
    static DataPacket AcompanharConferenciaFornecedor(int pCodigo);
    static DataPacket AcompanharConferenciaPedido(int pCodigo);
    // Confirmed invoices by the day of their checking; an invalid date is no bound, invoice 0
    // and an empty number are every one.
    static DataPacket EntradaDetalhe(int pCdEntrada, const QDate& pDtInicial, const QDate& pDtFinal,
                                     const QString& pNrFiscal);
    static DataPacket EntradaDetalheLote(int pCdEntrada);
    static DataPacket EntradaEspelho(qint64 pCdProduto, int pCdEntrada, const QDate& pDtInicial, const QDate& pDtFinal,
                                     const QString& pNrFiscal);
    // Controlled-product labels: with a start date, the confirmed lines of confirmed invoices
    // checked in the period; without, the checking work of open invoices. Product 0, invoice 0,
    // an invalid end date and an empty number do not filter. Writes the statement and its
    // values to "EtqControlados.Sql" in the working folder (a failure there only warns).
    static DataPacket EtqControlados(qint64 pCdProduto, int pCdEntrada, const QDate& pDtInicial, const QDate& pDtFinal,
                                     const QString& pNrFiscal);
    static DataPacket EtqControladosEstoque(qint64 pCdProduto);
    // The invoice's batch that a checker typed: for products with control 2 or 3 the batch
    // named by the expiry date ("yymmdd", pDataVencimento in the workstation's format),
    // otherwise pLote. Not on the invoice: control 1 and 2 raise "[TEntrada] Lote inválido!\rO
    // Lote informado não faz parte desta Entrada ou foi removido."; control 3 creates the batch
    // (expiry 120 months ahead, named by it) and enters it with 0 units for pCodigoUsuario;
    // other controls give nullptr. The caller owns the result.
    std::unique_ptr<TLote> LocalizarLote(TProduto& pProduto, const QString& pCodigoUsuario, const QString& pLote,
                                         const QString& pDataVencimento);
    static DataPacket AnaliseMovimentacaoEntrSaida(int pAnoBase, qint64 pCdProduto, int pCdEnderecoSetor,
                                                   int pCdFabricante);

    // ---- reports and indicators ----

    // Periods are the texts the user typed ("dd/mm/yyyy").
    static DataPacket RelatorioEficiencia(const QString& pDataInicial, const QString& pDataFinal);
    // Tipo 0..6: invoices, invoices checked, volumes, volumes checked, units, units checked,
    // efficiency in percent; columns Label, Value, RGB.
    static DataPacket GraficosEficiencia(const QString& pDataInicial, const QString& pDataFinal, int Tipo);
    // pTipo < 0: report form; otherwise the chart form, which stops at the current time.
    static DataPacket RelatorioEficienciaDiario(int pMes, int pAno, int pTipo);
    // pTipo 0: report form; otherwise the chart form (stopping at the current time for 1).
    static DataPacket RelatorioEficienciaMensal(int pAno, int pTipo);
    static DataPacket RelatorioProducao(const QDateTime& vData);
    static DataPacket RelatorioProducaoExcl(const QDateTime& vData);
    static DataPacket RelatorioProducaoVolume(const QDateTime& vData);
    static DataPacket RelatorioProducaoTempo(const QDateTime& vData);
    static DataPacket RelatorioProdutividadeGeral(const QString& pDataInicial, const QString& pDataFinal);
    // Also writes its statement to "ProdIndividual.Sql" in the working directory.
    static DataPacket RelatorioProdutividadeIndividual(const QString& pDataInicial, const QString& pDataFinal);
    static DataPacket RelatorioProdutividadeIndividualDiario(int pMes, int pAno, int pCodigoUsuario);
    static DataPacket RelatorioProdutividadeIndividualMensal(int pAno, int pCodigoUsuario);
    static DataPacket RelatorioEntradaPorProduto(qint64 pCodigoProduto, const QString& pCodigoLote,
                                                 const QString& pDataInicial, const QString& pDataFinal);
    static DataPacket RelatorioLotesDivergentes(const QString& pCodigo, const QString& pDataEntrada,
                                                const QString& pNotaFiscal, const QString& pDataNotaFiscal,
                                                const QString& pCodigoEntradaTipo, const QString& pCodigoFornecedor,
                                                const QString& pCodigoProduto);
    static DataPacket RelatorioLotesDivergentesProdutos(int pCodigoEntrada);
    static DataPacket RelatorioLotesDivergentesLotes(int pCodigoEntrada);
    static DataPacket RelatorioValidadeMinima(const QString& pCodEntrada, const QString& pDataInicial,
                                              const QString& pDataFinal, const QString& pCodTipo,
                                              const QString& pNotaFiscal, const QString& pCodFornecedor,
                                              const QString& pCodProduto);

    // Dashboard queries. Dates go as "yyyy-mm-dd" (the time of day dropped; the end bound is
    // midnight starting the final day); no start date is 1 January 1900 (no lower bound), no
    // end date 31 December 2099. pAnoBase 0: every month.
    // Checked units per month (AnoBase, MesBase, QtEntrada), the twelve months ending with
    // pMesBase/pAnoBase.
    static DataPacket DhsEntradaAnual(int pCdEntrada, const QDateTime& pDtInicial, const QDateTime& pDtFinal,
                                      const QString& pNrFiscal, int pAnoBase, int pMesBase);
    // Per sector of the month pMesBase/pAnoBase ("Não endereçado" for products without one):
    // checked (nmEnderecoSetor, QtEntrada), returned (QtDevolvida) and segregated (QtSegregada)
    // units. The returned and segregated queries take only the month and year.
    static DataPacket DhsEntradaMesSetor(int pCdEntrada, const QDateTime& pDtInicial, const QDateTime& pDtFinal,
                                         const QString& pNrFiscal, int pAnoBase, int pMesBase);
    static DataPacket DhsDevolucaoMesSetor(int pCdEntrada, const QDateTime& pDtInicial, const QDateTime& pDtFinal,
                                           const QString& pNrFiscal, int pAnoBase, int pMesBase);
    static DataPacket DhsSegregadoMesSetor(int pCdEntrada, const QDateTime& pDtInicial, const QDateTime& pDtFinal,
                                           const QString& pNrFiscal, int pAnoBase, int pMesBase);
    // Units checked per user (CdUsuario, NmUsuario, Entrada) between two checking days: the
    // confirmed lines for every invoice (0) or a checked one, the work in progress of an open one.
    static DataPacket DhsEntrPorUsuario(int pCdEntrada, const QDateTime& pDtInicial, const QDateTime& pDtFinal);
    // Units of checked invoices per sector (NmEnderecoSetor as stored, QtEntra) in a month.
    static DataPacket DhsEntrPorSetor(int pMesBase, int pAnoBase);
    // Totals of the invoices checked in a period (one row, NULL where nothing matches):
    // QtNotaFiscal, QtEntrada, QtSegregado, QtDevolvida and QtEspera (waiting-area stock of
    // their batches). No date is no bound here.
    static DataPacket DshEntrada01(int pCdEntrada, const QDateTime& pDtInicial, const QDateTime& pDtFinal);
    // Every invoice checked in the period, or entered in it and not yet checked, with its
    // units, the load's arrival, its waiting-area stock and its first and last checking start.
    static DataPacket AcompanhamentoCheckIn(const QDateTime& pDtInicial, const QDateTime& pDtFinal);
    // Units checked per operator: CdUsuario, NmUsuario, one column per sector in ascending
    // sector-code order (titled by the sector's name without "PICKING ", 0 where none) and
    // TotalSKU; rows by operator name. No date: no bound. Raises "Não há dados de CheckIn
    // nesse período!" (logged) when the period has no check-in. Writes its statement and values
    // to "DesempCheckIn.Sql" in the working folder (a failure only warns).
    static DataPacket DesempenhoCheckIn(const QDateTime& pDtInicial, const QDateTime& pDtFinal);
    // The column title of a sector in DesempenhoCheckIn, unique among pUsados (compared
    // ignoring case, as field lookups do): the name without "PICKING "; "Setor " + code when
    // nothing is left; " (" + code + ")" added while the title is taken.
    static QString TituloSetorCheckIn(int pCdSetor, const QString& pNmSetor, const QStringList& pUsados);

private:
    void ValidarDados();
    // Why the confirmation's batches cannot enter stock (see Salvar), "" when they can; reads only.
    QString RecusaLotes(int pTipoConferencia) const;
    // The batch exists and is the product's: checked inside the entry's frame, once the product
    // is known to be on the invoice, before anything is written.
    void ValidarLoteDoProduto(qint64 pCodigoProduto, int pCodigoLote) const;
    void SalvarProdutos(int pCodigoUsuario);
    // The stock movements of the confirmation, product by product: every checked, segregated or
    // returned unit enters the receiving type's area, then the segregated units leave it for the
    // segregated stock and the returned ones leave the warehouse.
    void SalvarMovimentos(int pCodigoUsuario, int pEstoqueTipo);
    void SalvarEntrada(int pCodigoUsuario);
    void LimparLotesValidadeMinima();
    void AtualizarStatus();
    // The frame of the checking entries and removals: in the caller's transaction or one of
    // its own, pOperacao, then the product's line totals; failures logged and raised with the
    // prefix.
    void Conferencia(qint64 pCodigoProduto, const std::function<void()>& pOperacao);
    // Locks the product's invoice line and returns its divergence; raises pMensagem when the
    // product is not on the invoice.
    int TravarProduto(qint64 pCodigoProduto, const QString& pMensagem);
    DataPacket ListarPorProduto(TQuery* pQry, qint64 pCodigoProduto) const;
    // Segregated or returned checking (the reason kind in pMotivo).
    void ConferirMotivo(const TMotivoConferencia& pMotivo, qint64 pCodigoProduto, int pCodigoLote, int pCodigoUsuario,
                        int pCodigoMotivo, int pQuantidade, TTipoAcao pAcao);

    int FCodigo = 0;
    QDateTime FData;
    QString FNotaFiscal;
    QDateTime FDataNotaFiscal;
    QDateTime FDataConferencia;
    TReferencia<TFornecedor> FFornecedor{&TFornecedor::PegarFornecedor, -1};
    TReferencia<TEntradaTipo> FTipo{&TEntradaTipo::PegarTipo};
    std::unique_ptr<TEntradaStatus> FStatus;
    std::unique_ptr<TImpressaoStatus> FImpressao;
    std::unique_ptr<TSegregadoMotivo> FMotivoSegregado;
    QDate FDtChegadaCarga;
    QString FHrChegadaCarga;
    QDateTime FChegaCarga;
    int FTpMarcacao = 0;
    QDateTime FInicioConferencia;
    QDateTime FFinalConferencia;
};
