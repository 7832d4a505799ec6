#pragma once
// A delivery route: its status, the box type its volumes use, its driver and truck, and the
// ordered list of its clients.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"
#include "foundation/data/TReferencia.h"
#include "model/shipping/TCaixaTipo.h"
#include "model/shipping/TCaminhao.h"
#include "model/shipping/TMotorista.h"
#include "model/shipping/TRotaStatus.h"

#include <memory>

class THistorico;

class TRota : public TPadrao {
public:
    QString NomeClasse() const override { return QStringLiteral("TRota"); }

    int Codigo() const { return FCodigo; }
    void SetCodigo(int v) { FCodigo = v; }
    // The code the route had when loaded (0 for a new route); a save moves that row.
    int CodigoAnterior() const { return FCodigoAnterior; }
    const QString& Nome() const { return FNome; }
    void SetNome(const QString& v) { FNome = v; }
    TRotaStatus* Status() const { return FStatus.get(); }
    void SetStatus(std::unique_ptr<TRotaStatus> v) { FStatus = std::move(v); }
    int CodigoTipoCaixa() const { return FTipoCaixa.Codigo(); }
    TCaixaTipo* TipoCaixa() { return FTipoCaixa.Objeto(); }
    void SetTipoCaixa(std::unique_ptr<TCaixaTipo> v) { FTipoCaixa.SetObjeto(std::move(v)); }
    int CodigoMotorista() const { return FMotorista.Codigo(); }
    TMotorista* Motorista() { return FMotorista.Objeto(); }
    void SetMotorista(std::unique_ptr<TMotorista> v) { FMotorista.SetObjeto(std::move(v)); }
    int CodigoCaminhao() const { return FCaminhao.Codigo(); }
    TCaminhao* Caminhao() { return FCaminhao.Objeto(); }
    void SetCaminhao(std::unique_ptr<TCaminhao> v) { FCaminhao.SetObjeto(std::move(v)); }

    // cdRota, nmRota, cdRotaStatus, nmRotaStatus. Blank filters match everything; the name
    // matches by containing; code and status are "like" patterns on their text.
    static DataPacket Pesquisar(const QString& pCodigo, const QString& pNome, const QString& pStatus);
    // A new route (the caller owns it); a missing code raises "Código da Rota não encontrado!"
    // without logging.
    static std::unique_ptr<TRota> PegarRota(int pCodigo);
    // The route's name, "" when there is none.
    static QString GetNome(int pCdRota);
    // cdCliente, nmCliente, OrdemRota of this route's clients, in route order.
    DataPacket ListarClientes() const;
    // Checks (the box type, driver and truck are loaded from the codes given), saves the route
    // (renumbering it when its code changed), gives it the clients of pClientes (cdCliente,
    // OrdemRota, in packet order) and writes its audit records. Checks raise EVexaErroAjuda
    // without logging; save failures roll back and are raised unchanged.
    void Salvar(int pCodigoTipo, int pCodigoMotorista, int pCodigoCaminhao, const DataPacket& pClientes,
                THistorico& pHistorico);
    // Releases the route's clients and deletes it; any failure raises
    // "Operação inválida!\rExistem vínculos que impedem a exclusão desta Rota.".
    static void Excluir(int pCodigo, THistorico& pHistorico);

private:
    void Validar(int pCodigoTipo, int pCodigoMotorista, int pCodigoCaminhao);
    void SalvarClientes(int pCodigo, const DataPacket& pClientes) const;

    int FCodigo = 0;
    int FCodigoAnterior = 0;
    QString FNome;
    std::unique_ptr<TRotaStatus> FStatus;
    TReferencia<TCaixaTipo> FTipoCaixa{&TCaixaTipo::PegarTipoCaixa, -1};
    TReferencia<TMotorista> FMotorista{&TMotorista::PegarMotorista};
    TReferencia<TCaminhao> FCaminhao{&TCaminhao::PegarCaminhao};
};
