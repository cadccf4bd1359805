// The G-code colourer: style of every byte for typical and tricky lines, and
// re-colouring from a later line start.
#include <gtest/gtest.h>

#include "lexer_test_support.h"
#include "lexers/lexerstyles.h"

namespace {

const LexerModule& GCode()
{
    return *FindLexerModule(LEXER_ID_GCODE);
}

struct StyleCase {
    const char* text;
    const char* styles; // one character per byte: 0-9, a = 10, b = 11
};

void PrintTo(const StyleCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class GCodeColourTable : public testing::TestWithParam<StyleCase> {};

TEST_P(GCodeColourTable, StylesEveryByte)
{
    const StyleCase& c = GetParam();
    EXPECT_EQ(Colourise(GCode(), BuiltinGCodeKeywords(), c.text), c.styles) << c.text;
}

// 3 G word, 4 M word, 5 other address letter, 6 parameter, 7 number, 8 axis,
// 9 keyword, a operator, b identifier, 1 line comment, 2 (comment).
INSTANTIATE_TEST_SUITE_P(
    Lines, GCodeColourTable,
    testing::Values(StyleCase{"G38.2 X-1.5", "33333087777"}, StyleCase{"M3 S1000", "44057777"},
                    StyleCase{"#12=5", "666a7"}, StyleCase{"O100 sub", "b7770bbb"}, StyleCase{"sin[30]", "999a77a"},
                    StyleCase{"SIN[30]", "bbba77a"}, // keywords are case-sensitive
                    StyleCase{"exists[#5]", "999999a66a"},
                    StyleCase{"#1=exp", "66a999"},       // a keyword at the document end
                    StyleCase{"GX1", "bb7"},             // G before a letter: identifier
                    StyleCase{"x1 X1 c.5", "870870877"}, // axis letters in either case
                    StyleCase{"G1X10F200", "338775777"}, StyleCase{"g0z#3", "33866"}, StyleCase{"M30", "444"},
                    StyleCase{"T1 M6", "57044"}, StyleCase{"F-.5", "5077"}, // "-" before "." is no number
                    StyleCase{"X[1+2]", "8a7a7a"}, StyleCase{"#1=#2*3/4", "66a66a7a7"},
                    StyleCase{"5-3 1e5", "7770777"}, // a minus sign starts a new number
                    StyleCase{"G1 (move) X1", "330222222087"}, StyleCase{"G1 // note", "3301111111"},
                    StyleCase{"G1 ; note", "330111111"}, // ";" starts a comment, as in the interpreter
                    StyleCase{"G1;X(1)", "3311111"}, StyleCase{"G0Z", "33b"}, // a letter at the end has no value
                    StyleCase{"Q-1 R.5 @1", "5770577007"}, StyleCase{"<>=", "aaa"},
                    StyleCase{"G1 X\xD0\xB0", "330b00"})); // non-ASCII bytes are default text

TEST(GCodeColour, CommentsCarryOverLineEnds)
{
    const KeywordSets keywords = BuiltinGCodeKeywords();
    // An unclosed "(" comment runs on through the following lines.
    EXPECT_EQ(Colourise(GCode(), keywords, "G1 (open\nG0 X1\n"), "330222222222222");
    // A "//" comment stops at the line end, whichever line ending is used.
    EXPECT_EQ(Colourise(GCode(), keywords, "//a\nG1"), "111033");
    EXPECT_EQ(Colourise(GCode(), keywords, "//a\r\nG1"), "1111033");
    EXPECT_EQ(Colourise(GCode(), keywords, "//a\rG1"), "111033");
}

TEST(GCodeColour, StartsFromTheGivenStyle)
{
    const KeywordSets keywords = BuiltinGCodeKeywords();
    // Inside a comment left open on an earlier line.
    EXPECT_EQ(Colourise(GCode(), keywords, "a) G1", 0, std::string::npos, SCE_GCODE_COMMENT), "22033");
    // A style that does not continue (operator, G word, unknown) starts afresh.
    EXPECT_EQ(Colourise(GCode(), keywords, "X1", 0, std::string::npos, SCE_GCODE_OPERATOR), "87");
    EXPECT_EQ(Colourise(GCode(), keywords, "X1", 0, std::string::npos, 77), "87");
}

TEST(GCodeColour, RangeEndingBeforeTheDocumentEnd)
{
    const KeywordSets keywords = BuiltinGCodeKeywords();
    const std::string text = "G1 X1\nM3 S100\n";
    // Only the range is written; the rest of the line is looked at for the
    // next character only.
    EXPECT_EQ(Colourise(GCode(), keywords, text, 0, 4), "3308");
    EXPECT_EQ(Colourise(GCode(), keywords, text, 6, 9), "440");
}

TEST(GCodeColour, RecolouringFromAnyLineStartMatchesAFullRun)
{
    const KeywordSets keywords = BuiltinGCodeKeywords();
    const std::string text = "%\n(program start\n still comment)\nG21 G90 // metric\r\n#1=[sin[30]*2]\n"
                             "O100 sub\nG1 X#1 Y-2.5 F250 (side\n)\nM3 S1000\nG38.2 Z-5\nM30";
    const std::string full = Colourise(GCode(), keywords, text);
    ASSERT_EQ(full.find('z'), std::string::npos);
    for (std::size_t start = 1; start < text.size(); ++start) {
        if (text[start - 1] != '\n')
            continue;
        const int prev = StyleOf(full[start - 1]);
        EXPECT_EQ(Colourise(GCode(), keywords, text, start, std::string::npos, prev), full.substr(start))
            << "from offset " << start;
    }
}

TEST(GCodeColour, TheCarriedStyleLetsAnyLaterLineBeColouredAsAFullRunWould)
{
    const KeywordSets keywords = BuiltinGCodeKeywords();
    const std::string text = "G1 // (no comment\nG0 ; (nor this\nG1 X2\n(a // b ; c\n c) X1 (d)(e\nf)\n#1=2/(3\n)\n"
                             "G1 X1)\n// c\r(open\rstill)\r\nG2 (x\r\ny\r\n)\nsin[1](z";
    ExpectCarriedStylesMatchAFullRun(GCode(), keywords, text);
}

TEST(GCodeColour, AWindowHoldingTheRangeColoursAsTheWholeText)
{
    // The editor hands over only the stretch it colours and the character
    // after it.
    const KeywordSets keywords = BuiltinGCodeKeywords();
    const std::string text = "G1 X1 (c\nd) sin[2]\n#12=5 // x\nG38.2 Z-5 exp";
    const std::string full = Colourise(GCode(), keywords, text);
    for (std::size_t start = 0; start < text.size(); ++start) {
        for (std::size_t end = start + 1; end <= text.size(); ++end) {
            const std::string window = text.substr(start, std::min(text.size(), end + 1) - start);
            DocumentText doc{window.data(), text.size()};
            doc.first = start;
            doc.end = start + window.size();
            const char s = start ? full[start - 1] : '0';
            const int before = StyleOf(s);
            std::string styles(end - start, '\0');
            GCode().colourise(doc, start, end, before, keywords, reinterpret_cast<unsigned char*>(&styles[0]));
            EXPECT_EQ(StyleString(styles), Colourise(GCode(), keywords, text, start, end, before))
                << start << ".." << end;
        }
    }
}

TEST(GCodeColour, HasNoFolding)
{
    std::vector<int> levels{1, 2, 3};
    const std::string text = "G1 X1\n";
    const std::string styles(text.size(), 0);
    GCode().fold(DocumentText{text.data(), text.size()}, 0, text.size(),
                 reinterpret_cast<const unsigned char*>(styles.data()), -1, levels);
    EXPECT_TRUE(levels.empty());
}

} // namespace
