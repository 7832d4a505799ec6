#pragma once
// A load: one truck trip of a route, with its driver and truck, the window of order dates it
// takes and the orders assigned to it (tbSaida.cdCarga). Its life: 1 registered, 2 checking
// (first dock scan), 3 checked, 4 loading (first loading scan), 5 loaded, 6 in transit, 7
// delivered; checking is optional and both cancels return it to 1. Each step reloads the
// status inside its own transaction (joining the caller's) before checking it, and pushes
// its stage to the orders of the load: each step acts only on a load (and on volumes) in the
// status the step before it leaves.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"

class THistorico;
#include "foundation/data/TReferencia.h"
#include "model/shipping/TCaminhao.h"
#include "model/shipping/TCargaStatus.h"
#include "model/shipping/TMotorista.h"
#include "model/shipping/TRota.h"

#include <QDateTime>
#include <QList>
#include <QPair>

#include <memory>

class TCarga : public TPadrao {
public:
    QString NomeClasse() const override { return QStringLiteral("TCarga"); }

    int Codigo() const { return FCodigo; }
    void SetCodigo(int v) { FCodigo = v; }
    // First and last order date the load takes; the moment of departure (invalid until the
    // load leaves). Wall-clock values (uDataHora).
    const QDateTime& DataInicial() const { return FDataInicial; }
    void SetDataInicial(const QDateTime& v) { FDataInicial = v; }
    const QDateTime& DataFinal() const { return FDataFinal; }
    void SetDataFinal(const QDateTime& v) { FDataFinal = v; }
    const QDateTime& DataExpedicao() const { return FDataExpedicao; }
    void SetDataExpedicao(const QDateTime& v) { FDataExpedicao = v; }
    // Route, driver and truck, loaded by their codes on first use (0 = none).
    int CodigoRota() const { return FRota.Codigo(); }
    TRota* Rota() { return FRota.Objeto(); }
    void SetRota(std::unique_ptr<TRota> v) { FRota.SetObjeto(std::move(v)); }
    int CodigoMotorista() const { return FMotorista.Codigo(); }
    TMotorista* Motorista() { return FMotorista.Objeto(); }
    void SetMotorista(std::unique_ptr<TMotorista> v) { FMotorista.SetObjeto(std::move(v)); }
    int CodigoCaminhao() const { return FCaminhao.Codigo(); }
    TCaminhao* Caminhao() { return FCaminhao.Objeto(); }
    void SetCaminhao(std::unique_ptr<TCaminhao> v) { FCaminhao.SetObjeto(std::move(v)); }
    // None for a new load until it is read.
    TCargaStatus* Status() const { return FStatus.get(); }
    void SetStatus(std::unique_ptr<TCargaStatus> v) { FStatus = std::move(v); }
    // Truck and load figures recorded when loading ended (0 until then).
    qint64 VolumeCaminhao() const { return FVolumeCaminhao; }
    void SetVolumeCaminhao(qint64 v) { FVolumeCaminhao = v; }
    qint64 CapacidadeCaminhao() const { return FCapacidadeCaminhao; }
    void SetCapacidadeCaminhao(qint64 v) { FCapacidadeCaminhao = v; }
    qint64 VolumeCarga() const { return FVolumeCarga; }
    void SetVolumeCarga(qint64 v) { FVolumeCarga = v; }
    qint64 PesoCarga() const { return FPesoCarga; }
    void SetPesoCarga(qint64 v) { FPesoCarga = v; }

    // A new load with its status (the caller owns it). A code without row logs and raises
    // "Código da Carga não encontrado!".
    static std::unique_ptr<TCarga> PegarCarga(int pCodigo);

    // Dispatch productivity of the loads that left in the period (dates as typed, whole days):
    // one row per day of departure, route and client with its orders, volumes and served units.
    static DataPacket RelatorioProdutividade(const QString& pDataInicial, const QString& pDataFinal);

    // Registers a new load (code 0) or changes one: route, driver and truck must exist and be
    // active (EVexaErroAjuda with context 1, 2, 3); the packets' rows whose Ativo is 1 are the
    // chosen order types (cdSaidaTipo), sectors (cdEnderecoSetor), clients (cdCliente) and
    // orders (cdSaida), at least one order. A chosen order code that names no order is refused
    // before anything is written ("Código da Saída(n) não encontrado!"). With the loads and
    // orders locked, before anything is written: an order on another load past registration is
    // refused ("O Pedido n já faz parte da Carga c."), one on a registered load leaves it (a WARN
    // line says so); a load loaded, on the road or delivered keeps its orders as they are. The
    // scans of an order's volumes leave with it. A failure keeps the code the load had.
    void Salvar(int pCodigoRota, int pCodigoMotorista, int pCodigoCaminhao, const DataPacket& pTipos,
                const DataPacket& pSetores, const DataPacket& pClientes, const DataPacket& pSaidas,
                THistorico& pHistorico);
    // Deletes a load below status 6; its orders leave it and its choices and scans go with it.
    // A loaded one (5) first sends its orders' volumes back to dispatch.
    static void Excluir(int pCodigo, THistorico& pHistorico);

