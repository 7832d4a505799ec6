#pragma once
// Status of a load: 1 registered, 2 checking, 3 checked, 4 loading, 5 loaded, 6 in transit,
// 7 delivered. Code and name; the names are rows of their table.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TCodigoNome.h"

class TCargaStatus : public TCodigoNome {
public:
    using TCodigoNome::TCodigoNome;
    QString NomeClasse() const override { return QStringLiteral("TCargaStatus"); }

    // cdCargaStatus, nmCargaStatus of every status, by code.
    static DataPacket ListarStatus();
};
