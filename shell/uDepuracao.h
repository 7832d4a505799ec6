#pragma once
// The shell's name for the foundation's debugger check.
#include "foundation/log/uDepuracao.h"

inline bool DepuradorAnexado() { return DepuradorPresente(); }
