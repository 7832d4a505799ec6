#pragma once
// Base of the small status and type classes that are only a code and a name, filled from the
// row their owner's query returns.
#include "foundation/core/TCodigoNomeSimples.h"
#include "foundation/entity/TPadrao.h"

class TCodigoNome : public TPadrao, public TCodigoNomeSimples {
public:
    using TCodigoNomeSimples::TCodigoNomeSimples;
};
