#pragma once
// Start-up cannot go on; the message says why. The start-up shows it in one box and the program
// ends; a program without windows (a tool, a benchmark) reports it as it reports any error.
#include "foundation/core/EVexaErro.h"

class EEncerrarPrograma : public EVexaErro {
public:
    using EVexaErro::EVexaErro;
};