    // A dock scan of a volume while checking (status 2) or loading (4): a volume scanned on
    // any load is refused, and so, before anything is written, are a load loaded, on the road or
    // delivered (5 to 7), a checking scan on a load being loaded (4: "Operação não
    // permitida!\rEsta Carga já está sendo Carregada."), a volume that does not exist and a
    // volume of an order that is not on this load; the first scan of a step sets its status
    // (a loading scan from any status below 5). Scan and status change are committed
    // together; a deadlock with another workstation's step runs the scan again (RepetirSeImpasse).
    void ConferirVolume(qint64 pCodigoVolume, THistorico& pHistorico);
    void CarregarVolume(qint64 pCodigoVolume, THistorico& pHistorico);
    // Refuses a load with a volume (not cancelled) of its orders left unscanned, or whose units
    // are not in the dispatch area (it is neither in the dispatch area nor loaded).
    void ValidarConferencia() const;
    // Ends checking (3) or loading (5: ValidarConferencia, then the orders are loaded and the
    // truck and load figures recorded); the scans are emptied. Any other target is refused.
    void RegistrarConferencia(int pCodigoStatus, THistorico& pHistorico);
    // Both cancels take the load back to registered (1) with no scan: checking below 4,
    // loading below 5 (the scans of a load still in checking go too).
    void CancelarConferencia(THistorico& pHistorico);
    void CancelarCarregamento(THistorico& pHistorico);
    // Departure of a loaded load (5) only: the orders' loaded volumes go in transit with their
    // stock exits; the moment is the server's. A deadlock runs it again (RepetirSeImpasse).
    void RegistrarSaida(THistorico& pHistorico);
    // Delivery of a load in transit (6) only: pClientes (ListarClientesRegistroEntrega) gives
    // each client's moment (DtEntrega), matched on the order's real client (also while client
    // data are hidden); an order of a client it lacks is delivered at the server's moment. A
    // deadlock runs it again (as the end of checking or loading and the delete).
    void RegistrarEntrega(const DataPacket& pClientes, THistorico& pHistorico);
    // Reads the status of the load again.
    void AtualizarStatus();

    // Searches and lists (packets of dmCarga's queries).
    static DataPacket Pesquisar(const QString& pCodigo, const QString& pData, const QString& pCodigoRota,
                                const QString& pMotorista, const QString& pCaminhao, const QString& pPlaca,
                                const QString& pTransportadora, int pCdStatus);
    static DataPacket RelatorioCargaStatus(const QString& pCodigo, const QString& pData, const QString& pCodigoRota,
                                           const QString& pMotorista, const QString& pCaminhao, const QString& pPlaca,
                                           const QString& pTransportadora);
    // Candidate orders of the load: orders in status 4 or 5 dated in the period, on no load or
    // on this one, of the chosen clients (rows with Ativo 1, at least one) and, when any is
    // chosen, of the chosen types and with an item of the chosen sectors. The route takes part
    // in no selection.
    DataPacket FiltrarSaidas(int pCodigoRota, const DataPacket& pTipos, const DataPacket& pSetores,
                             const DataPacket& pClientes, const QDate& pDataInicial, const QDate& pDataFinal) const;
    DataPacket ListarClientes(const QString& pAtivo) const;
    DataPacket ListarSetores() const;
    DataPacket ListarTiposSaida() const;
    DataPacket ListarSaidas() const;
    DataPacket ListarSaidasConferencia(int pCodigoCliente) const;
    DataPacket ListarClientesRegistroEntrega() const;
    static DataPacket AcompanharCarregamento();
    static DataPacket AcompanharCarregamentoRota(int pCodigo);
    static DataPacket AcompanharCarregamentoCarga(int pCodigo);
    static DataPacket AcompanharCarregamentoCliente(int pCodigo);
    static DataPacket AcompanharCarregamentoSaida(qint64 pCodigo);

private:
    // Sets the status with its audit record (status 1 keeps the caller's remark).
    void AlterarStatus(int pStatus, THistorico& pHistorico);
    // Pushes a stage to the orders of the load: 7 dispatch, 8 loaded, 9 in transit.
    void AtualizarSaidas(int pEtapa, THistorico& pHistorico);
    void LimparConferencia() const;
    // The load's orders, their volumes and their batches, locked in the global order after the
    // load's row (a step that moves them takes them all first).
    void TravarSaidas() const;
    void RegistrarVolumePeso() const;
    void Validar(int pCodigoRota, int pCodigoMotorista, int pCodigoCaminhao);
    void SalvarTiposSaida(const DataPacket& pTipos) const;
    void SalvarSetores(const DataPacket& pSetores) const;
    void SalvarClientes(const DataPacket& pClientes) const;
    void SalvarSaidas(const DataPacket& pSaidas) const;
    // The scan of both steps: pStatus 2 checking, 4 loading.
    void Escanear(qint64 pCodigoVolume, int pStatus, THistorico& pHistorico);
    // The checks before a scan and a save (reads only).
    void ValidarVolume(qint64 pCodigoVolume) const;
    static void ValidarSaidas(const DataPacket& pSaidas);
    // The chosen orders and the loads they are on, locked and judged as Salvar says; returns the
    // orders taken from a registered load, with that load.
    QList<QPair<qint64, int>> TravarEscolha(const DataPacket& pSaidas);
    int CodigoStatus();

    int FCodigo = 0;
    QDateTime FDataInicial;
    QDateTime FDataFinal;
    QDateTime FDataExpedicao;
    TReferencia<TRota> FRota{&TRota::PegarRota};
    TReferencia<TMotorista> FMotorista{&TMotorista::PegarMotorista};
    TReferencia<TCaminhao> FCaminhao{&TCaminhao::PegarCaminhao};
    std::unique_ptr<TCargaStatus> FStatus;
    qint64 FVolumeCaminhao = 0;
    qint64 FCapacidadeCaminhao = 0;
    qint64 FVolumeCarga = 0;
    qint64 FPesoCarga = 0;
};
