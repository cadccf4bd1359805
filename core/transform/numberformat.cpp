/*
 * Converts word numbers with std::to_chars and std::from_chars, which ignore the locale. Tidy
 * trims the fixed-notation output of the writing functions to its short form.
 */
#include "transform/numberformat.h"

#include <charconv>
#include <cmath>

namespace {

// Drops trailing zeros of the decimals and a point left without any, and
// the sign of a result that reads as zero.
std::string Tidy(const char* begin, const char* end)
{
    // Zeros are stripped only when a point exists, so "100" keeps its zeros, while "-0.000000"
    // becomes "-0." then "-0" then "0".
    std::string text(begin, end);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    if (text == "-0")
        text = "0";
    return text;
}

} // namespace

std::string FormatWordNumber(double value, bool integer, int decimals)
{
    // Finite doubles have at most 309 integer digits.
    char buffer[400];
    // Integer slots are truncated and written with 0 decimals, so -3.7 gives "-3" and -0.4 gives
    // "0" after Tidy.
    const double rounded = integer ? std::trunc(value) : value;
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, integer ? 0 : decimals);
    return Tidy(buffer, result.ptr);
}

bool ParseDecimal(std::string_view text, double& value)
{
    bool negative = false;
    // std::from_chars takes no leading "+", so one sign is removed by hand. The next character
    // must then be a digit or point, which rejects "--1", "inf" and "nan".
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.'))
        return false;
    double parsed = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
    // A value outside the double range, or any trailing text, makes the parse fail.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return false;
    value = negative ? -parsed : parsed;
    return true;
}

std::string FormatExactDouble(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatPlainDouble(double value)
{
    if (!std::isfinite(value))
        return FormatExactDouble(value);
    // The smallest subnormal needs 1074 decimals.
    char buffer[1200];
    // Fixed notation without a precision gives the shortest text that reads back exactly, and Tidy
    // turns "-0" into "0".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return Tidy(buffer, result.ptr);
}
