#pragma once
// Order types (2 = cross docking). Code and name; the list comes from its table.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"

class TSaidaTipo : public TPadrao {
public:
    TSaidaTipo() = default;
    TSaidaTipo(int pCodigo, const QString& pNome) : FCodigo(pCodigo), FNome(pNome) {}
    QString NomeClasse() const override { return QStringLiteral("TSaidaTipo"); }

    int Codigo() const { return FCodigo; }
    void SetCodigo(int v) { FCodigo = v; }
    const QString& Nome() const { return FNome; }
    void SetNome(const QString& v) { FNome = v; }

    // Code and name of every row, by code.
    static DataPacket ListarTipos();

private:
    int FCodigo = 0;
    QString FNome;
};
