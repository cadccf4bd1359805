// Numbers as written into G-code: six significant digits, integer letters
// truncated, always with a decimal point whatever the locale.
#include <clocale>
#include <locale>
#include <sstream>

#include <gtest/gtest.h>

#include "transform/numberformat.h"

namespace {

TEST(NumberFormat, SixSignificantDigitsWithoutTrailingZeros)
{
    const struct {
        double value;
        bool integer;
        const char* text;
    } cases[] = {
        {10.0, false, "10"},
        {10.5, false, "10.5"},
        {1.0 / 3.0, false, "0.333333"},
        {1234567.0, false, "1.23457e+06"},
        {1000000.0, false, "1e+06"},
        {-0.25, false, "-0.25"},
        {0.0001, false, "0.0001"},
        {0.00001, false, "1e-05"},
        {123456.4, false, "123456"},
        {2.6, true, "2"},
        {-2.6, true, "-2"},
        {1e6, true, "1000000"},
        {0.0, false, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatWordNumber(c.value, c.integer), c.text) << c.value;
}

TEST(NumberFormat, ParsesWholeDecimalsOnly)
{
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
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    // The C library's locale too, where the machine has one with a comma.
    const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    const bool commaC = std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") != nullptr;
    std::ostringstream probe;
    probe << 1.5;
    EXPECT_EQ(probe.str(), "1,5"); // the locale is in force

    EXPECT_EQ(FormatWordNumber(10.5, false), "10.5");
    EXPECT_EQ(FormatWordNumber(1234567.0, false), "1.23457e+06");
    double value = 0;
    EXPECT_TRUE(ParseDecimal("2.25", value));
    EXPECT_EQ(value, 2.25);
    EXPECT_FALSE(ParseDecimal("2,25", value));
    EXPECT_EQ(FormatExactDouble(0.1), "0.1");

    std::setlocale(LC_NUMERIC, previousC.c_str());
    std::locale::global(previous);
    if (!commaC)
        std::printf("note: no ru_RU.UTF-8 locale here; checked with a C++ comma locale only\n");
}

TEST(NumberFormat, ExactDoublesReadBack)
{
    for (double v : {0.1, -1000000.0, 1e6, 1.0 / 3.0, 123.456, 0.0}) {
        double back = -1;
        ASSERT_TRUE(ParseDecimal(FormatExactDouble(v), back)) << FormatExactDouble(v);
        EXPECT_EQ(back, v);
    }
}

} // namespace
