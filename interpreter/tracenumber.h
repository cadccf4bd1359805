// How a number is written in a trace of executor calls (the checker's
// --trace output and the tests' records): four decimals, in the C locale,
// with a negative zero written as zero.
#pragma once

#include <string>

namespace Interpreter {

std::string trace_number(double v);
// The same with the given number of decimals.
std::string fixed_number(double v, int decimals);

} // namespace Interpreter
