#pragma once
// A user's status (2 = inactive: the user cannot log in).
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TCodigoNome.h"

class TUsuarioStatus : public TCodigoNome {
public:
    static constexpr int Inativo = 2;

    QString NomeClasse() const override { return QStringLiteral("TUsuarioStatus"); }

    // cdUsuarioStatus, nmUsuarioStatus of every status.
    static DataPacket ListarStatus();
};
