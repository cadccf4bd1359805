// The user's preferences for brelvo-check's interpreter, read as the
// editor reads them (built with the preferences only; the
// interpreter-only build has none and uses the built-in values).
#pragma once

#include "interpreter/interpreteroptions.h"

// The options the preferences set; a problem of a preference file is
// printed to standard error and the key keeps its built-in value.
Interpreter::InterpreterOptions PreferredInterpreterOptions();
