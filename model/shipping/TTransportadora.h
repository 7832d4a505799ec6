#pragma once
// A carrier: the company whose drivers and trucks take the loads out.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"
#include "model/shipping/TTransportadoraStatus.h"

#include <memory>

class THistorico;

class TTransportadora : public TPadrao {
public:
    QString NomeClasse() const override { return QStringLiteral("TTransportadora"); }

    int Codigo() const { return FCodigo; }
    void SetCodigo(int v) { FCodigo = v; }
    const QString& Nome() const { return FNome; }
    void SetNome(const QString& v) { FNome = v; }
    TTransportadoraStatus* Status() const { return FStatus.get(); }
    void SetStatus(std::unique_ptr<TTransportadoraStatus> v) { FStatus = std::move(v); }

    // cdTransportadora, nmTransportadora, cdTransportadoraStatus, nmTransportadoraStatus.
    static DataPacket Pesquisar(const QString& pCodigo, const QString& pTransportadora, const QString& pStatus);
    // A new carrier (the caller owns it); a missing code raises "Código da Transportadora
    // inválido!" without logging.
    static std::unique_ptr<TTransportadora> PegarTransportadora(int pCodigo);
    // Failures roll back and are raised unchanged, without logging.
    void Salvar(THistorico& pHistorico);
    static void Excluir(int pCodigo, THistorico& pHistorico);

private:
    void Validar() const;

    int FCodigo = 0;
    QString FNome;
    std::unique_ptr<TTransportadoraStatus> FStatus;
};
