#pragma once
// A reason of stock reservations; BloqueiaEstoque: the reserved quantity is not available
// to picking.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TCodigoNome.h"

class TEstoqueReservaMotivo : public TCodigoNome {
public:
    TEstoqueReservaMotivo() = default;
    TEstoqueReservaMotivo(int pCodigo, const QString& pNome, bool pBloqueiaEstoque)
        : TCodigoNome(pCodigo, pNome), FBloqueiaEstoque(pBloqueiaEstoque) {}
    QString NomeClasse() const override { return QStringLiteral("TEstoqueReservaMotivo"); }

    bool BloqueiaEstoque() const { return FBloqueiaEstoque; }
    void SetBloqueiaEstoque(bool v) { FBloqueiaEstoque = v; }

    // cdReservaMotivo, nmReservaMotivo, BloqueiaEstoque of every reason, by code.
    static DataPacket Listar();

private:
    bool FBloqueiaEstoque = false;
};
