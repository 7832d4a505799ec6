#pragma once
// The shell's name for the foundation's debugger check.
#include "foundation/data/uDepuracao.h"

inline bool DepuradorAnexado() { return DepuradorPresente(); }
