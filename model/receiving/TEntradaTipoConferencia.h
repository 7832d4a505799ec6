#pragma once
// A checking type of the receiving types (3: the invoice quantities count as checked without
// manual checking). Code and name; the list comes from its table.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TCodigoNome.h"

class TEntradaTipoConferencia : public TCodigoNome {
public:
    using TCodigoNome::TCodigoNome;
    QString NomeClasse() const override { return QStringLiteral("TEntradaTipoConferencia"); }

    // Code and name of every row, by code.
    static DataPacket ListarTipos();
};
