#pragma once
// A returnable box (tote) that carries the volumes of outbound orders to the clients' stores
// and comes back: registered (1 available), linked to a volume (2 occupied), at the store (3),
// withdrawn with a reason (4), in transit (5). The volume operations change the statuses of
// their boxes in their own statements.
//
// None of the box operations opens a transaction or writes an audit record: they run inside
// the caller's transaction when there is one.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"
#include "foundation/data/TReferencia.h"
#include "model/shipping/TCaixaMotivoRetirada.h"
#include "model/shipping/TCaixaStatus.h"
#include "model/shipping/TCaixaTipo.h"

#include <memory>

class TCaixa : public TPadrao {
public:
    QString NomeClasse() const override { return QStringLiteral("TCaixa"); }

    qint64 Codigo() const { return FCodigo; }
    void SetCodigo(qint64 v) { FCodigo = v; }
    // The box type, loaded on first use (type 0, the closed box, too); nullptr without type.
    int CodigoTipo() const { return FTipo.Codigo(); }
    TCaixaTipo* Tipo() { return FTipo.Objeto(); }
    void SetTipo(std::unique_ptr<TCaixaTipo> v) { FTipo.SetObjeto(std::move(v)); }
    TCaixaStatus* Status() const { return FStatus.get(); }
    void SetStatus(std::unique_ptr<TCaixaStatus> v) { FStatus = std::move(v); }
    // Present only while the box is withdrawn with a reason.
    TCaixaMotivoRetirada* MotivoRetirada() const { return FMotivoRetirada.get(); }
    void SetMotivoRetirada(std::unique_ptr<TCaixaMotivoRetirada> v) { FMotivoRetirada = std::move(v); }

    // A new box object (the caller owns it). A code without row logs and raises "Código da
    // Caixa não encontrado!".
    static std::unique_ptr<TCaixa> PegarCaixa(qint64 pCodigo);
    // The same without the check: a code without row gives a box whose codes are 0 and whose
    // names are empty.
    static std::unique_ptr<TCaixa> GetCaixa(qint64 pCodigo);
    // Registers the box, or registers it again: the type, status 1 and no reason. A failure
    // is logged ("[TCaixa] " + message) and raised.
    static void InserirCaixa(int pCodigoTipo, qint64 pCodigoCaixa);
    // Deletes the box. A box some volume or picking collector refers to raises "Operação não
    // permitida!\rEsta Caixa possui histórico de uso e não pode ser excluída. " (logged); any
    // other failure reaches the caller unchanged.
    static void ExcluirCaixa(qint64 pCodigoCaixa);
    // Status 3 (at the store), no reason.
    static void RegistrarEmLoja(qint64 pCodigoCaixa);
    // Status 1 (available), no reason. A failure logs "[TCaixa] Erro: " + message and raises
    // "Erro: " + message.
    static void RegistrarRetorno(qint64 pCodigoCaixa);
    // Status 4 (withdrawn) with the reason.
    static void RetirarCaixa(int pCodigoMotivo, qint64 pCodigoCaixa);

    // Boxes whose code lies between the two (inclusive): cdCaixa, cdCaixaTipo, nmCaixaTipo,
    // cdCaixaStatus, nmCaixaStatus, cdCaixaMotivoRetirada (0 when none),
    // nmCaixaMotivoRetirada ("" when none).
    static DataPacket Pesquisar(qint64 pCodigoInicial, qint64 pCodigoFinal);
    // Where the boxes are: the available and never-used boxes without order data; the
    // occupied and in-transit boxes once per volume of the box's latest order; the boxes at a
    // store with the volume whose status was set last. Dates in the workstation's short
    // format, blank = no bound (a bound leaves out the rows without an order); status, client
    // and route 0 = all. Ordered by status name, then client name.
    static DataPacket RelatorioStatus(const QString& pDtInicio, const QString& pDtFinal, int pCdCaixaStatus,
                                      int pCdCliente, int pCdRota);
    // The same description with the number of rows of each set first (Qtd): available or
    // never used, occupied (an occupied box without volume is listed too), at a store and in
    // transit, each with its latest order's volumes.
    static DataPacket RelRastreamentoStatus(const QString& pDtInicio, const QString& pDtFinal, int pCdCaixaStatus,
                                            int pCdCliente, int pCdRota);
    // Boxes at a store or in transit per route, client, order date and status name: TCxa
    // (boxes of the client), CdRota, NmRota, CdCliente, NmCliente, DtSaida, NmCaixaStatus,
    // QtdCxa.
    static DataPacket RelCaixaSitRotaCli(int pCdRota, int pCdCliente, const QString& pDataInicial,
                                         const QString& pDataFinal);

private:
    static std::unique_ptr<TCaixa> Ler(qint64 pCodigo, bool pExigir);
    static void AlterarStatus(TQuery& pQry, qint64 pCodigoCaixa);
    static DataPacket AbrirRelatorio(TQuery& pQry, const QString& pDtInicio, const QString& pDtFinal,
                                     int pCdCaixaStatus, int pCdCliente, int pCdRota);

    qint64 FCodigo = 0;
    TReferencia<TCaixaTipo> FTipo{&TCaixaTipo::PegarTipoCaixa, -1};
    std::unique_ptr<TCaixaStatus> FStatus;
    std::unique_ptr<TCaixaMotivoRetirada> FMotivoRetirada;
};
