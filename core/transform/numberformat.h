// Numbers of G-code words, read and written in the C locale whatever the
// interface language. A word's number is written in plain decimal notation
// (never an exponent, never "-0") rounded to a fixed count of decimals,
// trailing zeros dropped: 10, 10.5, 0.333333, 1000000; integer letters
// truncated toward zero.
#pragma once

#include <string>
#include <string_view>

// The decimals of a word's number: 6 in millimetres and 7 in inches, so
// that the number read back is within 1e-6 of the unit of the value.
constexpr int kMillimetreDecimals = 6;
constexpr int kInchDecimals = 7;

// The value as written into a line, rounded to the nearest of decimals
// places; integer true truncates it toward zero. The value must be
// finite.
std::string FormatWordNumber(double value, bool integer, int decimals = kMillimetreDecimals);

// A whole text as a decimal number with an optional single sign and an
// optional exponent ("-1.5", "+2", ".5", "3.", "1e+06"); false when any of
// it is not part of the number (no "inf" or "nan").
bool ParseDecimal(std::string_view text, double& value);

// The shortest text that reads back as exactly the same double, for
// settings and the command line.
std::string FormatExactDouble(double value);

// The shortest plain decimal text (no exponent, no "-0") that reads back as
// exactly the same double, for the numbers shown in the dialogs.
std::string FormatPlainDouble(double value);
