#pragma once
// A receiving invoice status (1 open for checking, 2 checked). Code and name; the list comes from its table.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TCodigoNome.h"

class TEntradaStatus : public TCodigoNome {
public:
    using TCodigoNome::TCodigoNome;
    QString NomeClasse() const override { return QStringLiteral("TEntradaStatus"); }

    // Code and name of every row, by code.
    static DataPacket ListarStatus();
};
