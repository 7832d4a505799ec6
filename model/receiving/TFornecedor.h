#pragma once
// A supplier of receiving invoices, with the minimum shelf life (in months) that goods
// received from it must still have.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"

#include <memory>

class THistorico;

class TFornecedor : public TPadrao {
public:
    QString NomeClasse() const override { return QStringLiteral("TFornecedor"); }

    int Codigo() const { return FCodigo; }
    void SetCodigo(int v) { FCodigo = v; }
    const QString& Nome() const { return FNome; }
    void SetNome(const QString& v) { FNome = v; }
    int ValidadeMinima() const { return FValidadeMinima; }
    void SetValidadeMinima(int v) { FValidadeMinima = v; }

    // cdFornecedor, nmFornecedor, ValidadeMinima, by name. A blank code matches every code (a
    // code is matched by "like" on its text); the name matches names containing it.
    static DataPacket Pesquisar(const QString& pCodigo, const QString& pFornecedor);
    // A new supplier (the caller owns it). No such code: logs "[TFornecedor] Código do
    // Fornecedor inválido!" and raises "Código do Fornecedor inválido!".
    static std::unique_ptr<TFornecedor> PegarFornecedor(int pCodigo);
    // Saves only the minimum shelf life. Products received from this supplier whose own minimum
    // shelf life was the supplier's old value, or none, take the new one. A minimum below 0 is
    // refused before anything is written. Failures are logged and raised with the class prefix.
    void Salvar(THistorico& pHistorico);

private:
    int FCodigo = 0;
    QString FNome;
    int FValidadeMinima = 0;
};
