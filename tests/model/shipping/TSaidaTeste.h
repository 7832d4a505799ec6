#pragma once
// Fixture of the outbound life-cycle tests: the shipping fixture plus a small warehouse.
//
//   sector 1 "Medicamentos"; addresses 1 "01010101" and 2 "01010102" (picking), 3 "11010101"
//   (pallet), the waiting area 999999 "99999999"; products 100 "Dipirona 500mg" (package 10,
//   picking address 1), 200 "Soro Fisiológico" (package 1, address 2), 300 "Fralda G" (no
//   address); batches 1 "L1" (exp. 31/01/2027) and 2 "L2" (30/06/2027) of 100, 3 "L3" and 4 "L4"
//   of 200, 5 "L5" of 300; user 3 "CAIO" (the audit record's user) and 4 "DORA".
#include "TExpedicaoTeste.h"

#include <QStringList>

#include <functional>

class TSaidaVolume;

class TSaidaTeste : public TExpedicaoTeste {
protected:
    void SetUp() override;

    static const char* const Armazem;

    void Sql(const QString& sql) const { ExecutarNoServidor(NomeBanco, sql); }
    // An order of client 5 (type 1 unless given) dated 02/03/2026, with no volume.
    void Saida(qint64 pCodigo, int pTipo = 1) const;
    // A volume of an order: box type 0 (closed) unless given, no box.
    void Volume(qint64 pCodigo, qint64 pSaida, int pNumero, int pStatus, int pCaixaTipo = 0) const;
    // The first column of the first row of a query on the shared connection, as a number.
    qint64 Numero(const QString& sql) const;
    // A batch line of a volume (address 0 = none), served as requested.
    void Lote(qint64 pVolume, int pLote, int pTipo, int pEndereco, int pQuantidade) const;
    // A product line of a volume, served as requested.
    void Produto(qint64 pVolume, qint64 pProduto, int pQuantidade, int pEmbalagem = 1) const;
    // A checked volume (status 6, numbered by its code's last digit) of an order with its batch
    // lines ("lote:tipo:endereço:quantidade", the stock types 1 waiting, 2 cross docking, 4
    // address), their products and their reservations.
    void Conferido(qint64 pVolume, qint64 pSaida, const QStringList& pLinhas) const;
    // A balance: "E" waiting, "C" cross docking, "P" address pEndereco, "X" dispatch; 0 when
    // there is no row.
    qint64 Saldo(const QString& pArea, int pLote, int pEndereco = 0) const;
    // Every balance row as "P<address>.<batch>=n" (addresses), "E<batch>=n" (waiting), "C" (cross
    // docking), "X" (dispatch), in that order.
    QString Saldos() const;
    // A trigger on the table raising a failure of that SQLSTATE (a deadlock by default: "deadlock
    // detected", 40P01) the first pVezes times a row is inserted or updated there, counted
    // across rollbacks (the sequence sqFalha); armed again, it counts from the start.
    void ArmarFalha(const QString& pTabela, int pVezes, const QString& pSqlState = QStringLiteral("40P01")) const;
    void DesarmarFalha(const QString& pTabela) const;
    // A volume's step as one case of a table: its name, the volume, the step and the refusal's
    // message ("" = accepted).
    struct TPassoVolume {
        const char* Nome;
        qint64 Volume;
        std::function<void(TSaidaVolume&, THistorico&)> Passo;
        QString Esperado;
    };
    // The cases of a table, each on its volume read afresh: the refusal's message with nothing
    // written (or accepted, something written), and every unit once after each.
    void ConferirPassos(std::initializer_list<TPassoVolume> pCasos);
    // Every balance row, reservation, volume and order status, batch and product line,
    // movement, volume history row and hand-over to the ERP, as one text: what a failed
    // operation must leave exactly as it was.
    QString Estado() const;
};

// While it lives, the pauses of the volume's steps (TSaidaVolume::Esperar: a failed status
// change, a dispatch's deadlock) take no time; a fixture holds one as a member.
class TSemEsperaVolume {
public:
    TSemEsperaVolume();
    ~TSemEsperaVolume();
    TSemEsperaVolume(const TSemEsperaVolume&) = delete;
    TSemEsperaVolume& operator=(const TSemEsperaVolume&) = delete;
};
