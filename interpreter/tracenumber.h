// How a number is written in a trace of executor calls (the checker's
// --trace output and the tests' records): four decimals, in the C locale,
// with a negative zero written as zero.
#pragma once

#include <string>

namespace Interpreter {

std::string trace_number(double v);

} // namespace Interpreter
