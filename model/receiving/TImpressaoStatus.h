#pragma once
// A print status of a receiving invoice (1 once the invoice is confirmed). Code and name; the list comes from its table.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TCodigoNome.h"

class TImpressaoStatus : public TCodigoNome {
public:
    using TCodigoNome::TCodigoNome;
    QString NomeClasse() const override { return QStringLiteral("TImpressaoStatus"); }

    // Code and name of every row, by code.
    static DataPacket ListarStatus();
};
