#pragma once
// Stock reservations: a quantity of a batch held in one stock area (and address) for a
// purpose, so that other picking does not take it (tbEstoqueReserva). Stock types of a
// reservation: 4 an address's balance (with the address), 1 waiting area, 2 cross docking,
// 5 dispatch area (no address), 7 picking reservation, consumed by internal movements
// (TMovimentacao). Reason 1 holds an outbound volume's batches: cdRegistro is the volume.
//
// Every operation is a class function on the shared connection. Those that replace a volume's
// reservations run in the caller's transaction or in one of their own (committed, or rolled
// back on a failure); the others are single statements in the caller's transaction.
#include "foundation/entity/TPadrao.h"
#include "foundation/data/TReferencia.h"
#include "foundation/users/TUsuario.h"
#include "model/receiving/TEndereco.h"
#include "model/receiving/TEstoqueReservaMotivo.h"
#include "model/receiving/TEstoqueTipo.h"
#include "model/receiving/TLote.h"

#include <functional>
#include <memory>

class TQuery;

class TEstoqueReserva : public TPadrao {
public:
    TEstoqueReserva();
    QString NomeClasse() const override { return QStringLiteral("TEstoqueReserva"); }

    int Codigo() const { return FCodigo; }
    void SetCodigo(int v) { FCodigo = v; }
    qint64 CodigoRegistro() const { return FCodigoRegistro; }
    void SetCodigoRegistro(qint64 v) { FCodigoRegistro = v; }
    int QtdReservada() const { return FQtdReservada; }
    void SetQtdReservada(int v) { FQtdReservada = v; }
    TEstoqueTipo* Estoque() const { return FEstoque.get(); }
    TEstoqueReservaMotivo* Motivo() const { return FMotivo.get(); }
    // Address and batch: loaded on first use from their codes (0: none); setting an object
    // frees the previous one and takes its code.
    int CodigoEndereco() const { return FEndereco.Codigo(); }
    void SetCodigoEndereco(int v) { FEndereco.SetCodigo(v); }
    TEndereco* Endereco() { return FEndereco.Objeto(); }
    void SetEndereco(std::unique_ptr<TEndereco> v) { FEndereco.SetObjeto(std::move(v)); }
    int CodigoLote() const { return FLote.Codigo(); }
    void SetCodigoLote(int v) { FLote.SetCodigo(v); }
    TLote* Lote() { return FLote.Objeto(); }
    void SetLote(std::unique_ptr<TLote> v) { FLote.SetObjeto(std::move(v)); }
    int CodigoUsuario() const { return FCodigoUsuario; }
    TUsuario* Usuario() const { return FUsuario.get(); }
    void SetUsuario(std::unique_ptr<TUsuario> v)
    {
        FUsuario = std::move(v);
        FCodigoUsuario = FUsuario ? FUsuario->Codigo() : 0;
    }

    // ---- a volume's reservations (reason 1, record = the volume) ----
    // Replaces them by one reservation per batch line of the volume (its stock type, address
    // and batch) with the line's requested quantity. A failure logs "[TEstoqueReserva] " +
    // message + " Volume: " + the volume and raises message + " Volume: " + the volume.
    static void InserirVolume(qint64 pCodigoVolume);
    // The same with the served quantities, lines served with 0 left out. A failure logs
    // "[TEstoqueReserva] " + message and raises the message.
    static void InserirVolumeConferido(qint64 pCodigoVolume);
    // Replaces them by one dispatch-area reservation (type 5, no address) per batch of the
    // volume with the sum of its served quantities (lines served with 0 left out). A failure
    // waits a second, logs "[TEstoqueReserva] " + message and raises the message.
    static void MoverVolumeParaExpedicao(qint64 pCodigoVolume);
    // Deletes them (one statement, errors reach the caller unchanged).
    static void ExcluirVolume(qint64 pCodigoVolume);
    // Deletes the reason-1 reservations of every volume of the order; reservations of other
    // reasons stay.
    static void ExcluirSaida(qint64 pCodigoSaida);

    // ---- single reservations ----
    // Adds pQtReservada to the reservation of the same stock type, address, batch, reason and
    // record, or creates it (user and address 0: none). A reservation without an address never
    // matches: each call makes a row of its own. Two workstations adding to the same
    // reservation at once make one row (db/schema: AcrescentarReserva). Refused before anything
    // is written: a quantity not above 0, a user that does not exist, a volume's reservation
    // (reason 1) for a volume that does not exist. Any failure logs "[TEstoqueReserva] Ocorreu um
    // erro ao reserva o Lote" with its cause and raises "Ocorreu um erro ao reserva o Lote\r" +
    // the cause's message. Returns the reservation's code.
    static int InserirReservaLote(int pCdUsuario, int pCdEstoqueTipo, int pCdEndereco, int pCdLote,
                                  int pQtReservada, int pCdReservaMotivo, qint64 pCdRegistro);
    // Consumes pQtdLote of the batch's picking reservation (stock type 7) at the address
    // (0: the reservation without an address; of several, the oldest): a reservation holding
    // exactly pQtdLote is deleted, any other has it subtracted (it may go negative). Returns
    // whether a reservation changed (false when the batch has none there). In the caller's
    // transaction; errors reach the caller unchanged.
    static bool MoveByPicking(int pCdLote, int pQtdLote, int pCdEnderecoOrigem);

private:
    // The checks of InserirReservaLote (reads only).
    static void ValidarReservaLote(int pCdUsuario, int pQtReservada, int pCdReservaMotivo, qint64 pCdRegistro);
    // Replaces the volume's reservations with the statement pInserir, in the caller's
    // transaction or one of its own; a failure is passed to pFalha (the transaction already
    // rolled back), which logs and raises (keeping the failure's SQLSTATE).
    static void SubstituirReservasVolume(qint64 pCodigoVolume, TQuery& pInserir,
                                         const std::function<void(const std::exception&)>& pFalha);

    int FCodigo = 0;
    qint64 FCodigoRegistro = 0;
    int FQtdReservada = 0;
    std::unique_ptr<TEstoqueTipo> FEstoque;
    std::unique_ptr<TEstoqueReservaMotivo> FMotivo;
    TReferencia<TEndereco> FEndereco;
    TReferencia<TLote> FLote;
    std::unique_ptr<TUsuario> FUsuario;
    int FCodigoUsuario = 0;
};
