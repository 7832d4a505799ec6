#pragma once
// A plain code and name, for the small lookup objects that are no business class (no log, no
// data module): a street of the warehouse, a movement type.
#include <QString>

class TCodigoNomeSimples {
public:
    TCodigoNomeSimples() = default;
    TCodigoNomeSimples(int pCodigo, const QString& pNome) : FCodigo(pCodigo), FNome(pNome) {}

    int Codigo() const { return FCodigo; }
    void SetCodigo(int v) { FCodigo = v; }
    const QString& Nome() const { return FNome; }
    void SetNome(const QString& v) { FNome = v; }

private:
    int FCodigo = 0;
    QString FNome;
};
