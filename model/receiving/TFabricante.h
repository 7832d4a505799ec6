#pragma once
// A product manufacturer.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TCodigoNome.h"

#include <memory>

class TFabricante : public TCodigoNome {
public:
    using TCodigoNome::TCodigoNome;
    QString NomeClasse() const override { return QStringLiteral("TFabricante"); }

    // A new object (the caller owns it). A text that is not a whole number logs
    // "[TFabricante] Código do Fabricante inválido!" and raises the message without the prefix;
    // an unknown code likewise "Fabricante não encontrado!".
    static std::unique_ptr<TFabricante> PegarFabricante(const QString& pCodigo);
    // cdFabricante, nmFabricante of the manufacturers whose name contains the text (blank:
    // every manufacturer), by name.
    static DataPacket Pesquisar(const QString& pNome);
};
