#pragma once
// A truck of a carrier: body dimensions in metres, usable percentage and load capacity.
// The table keeps centimetres (x 100), cubic centimetres (x 1 000 000) and thousandths of
// the capacity (x 1000).
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"
#include "foundation/data/TReferencia.h"
#include "model/shipping/TCaminhaoStatus.h"
#include "model/shipping/TTransportadora.h"

#include <memory>

class THistorico;

class TCaminhao : public TPadrao {
public:
    QString NomeClasse() const override { return QStringLiteral("TCaminhao"); }

    int Codigo() const { return FCodigo; }
    void SetCodigo(int v) { FCodigo = v; }
    const QString& Nome() const { return FNome; }
    void SetNome(const QString& v) { FNome = v; }
    const QString& Placa() const { return FPlaca; }
    void SetPlaca(const QString& v) { FPlaca = v; }
    float Altura() const { return FAltura; }
    void SetAltura(float v) { FAltura = v; }
    float Largura() const { return FLargura; }
    void SetLargura(float v) { FLargura = v; }
    float Comprimento() const { return FComprimento; }
    void SetComprimento(float v) { FComprimento = v; }
    // Cubic metres.
    float Volume() const { return static_cast<float>(static_cast<double>(FVolumeCm3) / 1000000.0); }
    void SetVolume(float v) { FVolumeCm3 = static_cast<qint64>(static_cast<double>(v) * 1000000.0 + 0.5); }
    int Aproveitamento() const { return FAproveitamento; }
    void SetAproveitamento(int v) { FAproveitamento = v; }
    qint64 Capacidade() const { return FCapacidade; }
    void SetCapacidade(qint64 v) { FCapacidade = v; }
    TCaminhaoStatus* Status() const { return FStatus.get(); }
    void SetStatus(std::unique_ptr<TCaminhaoStatus> v) { FStatus = std::move(v); }
    int CodigoTransportadora() const { return FTransportadora.Codigo(); }
    void SetCodigoTransportadora(int v) { FTransportadora.SetCodigo(v); }
    TTransportadora* Transportadora() { return FTransportadora.Objeto(); }
    void SetTransportadora(std::unique_ptr<TTransportadora> v) { FTransportadora.SetObjeto(std::move(v)); }

    // cdCaminhao, nmCaminhao, Placa, Volume (usable, cubic centimetres), Capacidade (as
    // stored), cdCaminhaoStatus, nmCaminhaoStatus, cdTransportadora, nmTransportadora.
    static DataPacket Pesquisar(const QString& pCodigo, const QString& pNome, const QString& pPlaca,
                                const QString& pStatus, const QString& pCodigoTransportadora);
    // A new truck (the caller owns it); a missing code logs and raises
    // "Código do Caminhão não encontrado!".
    static std::unique_ptr<TCaminhao> PegarCaminhao(int pCodigo);
    // Height x width x length in cubic metres. The product is taken in 64 bits from the
    // dimensions in whole centimetres, as the table keeps them (2.5 x 2.4 x 7 gives exactly
    // 42); a negative or non-finite dimension, or a product the table cannot hold, is
    // refused: logged and raised.
    float CalcularVolume(float pAltura, float pLargura, float pComprimento) const;
    // Checks, recomputes the volume and saves with its audit record. Failures are logged and
    // raised with the class prefix.
    void Salvar(THistorico& pHistorico);
    static void Excluir(int pCodigo, THistorico& pHistorico);

private:
    void Validar() const;
    qint64 CalcularVolumeCm3(float pAltura, float pLargura, float pComprimento) const;

    int FCodigo = 0;
    QString FNome;
    QString FPlaca;
    float FAltura = 0;
    float FLargura = 0;
    float FComprimento = 0;
    qint64 FVolumeCm3 = 0;
    int FAproveitamento = 0;
    qint64 FCapacidade = 0;
    std::unique_ptr<TCaminhaoStatus> FStatus;
    TReferencia<TTransportadora> FTransportadora{&TTransportadora::PegarTransportadora};
};
