#pragma once
// A stock movement: a quantity of a batch moved from one stock area to another, applied to the
// area balances and recorded in tbMovimentacao; and the movement dashboard, the movement
// history and the stock-at-date queries.
//
// Saving (the caller fills the properties, calls Salvar and frees the object):
//
//   TMovimentacao m;
//   m.SetCodigoUsuario(usuario);  m.SetCodigoLote(lote);  m.SetQtdMovimentada(12);
//   m.Tipo()->SetCodigo(2);                                // 1 entry, 2 internal, 3 exit
//   m.EstoqueOrigem()->SetCodigo(1);   m.SetOrigem("Área de Espera");
//   m.EstoqueDestino()->SetCodigo(4);  m.SetDestino("Endereço nº: 01010101");
//   m.SetCodigoEnderecoDestino(endereco);
//   m.Salvar();                                            // Codigo() is the new row's code
//
// Which balances change (stock types: 1 waiting area, 2 cross docking, 3 segregated by
// CodigoMotivo, 4 and 6 the storage address, 5 dispatch area, 7 picking reservation):
//   entry (1):    origin 3 takes from the segregated stock; destination 1, 2 or 6 (at the
//                 destination address) receives.
//   internal (2): origin 1, 2, 5 or 4 (at the origin address) gives; origin 7 consumes the
//                 picking reservation (TEstoqueReserva::MoveByPicking) and then takes from the
//                 waiting area (origin address 0) or the origin address; destination 1, 2, 4
//                 (at the destination address) or 5 receives.
//   exit (3):     origin 1, 2, 5, or 6 at the address held in CodigoEnderecoDestino (exits put
//                 the address the stock leaves there) gives; destination 3 receives into the
//                 segregated stock.
//   Any other pairing changes no balance; the movement is still recorded. An origin or
//   destination that is no stock type at all is refused ("Tipo de Estoque não encontrado!"). The two balances
//   change in a fixed order of areas (1 to 5, addresses by code), whichever is the origin, so
//   workstations moving a batch in opposite directions at once never deadlock. The row takes the
//   server's time, origin address 0 becomes the address "99999999" (the waiting area), and its
//   qtFinalOrigem / qtFinalDestino are the two balances right after the movement.
//
// Transactions: in a transaction of its own (committed), or inside the caller's. Any failure
// (an unknown batch or address, a missing "99999999" address, a take the waiting or dispatch
// area cannot give) undoes everything the save did: its own transaction is rolled back; in a
// caller's transaction it rolls back to a savepoint taken at its start, so every balance is as
// it was and the caller's transaction is still usable (the caller decides what follows). A
// deadlock runs it again (RepetirSeImpasse); any other failure is logged and raised as
// "[TMovimentacao] Erro ao salvar movimentação (Lote=n, Tipo=n): <cause>", with the cause's
// SQLSTATE.
//
// Lock order: the batch's row, then its balance rows (each balance change takes its batch
// first). A transaction that saves movements of several batches locks them all first, in code
// order (TravarLotes).
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"
#include "model/receiving/TEstoqueTipo.h"
#include "model/receiving/TMovimentacaoTipo.h"

#include <QDateTime>
#include <QList>

#include <memory>

class TMovimentacao : public TPadrao {
public:
    TMovimentacao();
    ~TMovimentacao() override;
    QString NomeClasse() const override { return QStringLiteral("TMovimentacao"); }

    qint64 Codigo() const { return FCodigo; }
    void SetCodigo(qint64 v) { FCodigo = v; }
    int CodigoMotivo() const { return FCodigoMotivo; } // segregation reason (stock type 3)
    void SetCodigoMotivo(int v) { FCodigoMotivo = v; }
    int CodigoUsuario() const { return FCodigoUsuario; }
    void SetCodigoUsuario(int v) { FCodigoUsuario = v; }
    int CodigoLote() const { return FCodigoLote; }
    void SetCodigoLote(int v) { FCodigoLote = v; }
    int CodigoEnderecoOrigem() const { return FCodigoEnderecoOrigem; } // 0: none
    void SetCodigoEnderecoOrigem(int v) { FCodigoEnderecoOrigem = v; }
    int CodigoEnderecoDestino() const { return FCodigoEnderecoDestino; } // 0: none
    void SetCodigoEnderecoDestino(int v) { FCodigoEnderecoDestino = v; }
    const QDateTime& DataHora() const { return FDataHora; } // the row takes the server's time
    void SetDataHora(const QDateTime& v) { FDataHora = v; }
    const QString& Origem() const { return FOrigem; }
    void SetOrigem(const QString& v) { FOrigem = v; }
    const QString& Destino() const { return FDestino; }
    void SetDestino(const QString& v) { FDestino = v; }
    int QtdMovimentada() const { return FQtdMovimentada; }
    void SetQtdMovimentada(int v) { FQtdMovimentada = v; }
    // The balances after the movement, as the saved row has them.
    int QtdFinalOrigem() const { return FQtdFinalOrigem; }
    void SetQtdFinalOrigem(int v) { FQtdFinalOrigem = v; }
    int QtdFinalDestino() const { return FQtdFinalDestino; }
    void SetQtdFinalDestino(int v) { FQtdFinalDestino = v; }
    TMovimentacaoTipo* Tipo() const { return FTipo.get(); }
    bool FlagIntegracao() const { return FFlagIntegracao; } // to be sent to the ERP
    void SetFlagIntegracao(bool v) { FFlagIntegracao = v; }
    TEstoqueTipo* EstoqueOrigem() const { return FEstoqueOrigem.get(); }
    TEstoqueTipo* EstoqueDestino() const { return FEstoqueDestino.get(); }

