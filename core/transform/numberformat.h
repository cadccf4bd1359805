// Numbers of G-code words, read and written in the C locale whatever the
// interface language: six significant digits without trailing zeros
// (10, 10.5, 0.333333, 1.23457e+06), integer letters truncated.
#pragma once

#include <string>
#include <string_view>

// The value as written into a line; integer true truncates it toward zero.
std::string FormatWordNumber(double value, bool integer);

// A whole text as a decimal number with an optional single sign and an
// optional exponent ("-1.5", "+2", ".5", "3.", "1e+06"); false when any of
// it is not part of the number (no "inf" or "nan").
bool ParseDecimal(std::string_view text, double& value);

// The shortest text that reads back as exactly the same double, for
// settings and the command line.
std::string FormatExactDouble(double value);
