#pragma once
// A stock-area type: 1 waiting area, 2 cross docking, 3 segregated, 4 and 6 storage
// addresses, 5 dispatch area, 7 reserved stock taken by picking; 0 outside the warehouse.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TCodigoNome.h"

class TEstoqueTipo : public TCodigoNome {
public:
    using TCodigoNome::TCodigoNome;
    QString NomeClasse() const override { return QStringLiteral("TEstoqueTipo"); }

    // cdEstoqueTipo, nmEstoqueTipo of every type but 0, by code.
    static DataPacket ListarTipos();
};
