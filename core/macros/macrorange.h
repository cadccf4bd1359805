// The range check of a macro's numeric parameters: what the parameter
// dialog refuses before a value reaches the compiler, and what the loader
// asks of a range written in a macro file.
#pragma once

#include <string>

#include <wx/string.h>

#include "macros/macro.h"

// Why a range cannot be used, or empty: a bound that is no plain number,
// an open bound without its bound, a minimum above the maximum (or no value
// between open bounds), or a whole-number range without a whole number.
wxString RangeProblem(const MacroRange& range);

// The text of a scalar field checked against the argument's range. On
// success the value for the code goes to value (a whole number written
// without decimals, "4.0" as "4") and the result is empty; otherwise the
// result is the message for the user, naming the argument.
wxString CheckScalarArgument(const MacroArgument& argument, const std::string& text, std::string& value);
