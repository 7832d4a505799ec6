#pragma once
// Base of the small status and type classes that are only a code and a name, filled from the
// row their owner's query returns.
#include "foundation/TPadrao.h"

class TCodigoNome : public TPadrao {
public:
    TCodigoNome() = default;
    TCodigoNome(int pCodigo, const QString& pNome) : FCodigo(pCodigo), FNome(pNome) {}

    int Codigo() const { return FCodigo; }
    void SetCodigo(int v) { FCodigo = v; }
    const QString& Nome() const { return FNome; }
    void SetNome(const QString& v) { FNome = v; }

private:
    int FCodigo = 0;
    QString FNome;
};
