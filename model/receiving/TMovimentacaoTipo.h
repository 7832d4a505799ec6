#pragma once
// A movement type: 1 entry, 2 internal, 3 exit. A plain code and name.
#include "foundation/core/TCodigoNomeSimples.h"

class TMovimentacaoTipo : public TCodigoNomeSimples {
public:
    using TCodigoNomeSimples::TCodigoNomeSimples;
};
