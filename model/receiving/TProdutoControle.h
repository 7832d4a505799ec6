#pragma once
// Control type of a product and of a storage sector (1 = "Controle por Lote").
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TCodigoNome.h"

#include <memory>

class TProdutoControle : public TCodigoNome {
public:
    using TCodigoNome::TCodigoNome;
    QString NomeClasse() const override { return QStringLiteral("TProdutoControle"); }

    // cdProdutoControle, nmProdutoControle of every control type.
    static DataPacket ListarControles();
    // A new object (the caller owns it) for that code; a code that does not exist gives an
    // object with code 0 and an empty name.
    static std::unique_ptr<TProdutoControle> PegarProdutoControle(int pCodigo);
};
