#include "tracenumber.h"

#include <charconv>
#include <cstring>

namespace Interpreter {

std::string trace_number(double v) {
    char buffer[400];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 4);
    std::string text(buffer, r.ec == std::errc() ? r.ptr : buffer);
    return text == "-0.0000" ? "0.0000" : text;
}

} // namespace Interpreter
