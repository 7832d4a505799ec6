#pragma once
// Status of a returnable box: 1 available, 2 occupied by a volume, 3 at the store, 4 withdrawn
// (with a reason), 5 in transit. Code and name; the names are rows of their table.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TCodigoNome.h"

class TCaixaStatus : public TCodigoNome {
public:
    using TCodigoNome::TCodigoNome;
    QString NomeClasse() const override { return QStringLiteral("TCaixaStatus"); }

    // cdCaixaStatus, nmCaixaStatus of every status, by code.
    static DataPacket ListarStatus();
};
