#pragma once
// A refusal that tells the calling screen which of its fields to correct: the help context
// number (the route's box type 1, driver 2, truck 3).
#include "foundation/core/EVexaErro.h"

class EVexaErroAjuda : public EVexaErro {
public:
    EVexaErroAjuda(const QString& mensagem, int contextoAjuda) : EVexaErro(mensagem), FContextoAjuda(contextoAjuda) {}
    int ContextoAjuda() const noexcept { return FContextoAjuda; }

private:
    int FContextoAjuda;
};
