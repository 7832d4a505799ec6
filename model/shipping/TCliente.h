#pragma once
// A client (the destination of the orders) and its delivery route.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"
#include "foundation/data/TReferencia.h"
#include "model/shipping/TRota.h"

#include <memory>

class THistorico;

class TCliente : public TPadrao {
public:
    QString NomeClasse() const override { return QStringLiteral("TCliente"); }

    // The name shown in place of a hidden client's (parameter saiExibirDadosCliente = 0).
    static const QString NomeOculto; // "DADOS DO CLIENTE OCULTOS"

    int Codigo() const { return FCodigo; }
    void SetCodigo(int v) { FCodigo = v; }
    const QString& Nome() const { return FNome; }
    void SetNome(const QString& v) { FNome = v; }
    // 0 = no route.
    int CodigoRota() const { return FRota.Codigo(); }
    void SetCodigoRota(int v) { FRota.SetCodigo(v); }
    TRota* Rota() { return FRota.Objeto(); }
    void SetRota(std::unique_ptr<TRota> v) { FRota.SetObjeto(std::move(v)); }

    // cdCliente, nmCliente, cdRota. Blank filters match everything; the name matches by
    // containing; the code is a "like" pattern on its text.
    static DataPacket Pesquisar(const QString& pCodigo, const QString& pNome);
    // A new client (the caller owns it). A negative code is a client whose data the outbound
    // lists hide: the client of its absolute value is read, but the object gets code 0 and
    // the name NomeOculto (its route is kept). No client logs and raises
    // "Código do Cliente não encontrado!".
    static std::unique_ptr<TCliente> PegarCliente(int pCodigo);
    // The first client with exactly this name.
    static std::unique_ptr<TCliente> PegarNomeCliente(const QString& pNome);
    // The client's name, "" when there is none.
    static QString GetNome(int pCdCliente);
    // Stores the client's route (0 = none; another code must be an existing route), with its
    // audit record. Failures are logged and raised with the class prefix.
    void Salvar(THistorico& pHistorico);

private:
    int FCodigo = 0;
    QString FNome;
    TReferencia<TRota> FRota{&TRota::PegarRota};
};
