#pragma once
// A kind of shipping box: inner dimensions, volume, usable percentage, weight, capacity, seals,
// unit value, tracking and status. Type 0 is the closed box (the product's own carton) and is
// never created here.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"
#include "model/shipping/TCaixaTipoStatus.h"

#include <memory>

class THistorico;

class TCaixaTipo : public TPadrao {
public:
    QString NomeClasse() const override { return QStringLiteral("TCaixaTipo"); }

    int Codigo() const { return FCodigo; }
    void SetCodigo(int v) { FCodigo = v; }
    const QString& Nome() const { return FNome; }
    void SetNome(const QString& v) { FNome = v; }
    int Altura() const { return FAltura; }
    void SetAltura(int v) { FAltura = v; }
    int Largura() const { return FLargura; }
    void SetLargura(int v) { FLargura = v; }
    int Comprimento() const { return FComprimento; }
    void SetComprimento(int v) { FComprimento = v; }
    int Volume() const { return FVolume; }
    void SetVolume(int v) { FVolume = v; }
    int Aproveitamento() const { return FAproveitamento; }
    void SetAproveitamento(int v) { FAproveitamento = v; }
    int Peso() const { return FPeso; }
    void SetPeso(int v) { FPeso = v; }
    int Capacidade() const { return FCapacidade; }
    void SetCapacidade(int v) { FCapacidade = v; }
    int QtdLacre() const { return FQtdLacre; }
    void SetQtdLacre(int v) { FQtdLacre = v; }
    double ValorUnitario() const { return FValorUnitario; }
    void SetValorUnitario(double v) { FValorUnitario = v; }
    bool Rastrear() const { return FRastrear; }
    void SetRastrear(bool v) { FRastrear = v; }
    TCaixaTipoStatus* Status() const { return FStatus.get(); }
    void SetStatus(std::unique_ptr<TCaixaTipoStatus> v) { FStatus = std::move(v); }

    // cdCaixaTipo, nmCaixaTipo, cdCaixaTipoStatus, nmCaixaTipoStatus, qtCaixas (boxes without a
    // withdrawal reason). Blank filters match everything; the name matches by containing;
    // code, tracking flag and status are "like" patterns on their text.
    static DataPacket Pesquisar(const QString& pCodigo, const QString& pNome, const QString& pRastrear,
                                const QString& pStatus);
    // A new box type (the caller owns it). A missing code logs and raises
    // "Código do Tipo de Caixa não encontrado!".
    static std::unique_ptr<TCaixaTipo> PegarTipoCaixa(int pCodigo);
    // Height x width x length, computed in 64 bits. A negative dimension, or a product too large
    // for the volume column (above 2147483647), is refused: logged and raised.
    int CalcularVolume(int pAltura, int pLargura, int pComprimento) const;
    // Checks, recomputes the volume and saves with its audit record; a new type takes the
    // greatest code + 1. Failures are logged and raised with the class prefix.
    void Salvar(THistorico& pHistorico);
    static void Excluir(int pCodigo, THistorico& pHistorico);

private:
    void Validar() const;

    int FCodigo = 0;
    QString FNome;
    int FAltura = 0;
    int FLargura = 0;
    int FComprimento = 0;
    int FVolume = 0;
    int FAproveitamento = 0;
    int FPeso = 0;
    int FCapacidade = 0;
    int FQtdLacre = 0;
    double FValorUnitario = 0;
    bool FRastrear = false;
    std::unique_ptr<TCaixaTipoStatus> FStatus;
};