    // Applies the movement to the balances and records it (see above); Codigo, the origin
    // address (0 becomes the "99999999" address) and the two final balances take the saved
    // row's values. A quantity not above 0 is refused before anything is written
    // ("... Quantidade inválida!...", in the failure's message below).
    void Salvar();
    // The rows of the batches, locked until the transaction ends in code order (see above).
    static void TravarLotes(const QList<int>& pLotes);

    // ---- the movement dashboard ----
    // Quantities moved per operator, from the older movement log (MovimentacaoEstoque) and
    // from the internal movements of tbMovimentacao (from the waiting area, cross docking or an
    // address, to an address), each source grouped on its own and the two joined without
    // adding them: an operator with rows in both gets two rows unless their figures are equal.
    // Per day and operator (DtMovimentacao, Usuario, QtMovimentacao) of the days from
    // pDataIni to pDataFin (their dates), of one user (pCdUsuario; 0 all), by day.
    static DataPacket DshMovDiaria(const QDateTime& pDataIni, const QDateTime& pDataFin, int pCdUsuario);
    // The same per operator over the period (Usuario, QtMovimentacao), by name.
    static DataPacket DshMovMensal(const QDateTime& pDataIni, const QDateTime& pDataFin, int pCdUsuario);
    // The pIndTop rows with the largest quantities of the month pMesBase (1-12) of pAnoBase,
    // (Usuario, QtMovimentacao), by name.
    static DataPacket DshMovMensalTop10(int pMesBase, int pAnoBase, int pIndTop);

    // ---- history (dates in the workstation's format; a text that is no date raises
    // "'<text>' não é uma data válida") ----
    // Stock entries and exits of the product (0: every product) in the period: received
    // invoice batches ("Entrada"), dispatched batches per order ("Saida", negative) and
    // inventory adjustments ("Inventario"): Documento, Data, CdProduto, NmProduto, NmLote,
    // DtVencimento, Quant, Tipo; by product, date, type, document.
    static DataPacket HistoricoMovimentacao(qint64 pCdProduto, const QString& pDatainicio, const QString& pDataFinal);
    // Internal movements of the product (0: all) by the user (0: all) in the period, from both
    // sources of the dashboard: DataHora, CodProduto, Produto, Usuario, EnderecoOrigem,
    // TipoOrigem, EnderecoDestino, TipoDestino, Lote, DtFabricacao, DtVencimento,
    // QtMovimentacao; the waiting area shown as "Área de Espera"; by time and addresses.
    static DataPacket HistoricoMovimentacaoInterna(qint64 pCdProduto, int pCdUsuario, const QString& pDatainicio,
                                                   const QString& pDataFinal);
    // The quantity that entered (received invoice batches, adjustments) less the quantity that
    // left (dispatched batches) from the day after pDataEstoque on, for the product (0: every
    // product).
    static int SaldoEstoqueNaData(qint64 pCdProduto, const QString& pDataEstoque);

private:
    // The checks of Salvar (nothing read or written).
    void Validar() const;
    // The balance changes of the movement (FAreas...), the reservation taken by a picking first.
    void AplicarSaldos();
    // The balances and the row, in a transaction of its own or from a savepoint of the caller's.
    void Gravar();

    qint64 FCodigo = 0;
    int FCodigoMotivo = 0;
    int FCodigoUsuario = 0;
    int FCodigoLote = 0;
    int FCodigoEnderecoOrigem = 0;
    int FCodigoEnderecoDestino = 0;
    QDateTime FDataHora;
    QString FOrigem;
    QString FDestino;
    int FQtdMovimentada = 0;
    int FQtdFinalOrigem = 0;
    int FQtdFinalDestino = 0;
    std::unique_ptr<TMovimentacaoTipo> FTipo;
    bool FFlagIntegracao = false;
    std::unique_ptr<TEstoqueTipo> FEstoqueOrigem;
    std::unique_ptr<TEstoqueTipo> FEstoqueDestino;
    // The save's balance changes, in the order to apply them: stock type (1 waiting, 2 cross
    // docking, 3 segregated, 4 an address, 5 dispatch), the address (area 4 only) and the
    // signed quantity.
    QList<int> FAreas;
    QList<int> FEnderecos;
    QList<int> FQtds;
};
