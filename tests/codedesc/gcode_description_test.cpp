// G-code descriptions: the entries listed for a line, placeholder filling,
// parameters and colours.
#include <gtest/gtest.h>

#include "codedesc/gcodedescription.h"
#include "codedesc/placeholders.h"
#include "description_test_support.h"
#include "interpreter/cmdparser.h"
#include "interpreter/environmentsimple.h"

namespace {

// The text listed for a code that has no template. It is compared character for character with
// what the description gives.
const char* const kNoDescription = "There is no any description for this G Cod";

// Keys follow GCodeTemplateKey. The while and call O-word lines found below are looked up under
// 3005 and 3003.
std::map<int, std::string> TestTemplates()
{
    return {
        {0, "Rapid"},          {10, "Linear move to X%x at feed %f"},
        {382, "Probe to Z%z"}, {900, "Absolute"},
        {1003, "Spindle on"},  {1006, "Tool %t"},
        {1008, "Flood"},       {2001, "Axes X%x Y%y"},
        {2002, "Spindle %s"},  {2003, "Feed %f"},
        {3005, "Loop while"},  {3003, "Call"},
    };
}

class GCodeDescriptionTest : public testing::Test {
protected:
    // Declared before description, so the environment already exists when its address is handed to
    // the description.
    Interpreter::EnvironmentSimple parameters;
    GCodeDescription description{TestTemplates(), &parameters};
};

struct FindCase {
    const char* line;
    EntryList expected;
};

// G and M codes are listed under their names. Axis, spindle and feed words are listed under an
// empty name. A placeholder whose word the line does not give shows its letter, as in "YY" and "at
// feed F". Only the first line of the text is described.
TEST_F(GCodeDescriptionTest, ListsTheCodesOfTheLine)
{
    const FindCase cases[] = {
        {"G01 X10 F250", {{"G1", "Linear move to X10 at feed 250"}, {"", "Feed 250"}}},
        {"X10 Y5", {{"", "Axes X10 Y5"}}},
        {"F100 X5", {{"", "Axes X5 YY"}, {"", "Feed 100"}}},
        {"S1000 M3", {{"M3", "Spindle on"}, {"", "Spindle 1000"}}},
        {"S1000 F100", {{"", "Spindle 1000"}}},
        {"G38.2 Z-5 F100", {{"G38.2", "Probe to Z-5"}, {"", "Feed 100"}}},
        // G codes in the order of their modal groups, M codes as written.
        {"G90 G1 X1.5", {{"G1", "Linear move to X1.5 at feed F"}, {"G90", "Absolute"}}},
        {"M8 M3", {{"M8", "Flood"}, {"M3", "Spindle on"}}},
        {"X1 M3", {{"M3", "Spindle on"}}},
        {"M6 T3", {{"M6", "Tool 3"}}},
        {"G17", {{"G17", kNoDescription}}},
        {"M50", {{"M50", kNoDescription}}},
        {"g1 x2 (note) ; more", {{"G1", "Linear move to X2 at feed F"}}},
        {"G0\nG1 X1", {{"G0", "Rapid"}}},
        // Parse errors follow the entries collected.
        {"G1 X1 X2", {{"G1", "Linear move to X1 at feed F"}, {"ERROR", "Multiply word X is defened"}}},
        {"G0 G1", {{"G0", "Rapid"}, {"ERROR", "Two G codes used from same modal group: G0 and G1"}}},
        {"M3 M4", {{"M3", "Spindle on"}, {"M4", kNoDescription}, {"ERROR", "Conflict M4 modal group"}}},
        {"(note) $1", {{"ERROR", "Letter $ - multishpindle not supported"}}},
        // Named parameters read as 0 in a tip.
        {"#<d>=5 G1 X#<d> Y#<unset>", {{"G1", "Linear move to X5 at feed F"}}},
        // O-word control lines name their keyword, whatever follows it.
        {"O100 WHILE [#1 LT 3]", {{"o100 while", "Loop while"}}},
        {"o<Probe> call [1] [2]", {{"o<probe> call", "Call"}}},
        {"o100 endwhile", {{"o100 endwhile", kNoDescription}}},
    };
    for (const FindCase& c : cases) {
        EXPECT_TRUE(description.Find(c.line, "")) << c.line;
        EXPECT_EQ(ListEntries(description), c.expected) << c.line;
    }
}

TEST_F(GCodeDescriptionTest, NoTipForEmptyOrBrokenLines)
{
    // 511 characters still get a tip; the same line one character longer, at the end of the list
    // below, gets none.
    const std::string longComment = "G1X1(" + std::string(505, 'a') + ")"; // 511 characters
    ASSERT_TRUE(description.Find(longComment, ""));

    // Each of these makes Find return false and leaves the list empty. The cases are blank lines,
    // an unclosed or nested comment, a line with only a comment or only a line number, an
    // unsupported letter, an unknown M code, and a line past the length limit.
    const std::string lines[] = {
        "",
        "   \t ",
        "G1 X1 (unclosed",
        "G1 (a (b) c)",
        "(only a comment)",
        "; note",
        "N10",
        "$1",
        "M200",
        "G1X1(" + std::string(506, 'a') + ")",
    };
    for (const std::string& line : lines) {
        EXPECT_FALSE(description.Find(line, "")) << line;
        EXPECT_TRUE(description.IsEmpty()) << line;
    }
}

// Parameter values come from the environment given to the constructor.
TEST_F(GCodeDescriptionTest, ParametersAreReadButNotStored)
{
    parameters.set_parameter(2, 4);
    ASSERT_TRUE(description.Find("G1 X#2", ""));
    EXPECT_EQ(ListEntries(description)[0].second, "Linear move to X4 at feed F");

    // The line's own assignment is seen by the rest of the line only.
    ASSERT_TRUE(description.Find("#1=7 G1 X#1", ""));
    EXPECT_EQ(ListEntries(description)[0].second, "Linear move to X7 at feed F");
    EXPECT_EQ(parameters.get_parameter(1), 0.0);
    ASSERT_TRUE(description.Find("G1 X#1", ""));
    EXPECT_EQ(ListEntries(description)[0].second, "Linear move to X0 at feed F");
}

TEST(FillPlaceholders, WordValuesOrTheirLetters)
{
    Interpreter::CmdParser block(nullptr);
    ASSERT_TRUE(block.parse("f250.5x3y-0.25z0.0000001h-2l3t7q1"));
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Feed %f", "Feed 250.5"},  {"%x %y %z", "3 -0.25 0"},   {"%h %l %t", "-2 3 7"}, {"%Q %q", "1 1"},
        {"%a %r %n %g", "A R N G"}, {"100%% done", "100% done"}, {"%? %", "? %"},        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FillPlaceholders(c.text, block), c.expected) << c.text;
}

