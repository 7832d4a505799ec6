#pragma once
// A text that does not read as the number, date or time it should be. Raised by the
// conversion routines (TConversao and the routines built on them); screens let it reach
// the default error box, and callers that own a friendlier message catch it and raise theirs.
#include "foundation/core/EVexaErro.h"

class EConversao : public EVexaErro {
public:
    using EVexaErro::EVexaErro;
};
