// The range of a macro's numeric parameter: the values the dialog lets
// through to the compiler, its messages, and the ranges a file may give.
#include <string>

#include <gtest/gtest.h>

#include "macros/macrorange.h"

namespace {

// Builds a scalar argument with ref "tool_dia" whose bounds are text. An empty bound means no
// limit on that side, minOpen and maxOpen make a bound exclusive, and integer asks for a whole
// number.
MacroArgument Argument(const char* min, const char* max, bool minOpen, bool maxOpen, bool integer)
{
    MacroArgument argument;
    argument.ref = "tool_dia";
    argument.name = "Tool diameter T";
    argument.type = "scalar";
    argument.range.min = min;
    argument.range.max = max;
    argument.range.minOpen = minOpen;
    argument.range.maxOpen = maxOpen;
    argument.range.integer = integer;
    return argument;
}

TEST(MacroRange, ValuesCheckedAgainstTheRange)
{
    // Each row traces one rule. With min 0 open, " 0,5 " is trimmed and its comma becomes a point,
    // giving 0.5, while -0.0 counts as 0 and is refused. With integer set, "+12.000" comes out as
    // 12 and "-0.0" as 0. Exponent notation such as 1e3 is never taken as a number.
    const struct {
        MacroArgument argument;
        const char* text;
        const char* message; // empty: accepted
        const char* value;   // the value for the code when accepted
    } cases[] = {
        {Argument("0", "", true, false, false), "6", "", "6"},
        {Argument("0", "", true, false, false), " 0,5 ", "", "0.5"},
        {Argument("0", "", true, false, false), "0", "\"Tool diameter T\" must be greater than 0.", ""},
        {Argument("0", "", true, false, false), "-0.0", "\"Tool diameter T\" must be greater than 0.", ""},
        {Argument("0", "", false, false, false), "0", "", "0"},
        {Argument("0", "", false, false, false), "-0.001", "\"Tool diameter T\" must be at least 0.", ""},
        {Argument("1", "100", false, false, false), "100", "", "100"},
        {Argument("1", "100", false, false, false), "100.0001", "\"Tool diameter T\" must be at most 100.", ""},
        {Argument("", "89.5", false, true, false), "89.5", "\"Tool diameter T\" must be less than 89.5.", ""},
        {Argument("", "89.5", false, true, false), "-1000000", "", "-1000000"},
        {Argument("1", "360", false, false, true), "12", "", "12"},
        {Argument("1", "360", false, false, true), "+12.000", "", "12"},
        {Argument("-5", "360", false, false, true), "-0.0", "", "0"},
        {Argument("1", "360", false, false, true), "12.5", "\"Tool diameter T\" must be a whole number.", ""},
        {Argument("1", "360", false, false, true), "0", "\"Tool diameter T\" must be at least 1.", ""},
        {Argument("", "", false, false, false), "1e3", "\"Tool diameter T\" must be a number.", ""},
        {Argument("", "", false, false, false), "x", "\"Tool diameter T\" must be a number.", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string value;
        // The message is empty only on acceptance, and only then is value compared, because a
        // refused text leaves value unchecked.
        const wxString message = CheckScalarArgument(c.argument, c.text, value);
        EXPECT_EQ(message.utf8_string(), c.message);
        if (message.empty()) {
            EXPECT_EQ(value, c.value);
        }
    }
    // Without a name the message names the variable.
    MacroArgument unnamed = Argument("0", "", true, false, false);
    unnamed.name.clear();
    std::string value;
    EXPECT_EQ(CheckScalarArgument(unnamed, "0", value), "\"tool_dia\" must be greater than 0.");
}

TEST(MacroRange, RangesAFileMayGive)
{
    // An empty expected problem means the range is accepted. Equal bounds such as 2..2 pass only
    // when neither end is open. An integer range must contain a whole number: 2..3 with both ends
    // open holds none, and neither does 0.1..0.9. Bounds are read like typed values, so "-1,5"
    // passes while "1e2" and "inf" do not.
    const struct {
        MacroRange range;
        const char* problem;
    } cases[] = {
        {{"0", "100", true, false, false, false}, ""},
        {{"-1,5", "", false, false, false, false}, ""},
        {{"", "", false, false, true, false}, ""},
        {{"2", "2", false, false, true, false}, ""},
        {{"1.5", "2", true, false, true, false}, ""},
        {{"2", "2", true, false, false, false}, "the minimum is not below the maximum"},
        {{"3", "2", false, false, false, false}, "the minimum is not below the maximum"},
        {{"2", "3", true, true, true, false}, "no whole number lies in the range"},
        {{"0.1", "0.9", false, false, true, false}, "no whole number lies in the range"},
        {{"1e2", "", false, false, false, false}, "a bound is no number"},
        {{"", "inf", false, false, false, false}, "a bound is no number"},
        {{"", "", false, true, false, false}, "a bound is no number"},
        {{"0", "1", false, false, false, true}, "a bound is no number"},
    };
    for (const auto& c : cases) {
        // Names the failing case by its bounds, e.g. "0..100", or ".." when both are empty.
        SCOPED_TRACE(c.range.min + ".." + c.range.max);
        EXPECT_EQ(RangeProblem(c.range).utf8_string(), c.problem);
    }
}

} // namespace
