/*
 * Writes a double in fixed notation with to_chars, which ignores the locale, then drops the sign
 * of a result made only of zeros: -0.00001 with 4 decimals gives "-0.0000", then "0.0000".
 */
#include "interpreter/tracenumber.h"

#include <charconv>
#include <cstring>

namespace Interpreter {

std::string fixed_number(double v, int decimals)
{
    char buffer[400];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
    // A conversion that fails leaves the text empty.
    std::string text(buffer, r.ec == std::errc() ? r.ptr : buffer);
    // A negative zero is written as zero.
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

std::string trace_number(double v)
{
    return fixed_number(v, 4);
}

} // namespace Interpreter
