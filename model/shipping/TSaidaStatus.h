#pragma once
// Status of an outbound order, derived from its volumes (TSaida::AtualizarStatus): 1 not
// started, 2 ready, 3 in progress, 4 in dispatch, 5 finished, 6 cancelled. Code and name; the
// names are rows of their table.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TCodigoNome.h"

class TSaidaStatus : public TCodigoNome {
public:
    using TCodigoNome::TCodigoNome;
    QString NomeClasse() const override { return QStringLiteral("TSaidaStatus"); }

    // cdSaidaStatus, nmSaidaStatus of every status, by code.
    static DataPacket Listar();
};
