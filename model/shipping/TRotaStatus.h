#pragma once
// Status of the routes (1 = active, 2 = inactive). Code and name; the list comes from its table.
#include "foundation/DataPacket.h"
#include "foundation/TPadrao.h"

class TRotaStatus : public TPadrao {
public:
    TRotaStatus() = default;
    TRotaStatus(int pCodigo, const QString& pNome) : FCodigo(pCodigo), FNome(pNome) {}
    QString NomeClasse() const override { return QStringLiteral("TRotaStatus"); }

    int Codigo() const { return FCodigo; }
    void SetCodigo(int v) { FCodigo = v; }
    const QString& Nome() const { return FNome; }
    void SetNome(const QString& v) { FNome = v; }

    // Code and name of every row, by code.
    static DataPacket ListarStatus();

private:
    int FCodigo = 0;
    QString FNome;
};