// A placeholder written as "F=%f" is removed with its label when the word is missing. A clause
// left with nothing goes with its separator, as in "Target: Z=%z; " and "(Z=%z) ". A line left
// with nothing goes with its line break, as in "Radius: R=%r\n".
TEST(FillPlaceholders, WordsTheLineDoesNotGiveAreLeftOut)
{
    Interpreter::CmdParser block(nullptr);
    ASSERT_TRUE(block.parse("g2x10y5i5j0"));
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Clockwise arc at the feed rate F=%f.\nEnd point: X=%x Y=%y Z=%z; centre offsets: I=%i J=%j K=%k; radius: "
         "R=%r.",
         "Clockwise arc at the feed rate.\nEnd point: X=10 Y=5; centre offsets: I=5 J=0."},
        {"Target: Z=%z; an axis not given keeps its position.", "an axis not given keeps its position."},
        {"Here: L=%l P=%p, X=%x Y=%y Z=%z.", "Here: X=10 Y=5."},
        {"Radius of tool D=%d (the current tool when D is not given).",
         "Radius of tool (the current tool when D is not given)."},
        {"Dwell, P=%p.\nSecond line", "Dwell.\nSecond line"},
        {"Radius: R=%r\nnext", "next"},
        {"Probe (Z=%z) to X=%x", "Probe to X=10"},
        // A bare placeholder still shows its letter; O%p is no word of its own.
        {"Feed %f, call O%p", "Feed F, call OP"},
        {"a\n\nb", "a\n\nb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FillPlaceholders(c.text, block), c.expected) << c.text;
}

// Values are shown with at most six decimals, and trailing zeros and a trailing point are dropped.
// So 1/3 gives 0.333333 and 2.0000004 gives 2.
TEST(FormatWordValue, DropsTrailingZerosAndPoint)
{
    EXPECT_EQ(FormatWordValue(10.5), "10.5");
    EXPECT_EQ(FormatWordValue(3), "3");
    EXPECT_EQ(FormatWordValue(-0.125), "-0.125");
    EXPECT_EQ(FormatWordValue(100), "100");
    EXPECT_EQ(FormatWordValue(1.0 / 3), "0.333333");
    EXPECT_EQ(FormatWordValue(2.0000004), "2");
}

// G codes take the colour of style 3 and M codes the colour of style 4. The empty name and "ERROR"
// fall back to red, as does any name when the lookup gives an empty string or no lookup was given.
TEST(GCodeDescriptionColour, NamesTakeTheColoursOfTheirStyles)
{
    Interpreter::EnvironmentSimple parameters;
    GCodeDescription coloured(std::map<int, std::string>(), &parameters, [](int style) {
        return style == 3 ? std::string("#0000FF") : style == 4 ? std::string("DARK GREEN") : "";
    });
    EXPECT_EQ(coloured.GetColour("G1"), "#0000FF");
    EXPECT_EQ(coloured.GetColour("g38.2"), "#0000FF");
    EXPECT_EQ(coloured.GetColour("M3"), "DARK GREEN");
    EXPECT_EQ(coloured.GetColour(""), "#FF0000");
    EXPECT_EQ(coloured.GetColour("ERROR"), "#FF0000");

    GCodeDescription missingStyles(std::map<int, std::string>(), &parameters, [](int) { return std::string(); });
    EXPECT_EQ(missingStyles.GetColour("G1"), "#FF0000");
    GCodeDescription noLookup(std::map<int, std::string>(), &parameters);
    EXPECT_EQ(noLookup.GetColour("M3"), "#FF0000");
    EXPECT_EQ(noLookup.Type(), CODE_DESCRIPTION_GCODE);
}

// Before any Find, both calls return false. After the last entry, GetNext keeps returning false
// until GetFirst starts again from the first entry.
TEST(CodeDescriptionCursor, WalksTheListOnce)
{
    Interpreter::EnvironmentSimple parameters;
    GCodeDescription description(TestTemplates(), &parameters);
    std::string name, text;
    EXPECT_FALSE(description.GetFirst(name, text));
    EXPECT_FALSE(description.GetNext(name, text));

    ASSERT_TRUE(description.Find("G0 M3", ""));
    ASSERT_TRUE(description.GetFirst(name, text));
    EXPECT_EQ(name, "G0");
    ASSERT_TRUE(description.GetNext(name, text));
    EXPECT_EQ(name, "M3");
    EXPECT_FALSE(description.GetNext(name, text));
    EXPECT_FALSE(description.GetNext(name, text));
    ASSERT_TRUE(description.GetFirst(name, text));
    EXPECT_EQ(name, "G0");
}

} // namespace
