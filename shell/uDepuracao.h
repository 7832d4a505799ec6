#pragma once
// The check moved to the foundation (the business classes use it too).
#include "foundation/uDepuracao.h"
