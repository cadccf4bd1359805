// How the preferences set the interpreter of a check or a drawing (the
// editor's jobs and brelvo-check alike).
#pragma once

#include "interpreter/interpreteroptions.h"
#include "prefs/commonprefs.h"

// The dialect, the subroutine folders, the loop and line limits and the
// safety checks of prefs.
Interpreter::InterpreterOptions InterpreterOptionsFrom(const CommonPrefs& prefs);
