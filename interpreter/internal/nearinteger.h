// Whole numbers written as reals: how the interpreter reads an integer word
// (a value within 0.0001 of a whole number counts as that number) and checks
// that it fits an int before converting it.
#pragma once

namespace Interpreter {

// True when v lies within 0.0001 of a whole number, which is stored in whole.
bool near_integer(double v, double& whole);

// True when a whole number can be converted to an int.
bool fits_int(double whole);

} // namespace Interpreter
