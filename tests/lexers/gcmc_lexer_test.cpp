// The GCMC colourer and folder.
#include <gtest/gtest.h>

#include <vector>

#include "lexer_test_support.h"
#include "lexers/gcmclexer.h"
#include "lexers/lexerstyles.h"

namespace {

// Every test reaches the GCMC module through this lookup. The dereference expects LEXER_ID_GCMC to
// be registered.
const LexerModule& Gcmc()
{
    return *FindLexerModule(LEXER_ID_GCMC);
}

// `styles` holds one character per byte of `text`, so both are the same length: "a = -1;" has 7
// bytes and "6050440" has 7 characters.
struct StyleCase {
    const char* text;
    const char* styles; // one character per byte: 0-9, a = 10
};

// gtest calls this to show a failing parameter. It prints only the text, not the expected styles.
void PrintTo(const StyleCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class GcmcColourTable : public testing::TestWithParam<StyleCase> {};

TEST_P(GcmcColourTable, StylesEveryByte)
{
    const StyleCase& c = GetParam();
    // Colours the whole text from style 0 with the built-in keyword sets and compares the result
    // byte for byte.
    EXPECT_EQ(Colourise(Gcmc(), BuiltinGcmcKeywords(), c.text), c.styles) << c.text;
}

// 1 line comment, 2 block comment, 3 bracket, 4 number, 5 operator,
// 6 identifier, 7 function, 8 statement, 9 unit, a string.
INSTANTIATE_TEST_SUITE_P(
    Lines, GcmcColourTable,
    testing::Values(StyleCase{"a = -1;", "6050440"}, // "-1" is one number
                    StyleCase{"a / b", "60506"},     // "/" before a blank is an operator
                    StyleCase{"include(\"x.inc\");", "88888880aaaaaaa00"},
                    StyleCase{"to_mm mm Mm", "77777099066"}, // case-sensitive
                    StyleCase{"10mm 45.0deg", "449904444999"}, StyleCase{"move_r([1, 2]);", "777777034004300"},
                    StyleCase{"_a1 a_2", "6660666"}, StyleCase{"1.5e3", "44444"}, StyleCase{"x/*c*/y", "6222226"},
                    StyleCase{"x //c", "60111"}, StyleCase{"if(a<b){}else{}", "880656055888855"},
                    StyleCase{"for(i=0;i<n;i++)", "8880654065606550"}, StyleCase{"\"a /* b\" c", "aaaaaaaa06"},
                    StyleCase{"pi() - 2", "77000004"}, StyleCase{"a\xC3\xA9", "600"}));

TEST(GcmcColour, OpenCommentAndStringCarryOn)
{
    const KeywordSets keywords = BuiltinGcmcKeywords();
    EXPECT_EQ(Colourise(Gcmc(), keywords, "/* a\nb */ c"), "22222222206");
    EXPECT_EQ(Colourise(Gcmc(), keywords, "\"a\nb\" c"), "aaaaa06");
    // A line comment leaves its own newline at style 0: "// a" is 1111, "\n" is 0 and "b" is 6.
    EXPECT_EQ(Colourise(Gcmc(), keywords, "// a\nb"), "111106");
    // Continuing from the style of the character before the range.
    EXPECT_EQ(Colourise(Gcmc(), keywords, "b */ c", 0, std::string::npos, SCE_GCMC_COMMENT), "222206");
    // Starting at SCE_GCMC_STRING means the range begins inside a string, so "b\"" closes it and
    // keeps the string style.
    EXPECT_EQ(Colourise(Gcmc(), keywords, "b\" c", 0, std::string::npos, SCE_GCMC_STRING), "aa06");
    // A bracket style does not carry over, so "b" is coloured afresh as an identifier.
    EXPECT_EQ(Colourise(Gcmc(), keywords, "b c", 0, std::string::npos, SCE_GCMC_BRACKET), "606");
}

// Braces sit in a block comment, in a string spanning a line end, and after a "//". There are also
// braces that open and close on one line, a "\r\n" line end, and a last line with no line end.
// These show which braces count for folding and where restarts happen.
const char* const kProgram = "/* header\n"
                             " * block comment {\n"
                             " */\n"
                             "include(\"canned_drill.inc.gcmc\");\n"
                             "function f(a) {\n"
                             "\tlocal s = \"text { with\n"
                             "brace\";\n"
                             "\tif (a > 1.0mm) { return [a, -a]; } // }\r\n"
                             "\treturn {[0mm, 0mm], [1mm, 2mm]};\n"
                             "}\n"
                             "f(to_mm(1in));";

TEST(GcmcColour, RecolouringFromAnyLineStartMatchesAFullRun)
{
    const KeywordSets keywords = BuiltinGcmcKeywords();
    const std::string text = kProgram;
    const std::string full = Colourise(Gcmc(), keywords, text);
    // A 'z' would mean a byte the lexer never styled (marker 35).
    ASSERT_EQ(full.find('z'), std::string::npos);
    for (std::size_t start = 1; start < text.size(); ++start) {
        // Only offsets just after '\n' are tried. The '\n' of "\r\n" covers that line too.
        if (text[start - 1] != '\n')
            continue;
        // The newline's style from the full run is the style a restart at this line must continue
        // from.
        const int prev = StyleOf(full[start - 1]);
        EXPECT_EQ(Colourise(Gcmc(), keywords, text, start, std::string::npos, prev), full.substr(start))
            << "from offset " << start;
    }
}

TEST(GcmcColour, TheCarriedStyleLetsAnyLaterLineBeColouredAsAFullRunWould)
{
    const KeywordSets keywords = BuiltinGcmcKeywords();
    const std::string text = std::string(kProgram) +
                             "\n/*/ still\n*/ a = 1 / 2; // \"no string\nb = \"a /* b\n\"; /* c\r\n */ "
                             "\"x\"\"y\ny\"//*\nz = /**/ 3;\r\"q\rr\"";
    ExpectCarriedStylesMatchAFullRun(Gcmc(), keywords, text);
}

// Turns the style characters from `start` onward back into numbers, so `styles` is indexed from
// the start of the range. It asks the folder for one level per line from there. `fullStyles` must
// cover the whole text.
std::vector<int> FoldLevels(const std::string& text, std::size_t start, int previousLineLevel,
                            const std::string& fullStyles)
{
    std::string styles;
    for (std::size_t i = start; i < text.size(); ++i) {
        const char s = fullStyles[i];
        styles += static_cast<char>(StyleOf(s));
    }
    std::vector<int> levels;
    Gcmc().fold(DocumentText{text.data(), text.size()}, start, text.size(),
                reinterpret_cast<const unsigned char*>(styles.data()), previousLineLevel, levels);
    return levels;
}

constexpr int Level(int atStart, int atEnd, bool header = false)
{
    // The start level goes in the low 16 bits and the end level in the bits above, plus the header
    // flag. Level(B, B + 1, true) marks a line whose "{" opens a level.
    return atStart | (atEnd << 16) | (header ? FOLD_LEVEL_HEADER_FLAG : 0);
}

TEST(GcmcFold, OperatorBracesOpenAndCloseLevels)
{
    const std::string text = kProgram;
    const std::string styles = Colourise(Gcmc(), BuiltinGcmcKeywords(), text);
    const int B = FOLD_LEVEL_BASE;
    const std::vector<int> expected = {
        Level(B, B),           // /* header
        Level(B, B),           //  * block comment {   (in a comment)
        Level(B, B),           //  */
        Level(B, B),           // include
        Level(B, B + 1, true), // function f(a) {
        Level(B + 1, B + 1),   // local s = "text { with   (in a string)
        Level(B + 1, B + 1),   // brace";
        Level(B + 1, B + 1),   // if ... { ... } // }
        Level(B + 1, B + 1),   // return {...};   (opens and closes)
        Level(B + 1, B),       // }
        Level(B, B),           // last line, no line end
    };
    // kNoPreviousFoldLevel tells the folder there is no line above the first.
    EXPECT_EQ(FoldLevels(text, 0, kNoPreviousFoldLevel, styles), expected);

    // From the line "if ...", given the stored level of the line above.
    const std::size_t ifLine = text.find("\tif");
    // "\tif" is the eighth line (index 7). expected[6] is the level of the line "brace\";" just
    // above it.
    const std::vector<int> rest(expected.begin() + 7, expected.end());
    EXPECT_EQ(FoldLevels(text, ifLine, expected[6], styles), rest);
}

TEST(GcmcFold, UnbalancedBracesStayInTheLevelRange)
{
    // 5000 closing braces would drive the level far below zero, and the "{" on the next line opens
    // one level.
    std::string text(5000, '}');
    text += "\n{";
    const std::string styles = Colourise(Gcmc(), BuiltinGcmcKeywords(), text);
    const std::vector<int> levels = FoldLevels(text, 0, kNoPreviousFoldLevel, styles);
    // Two lines: one ending in '\n' and a last line without a line end.
    ASSERT_EQ(levels.size(), 2u);
    // The end level stops at 0 instead of going negative.
    EXPECT_EQ(levels[0], Level(FOLD_LEVEL_BASE, 0));
    // The second line starts from that 0, and its "{" makes it a header ending at 1.
    EXPECT_EQ(levels[1], Level(0, 1, true));
}

} // namespace
