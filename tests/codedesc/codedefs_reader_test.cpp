// The two description file formats.
#include <gtest/gtest.h>

#include <sstream>

#include "codedesc/codedefsreader.h"

namespace {

// Template keys are worked out from the first character. A G code gives its number times ten plus
// the digit after the point, so G38.2 gives 382 and G5.1 gives 51. An M code gives 1000 plus its
// number, so m30 gives 1030. Upper-case X, S and F give 2001, 2002 and 2003. The key -1 is given
// for lower-case x, s and f, for other letters, for a leading blank, for a letter with no digits,
// and for the empty string.
TEST(GCodeTemplateKey, FromTheFirstCharacterOfTheKey)
{
    const struct {
        const char* key;
        int expected;
    } cases[] = {
        {"G1", 10},   {"g01", 10},  {"G38.2", 382}, {"G59.3", 593}, {"G0", 0},   {"G92.1", 921},
        {"G5.1", 51}, {"M3", 1003}, {"m30", 1030},  {"M199", 1199}, {"X", 2001}, {"S", 2002},
        {"F", 2003},  {"x", -1},    {"s", -1},      {"f", -1},      {"Y", -1},   {"T1", -1},
        {" G1", -1},  {"Gx", -1},   {"M", -1},      {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GCodeTemplateKey(c.key), c.expected) << c.key;
}

TEST(ReadGCodeTemplates, KeysTextsAndLineBreaks)
{
    // Lines without an equals sign and lines with an unknown key are skipped. A trailing carriage
    // return is dropped, a key that comes again replaces the earlier text, and an empty text such
    // as S= is kept.
    std::istringstream in("; a comment line without an equals sign\n"
                          "G1=Linear move|at F=%f\r\n"
                          "no equals sign here\n"
                          "M3=Spindle on\n"
                          "G1=Feed move\n"
                          "Q=unknown key\n"
                          "X=Axes\r\n"
                          "S=\n");
    const std::map<int, std::string> t = ReadGCodeTemplates(in);
    const std::map<int, std::string> expected = {{10, "Feed move"}, {1003, "Spindle on"}, {2001, "Axes"}, {2002, ""}};
    EXPECT_EQ(t, expected);

    // Each bar becomes a line break, so two bars in a row leave an empty line.
    std::istringstream bars("G0=a|b||c");
    EXPECT_EQ(ReadGCodeTemplates(bars).at(0), "a\nb\n\nc");
}

TEST(ReadGCodeTemplates, LongLinesComeInPiecesOf511Characters)
{
    // 3 + 600 characters of two bytes each: the first piece holds 511
    // characters, so the text is cut after 508 whole characters.
    std::string cyrillic;
    for (int i = 0; i < 600; ++i)
        cyrillic += "\xD1\x8F";
    // The cut-off rest of the long line has no equals sign and is not kept. The line after it is
    // still read as its own entry.
    std::istringstream in("G1=" + cyrillic + "\nG2=next\n");
    const std::map<int, std::string> t = ReadGCodeTemplates(in);
    ASSERT_EQ(t.count(10), 1u);
    EXPECT_EQ(t.at(10), cyrillic.substr(0, 508 * 2));
    EXPECT_EQ(t.at(20), "next");
}

TEST(ReadGCodeTemplates, MissingFileGivesNothing)
{
    // A file that cannot be opened gives an empty map, not an error.
    EXPECT_TRUE(ReadGCodeTemplatesFile("/nonexistent/code_defs.ini").empty());
    EXPECT_TRUE(ReadGcmcDescriptionsFile("/nonexistent/gcmc_code_defs.ini").empty());
}

TEST(ReadGcmcDescriptions, NamesAndContinuationLines)
{
    // Lines before the first name are dropped. A line without an equals sign continues the current
    // entry after a line break, and blank lines are skipped. An escaped equals sign keeps the line
    // a continuation, with its backslash turned into a blank. An empty name ends the current
    // entry, so the line after it is dropped too. A repeated name appends to its earlier text, and
    // names are case-sensitive.
    std::istringstream in("dropped: no name yet\n"
                          "move=Move to position\n"
                          "\n"
                          "along a line|fast\r\n"
                          "goto=Rapid\n"
                          "a \\= b\n"
                          "=no name\n"
                          "dropped too\n"
                          "move=given twice\n"
                          "Move=Capitalised\n");
    const std::map<std::string, std::string> d = ReadGcmcDescriptions(in);
    const std::map<std::string, std::string> expected = {
        {"move", "Move to position\nalong a line\nfast\ngiven twice"},
        {"goto", "Rapid\na  = b"},
        {"Move", "Capitalised"},
    };
    EXPECT_EQ(d, expected);
}

} // namespace
