#pragma once
// Status of the trucks (2 = inactive). Code and name; the list comes from its table.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TCodigoNome.h"

class TCaminhaoStatus : public TCodigoNome {
public:
    using TCodigoNome::TCodigoNome;
    QString NomeClasse() const override { return QStringLiteral("TCaminhaoStatus"); }

    // Code and name of every row, by code.
    static DataPacket ListarStatus();
};
