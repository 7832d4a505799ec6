#pragma once
// A load: one truck trip of a route, with its driver and truck, the window of order dates it
// takes and the orders assigned to it (tbSaida.cdCarga). For now: reading a load.
#include "foundation/DataPacket.h"
#include "foundation/TPadrao.h"
#include "foundation/TReferencia.h"
#include "model/shipping/TCaminhao.h"
#include "model/shipping/TCargaStatus.h"
#include "model/shipping/TMotorista.h"
#include "model/shipping/TRota.h"

#include <QDateTime>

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

private:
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
