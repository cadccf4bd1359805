#include <gtest/gtest.h>

#include "macros/macrovalue.h"

TEST(ScalarValue, AcceptsDecimalNumbersWithPointOrComma)
{
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"2,5", "2.5"}, {"2.5", "2.5"}, {"-3", "-3"},   {" 10 ", "10"},
        {",5", ".5"},   {"5,", "5."},   {"+1,25", "+1.25"}, {"0", "0"},
    };
    for (const auto& c : cases) {
        std::string value = "unchanged";
        EXPECT_TRUE(ScalarValue(c.text, value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(ScalarValue, RefusesAnythingButOneNumber)
{
    // Each of these would put other text into the compiler's statements.
    for (const char* text : {"", " ", "-", ".", "1,2,3", "1.2.3", "10mm", "1e3", "2;b=3", "a",
                             "1 2", "--1", "\"5\"", "[1,2]"}) {
        std::string value = "unchanged";
        EXPECT_FALSE(ScalarValue(text, value)) << text;
        EXPECT_EQ(value, "unchanged") << text;
    }
}
