#pragma once
// A street of the warehouse: a plain code and name, filled from its address's row.
#include "foundation/core/TCodigoNomeSimples.h"

class TEnderecoRua : public TCodigoNomeSimples {
public:
    using TCodigoNomeSimples::TCodigoNomeSimples;
};
