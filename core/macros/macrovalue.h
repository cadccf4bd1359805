// The values the parameter dialog accepts: a "scalar" argument is a plain
// decimal number, entered with a point or a comma; the value goes into the
// compiler's statements, so nothing else may pass.
#pragma once

#include <string>

// The text of a scalar field as a value: every "," becomes "."; then it
// must be an optional sign, digits with at most one decimal point (at least
// one digit), nothing else (blanks around it are dropped). False when it is
// not such a number.
bool ScalarValue(const std::string& text, std::string& value);
