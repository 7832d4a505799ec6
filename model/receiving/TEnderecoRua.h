#pragma once
// A street of the warehouse: a plain code and name, filled from its address's row.
#include <QString>

class TEnderecoRua {
public:
    TEnderecoRua() = default;
    TEnderecoRua(int pCodigo, const QString& pNome) : FCodigo(pCodigo), FNome(pNome) {}

    int Codigo() const { return FCodigo; }
    void SetCodigo(int v) { FCodigo = v; }
    const QString& Nome() const { return FNome; }
    void SetNome(const QString& v) { FNome = v; }

private:
    int FCodigo = 0;
    QString FNome;
};
