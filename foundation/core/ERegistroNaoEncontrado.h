#pragma once
// A record looked up by its code does not exist (the "... não encontrado!" of the Pegar
// functions). A caller that treats "not there" as an answer catches this one only: a lost
// connection or a refused statement is something else and goes on to the user.
#include "foundation/core/EVexaErro.h"

class ERegistroNaoEncontrado : public EVexaErro {
public:
    using EVexaErro::EVexaErro;
};
