#pragma once
// A driver of a carrier, with a validated CPF and phone numbers.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"
#include "foundation/data/TReferencia.h"
#include "model/shipping/TMotoristaStatus.h"
#include "model/shipping/TTransportadora.h"

#include <memory>

class THistorico;

class TMotorista : public TPadrao {
public:
    QString NomeClasse() const override { return QStringLiteral("TMotorista"); }

    int Codigo() const { return FCodigo; }
    void SetCodigo(int v) { FCodigo = v; }
    const QString& Nome() const { return FNome; }
    void SetNome(const QString& v) { FNome = v; }
    // As typed ("000.000.000-00" or digits); eleven zeros = a driver without CPF.
    const QString& CPF() const { return FCPF; }
    void SetCPF(const QString& v) { FCPF = v; }
    TMotoristaStatus* Status() const { return FStatus.get(); }
    void SetStatus(std::unique_ptr<TMotoristaStatus> v) { FStatus = std::move(v); }
    int CodigoTransportadora() const { return FTransportadora.Codigo(); }
    void SetCodigoTransportadora(int v) { FTransportadora.SetCodigo(v); }
    TTransportadora* Transportadora() { return FTransportadora.Objeto(); }
    void SetTransportadora(std::unique_ptr<TTransportadora> v) { FTransportadora.SetObjeto(std::move(v)); }

    // cdMotorista, nmMotorista, CPF, cdMotoristaStatus, nmMotoristaStatus, cdTransportadora,
    // nmTransportadora (drivers of a missing carrier are not listed).
    static DataPacket Pesquisar(const QString& pCodigo, const QString& pNome, const QString& pCPF,
                                const QString& pStatus, const QString& pCodigoTransportadora);
    // A new driver (the caller owns it); a missing code logs and raises
    // "Código do Motorista não encontrado!".
    static std::unique_ptr<TMotorista> PegarMotorista(int pCodigo);
    // Telefone, Observacao of this driver's phones.
    DataPacket ListarTelefones() const;
    // Checks, saves the driver and replaces its phones by the rows of pTelefones (Telefone,
    // Observacao), with its audit record. Failures are logged and raised with the class prefix.
    void Salvar(const DataPacket& pTelefones, THistorico& pHistorico);
    static void Excluir(int pCodigo, THistorico& pHistorico);

private:
    void Validar() const;
    void SalvarTelefones(int pCodigo, const DataPacket& pTelefones) const;

    int FCodigo = 0;
    QString FNome;
    QString FCPF;
    std::unique_ptr<TMotoristaStatus> FStatus;
    TReferencia<TTransportadora> FTransportadora{&TTransportadora::PegarTransportadora};
};
