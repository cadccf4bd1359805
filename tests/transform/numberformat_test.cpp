// Numbers as written into G-code: plain decimals (no exponent, no "-0") to
// the unit's resolution, integer letters truncated, always with a decimal
// point whatever the locale.
#include <clocale>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "transform/numberformat.h"

namespace {

TEST(NumberFormat, PlainDecimalsWithoutTrailingZeros)
{
    // Integer letters truncate toward zero: 2.6 gives 2, -2.6 gives -2, and -0.5 gives 0, never
    // -0. Values below half the last decimal, such as 1.18998e-11 at 7 decimals, collapse to 0.
    const struct {
        double value;
        bool integer;
        int decimals;
        const char* text;
    } cases[] = {
        {10.0, false, 6, "10"},
        {10.5, false, 6, "10.5"},
        {1.0 / 3.0, false, 6, "0.333333"},
        {1.0 / 3.0, false, 7, "0.3333333"},
        {1234567.0, false, 6, "1234567"},
        {1000000.0, false, 6, "1000000"},
        {1234.5678, false, 6, "1234.5678"},
        {12345.678, false, 6, "12345.678"},
        {-0.25, false, 6, "-0.25"},
        {0.00001, false, 6, "0.00001"},
        {3e-6, false, 6, "0.000003"},
        {0.00000012, false, 7, "0.0000001"},
        // Too small for the unit: zero, never "-0" nor an exponent.
        {-5.55112e-17, false, 6, "0"},
        {1.18998e-11, false, 7, "0"},
        {-0.0, false, 6, "0"},
        {1e20, false, 6, "100000000000000000000"},
        {2.6, true, 6, "2"},
        {-2.6, true, 6, "-2"},
        {-0.5, true, 6, "0"},
        {1e6, true, 6, "1000000"},
        {0.0, false, 6, "0"},
    };
    // Every text must parse back. A non-integer value must come back within half a step of its
    // last decimal (5e-7 at 6 decimals), widened by the factor 1.0000001 for double rounding.
    for (const auto& c : cases) {
        const std::string text = FormatWordNumber(c.value, c.integer, c.decimals);
        EXPECT_EQ(text, c.text) << c.value;
        double back = 0;
        ASSERT_TRUE(ParseDecimal(text, back)) << text;
        if (!c.integer) {
            EXPECT_NEAR(back, c.value, 0.5 * std::pow(10.0, -c.decimals) * 1.0000001) << c.value;
        }
    }
}

TEST(NumberFormat, PlainDoublesReadBackExactly)
{
    // FormatPlainDouble keeps every digit needed to read the same double back, with no exponent
    // even for 1e300 or the smallest denormal.
    for (double v : {0.1, -1000000.0, 1e-9, 1.0 / 3.0, 123.456, 0.0, 1e300, -4.9e-324}) {
        const std::string text = FormatPlainDouble(v);
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        double back = -1;
        ASSERT_TRUE(ParseDecimal(text, back)) << text;
        // -0.0 and 0.0 compare equal, so the zero case passes whichever sign is read back.
        EXPECT_EQ(back, v == 0.0 ? 0.0 : v);
    }
    EXPECT_EQ(FormatPlainDouble(1e-9), "0.000000001");
    EXPECT_EQ(FormatPlainDouble(-0.0), "0");
}

TEST(NumberFormat, ParsesWholeDecimalsOnly)
{
    // Only a whole string holding one optionally signed decimal is accepted, with a point allowed
    // at either end and an exponent allowed. Empty text, a lone sign or point, two signs or
    // points, a comma, inf, nan and a trailing space all fail.
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1.5", true, 1.5}, {"-1.5", true, -1.5}, {"+2", true, 2},   {".5", true, 0.5},
        {"5.", true, 5},    {"1e+06", true, 1e6}, {"", false, 0},    {"-", false, 0},
        {".", false, 0},    {"--1", false, 0},    {"+-1", false, 0}, {"1.2.3", false, 0},
        {"1,5", false, 0},  {"inf", false, 0},    {"nan", false, 0}, {"1 ", false, 0},
    };
    for (const auto& c : cases) {
        // The value starts at -99 and is compared only when parsing succeeds.
        double value = -99;
        EXPECT_EQ(ParseDecimal(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

// A locale whose numbers use a decimal comma, as the Russian one does.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(NumberFormat, DecimalCommaLocaleChangesNothing)
{
    // std::locale::global returns the locale it replaces, which is restored at the end; the new
    // locale owns the facet.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    // The C library's locale too, where the machine has one with a comma.
    const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    // The result only decides the note printed at the end; where the locale is missing, the C
    // library keeps its current one.
    const bool commaC = std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") != nullptr;
    // A stream made after the change takes the new global locale, so this probe proves the comma
    // is in force before the functions are checked.
    std::ostringstream probe;
    probe << 1.5;
    EXPECT_EQ(probe.str(), "1,5"); // the locale is in force

    EXPECT_EQ(FormatWordNumber(10.5, false), "10.5");
    EXPECT_EQ(FormatWordNumber(1234567.25, false), "1234567.25");
    double value = 0;
    EXPECT_TRUE(ParseDecimal("2.25", value));
    EXPECT_EQ(value, 2.25);
    EXPECT_FALSE(ParseDecimal("2,25", value));
    EXPECT_EQ(FormatExactDouble(0.1), "0.1");

    // The C locale is restored first, then the C++ one. EXPECT failures do not return early, so
    // both always run.
    std::setlocale(LC_NUMERIC, previousC.c_str());
    std::locale::global(previous);
    if (!commaC)
        std::printf("note: no ru_RU.UTF-8 locale here; checked with a C++ comma locale only\n");
}

TEST(NumberFormat, ExactDoublesReadBack)
{
    // FormatExactDouble must also read back as the same double, checked case by case through
    // ParseDecimal.
    for (double v : {0.1, -1000000.0, 1e6, 1.0 / 3.0, 123.456, 0.0}) {
        double back = -1;
        ASSERT_TRUE(ParseDecimal(FormatExactDouble(v), back)) << FormatExactDouble(v);
        EXPECT_EQ(back, v);
    }
}

} // namespace
