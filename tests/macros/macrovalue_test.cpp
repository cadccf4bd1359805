/*
 * Checks how text typed for a macro parameter becomes a value for the compiler. ScalarValue
 * accepts exactly one decimal number and turns a comma into a point. PlainValue passes one trimmed
 * expression through unchanged. Both refuse text that could add statements, comments or blocks.
 * IsGcmcName allows only letters, digits and underscore.
 */
#include <gtest/gtest.h>

#include "macros/macrovalue.h"

TEST(ScalarValue, AcceptsDecimalNumbersWithPointOrComma)
{
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"2,5", "2.5"}, {"2.5", "2.5"}, {"-3", "-3"},       {" 10 ", "10"},
        {",5", ".5"},   {"5,", "5."},   {"+1,25", "+1.25"}, {"0", "0"},
    };
    for (const auto& c : cases) {
        // Sign and missing digits are kept as typed: ",5" becomes ".5" and "+1,25" becomes
        // "+1.25".
        std::string value = "unchanged";
        EXPECT_TRUE(ScalarValue(c.text, value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(ScalarValue, RefusesAnythingButOneNumber)
{
    // Each of these would put other text into the compiler's statements.
    for (const char* text :
         {"", " ", "-", ".", "1,2,3", "1.2.3", "10mm", "1e3", "2;b=3", "a", "1 2", "--1", "\"5\"", "[1,2]"}) {
        // Starting from "unchanged" shows that a refused text leaves the output as it was.
        std::string value = "unchanged";
        EXPECT_FALSE(ScalarValue(text, value)) << text;
        EXPECT_EQ(value, "unchanged") << text;
    }
}

TEST(PlainValue, TakesOneExpressionAndRefusesWhatWouldBeCode)
{
    const struct {
        const char* text;
        // A string literal may hold escaped quotes, but joining two strings is refused, and
        // "\"a\\\"" is refused because its escaped quote leaves the string unclosed.
        const char* value; // nullptr: refused
    } cases[] = {
        {" 2,5 ", "2,5"},
        {"[1.5, 2mm]", "[1.5, 2mm]"},
        {"abs(-3) * 2", "abs(-3) * 2"},
        {"\"Brelvo \\\"1\\\"\"", "\"Brelvo \\\"1\\\"\""},
        {"", ""},
        {"1; while(1){}", nullptr},
        {"{1}", nullptr},
        {"1 // rest", nullptr},
        {"1 /* rest */", nullptr},
        {"1\nwhile(1){}", nullptr},
        {"\"a\" + \"b\"", nullptr},
        {"\"a\"; x=\"b\"", nullptr},
        {"\"a\\\"", nullptr},
        {"a\\b", nullptr},
    };
    for (const auto& c : cases) {
        std::string value = "untouched";
        EXPECT_EQ(PlainValue(c.text, value), c.value != nullptr) << c.text;
        if (c.value) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(IsGcmcName, LettersDigitsAndUnderscore)
{
    for (const char* name : {"w", "_depth", "tool2", "Feed_Rate"})
        EXPECT_TRUE(IsGcmcName(name)) << name;
    for (const char* name : {"", "2w", "w=1", "a b", "a;b", "x\n"})
        EXPECT_FALSE(IsGcmcName(name)) << name;
}
