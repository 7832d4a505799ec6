#pragma once
// Status of an outbound volume (1 processed ... 11 cancelled, 101 re-checking, 102
// re-checked). Code and name; the names are rows of their table.
#include "foundation/entity/TCodigoNome.h"

#include <memory>

class TSaidaVolumeStatus : public TCodigoNome {
public:
    using TCodigoNome::TCodigoNome;
    QString NomeClasse() const override { return QStringLiteral("TSaidaVolumeStatus"); }

    // A new status object (the caller owns it); a code without row raises
    // "Código do Status do Volume inválido!".
    static std::unique_ptr<TSaidaVolumeStatus> PegarStatus(int pCodigo);
};
