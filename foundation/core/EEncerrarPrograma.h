#pragma once
// Start-up cannot go on and the user has already been told why: the program ends quietly.
#include "foundation/core/EVexaErro.h"

class EEncerrarPrograma : public EVexaErro {
public:
    using EVexaErro::EVexaErro;
};
