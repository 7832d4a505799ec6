#pragma once
// A movement type: 1 entry, 2 internal, 3 exit. A plain code and name.
#include <QString>

class TMovimentacaoTipo {
public:
    TMovimentacaoTipo() = default;
    TMovimentacaoTipo(int pCodigo, const QString& pNome) : FCodigo(pCodigo), FNome(pNome) {}

    int Codigo() const { return FCodigo; }
    void SetCodigo(int v) { FCodigo = v; }
    const QString& Nome() const { return FNome; }
    void SetNome(const QString& v) { FNome = v; }

private:
    int FCodigo = 0;
    QString FNome;
};
