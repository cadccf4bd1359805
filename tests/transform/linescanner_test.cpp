// Finding the words of a line: which letters count, where their numbers
// stand, comments, the modes and the codes that matter to rotation.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "transform/linescanner.h"
#include "transform/wordletters.h"

namespace {

// The words of a line as "X1.5@3-6" (letter, value, number's place).
std::string Describe(const std::vector<MathWord>& words)
{
    std::string s;
    for (const MathWord& w : words) {
        char buffer[64];
        snprintf(buffer, sizeof buffer, "%s%c%g@%zu-%zu", s.empty() ? "" : " ", WordLetters::LetterOf(w.letter),
                 w.oldValue, w.start, w.end);
        s += buffer;
    }
    return s;
}

struct ScanCase {
    const char* line;
    const char* words;
};

TEST(LineScanner, FindsWordsAndTheirNumbers)
{
    const ScanCase cases[] = {
        {"G1 X1.5 Y2 (note)\n", "X1.5@4-7 Y2@9-10"},
        {"g1x-1.5y+2", "X-1.5@3-7 Y2@8-10"},
        {"N10 L2 T3 H4", "N10@1-3 L2@5-6 T3@8-9 H4@11-12"},
        {"X.5 Y5. Z-.25", "X0.5@1-3 Y5@5-7 Z-0.25@9-13"},
        {"A1 B2 C3 D4 E5 F6 I7 J8 K9 P1 Q2 R3 S4 U5 V6 W7 @8",
         "A1@1-2 B2@4-5 C3@7-8 D4@10-11 E5@13-14 F6@16-17 I7@19-20 J8@22-23 K9@25-26 P1@28-29 "
         "Q2@31-32 R3@34-35 S4@37-38 U5@40-41 V6@43-44 W7@46-47 @8@49-50"},
        // Only the first of a pair of letters, or a letter inside a name,
        // is no word; neither is a letter next to another letter.
        {"X[sin[30]] Y#1 Z1", "Z1@16-17"},
        {"XY5 X5", "X5@5-6"},
        {"#1=[abs[-2]] X1", "X1@14-15"},
        // A number that does not convert as a whole is no word.
        {"X1.2.3 Y--1 Z+-2 A X 5 B1", "B1@24-25"},
        // Comments: parentheses, ";" and "//" to the end of the line.
        {"X1 (Y2) Z3", "X1@1-2 Z3@9-10"},
        {"X1 (Y2 Z3", "X1@1-2"},
        {"X1 ; Y2", "X1@1-2"},
        {"X1 // Y2", "X1@1-2"},
        {"(only a comment X1)", ""},
        // G, M and O are no word letters; their numbers are skipped.
        {"G1 M3 O100 S1000", "S1000@12-16"},
        {"X1e5", "X1@1-2 E5@3-4"},
        {"\tX1\r\n", "X1@2-3"},
    };
    for (const ScanCase& c : cases) {
        std::vector<MathWord> words;
        ScanModes modes;
        EXPECT_EQ(ScanLine(c.line, words, modes), *c.words != '\0') << c.line;
        EXPECT_EQ(Describe(words), c.words) << c.line;
        for (const MathWord& w : words) {
            EXPECT_EQ(w.newValue, w.oldValue);
            EXPECT_EQ(w.state, WORD_UNCHANGED);
        }
    }
}

TEST(LineScanner, ModesAndCodesOfTheLine)
{
    // Modes as "absolute arcAbsolute inch" (0/1), before and after; codes
    // as letters: M machine, H home, S stored home, O offsets, T tool length.
    const struct {
        const char* line;
        const char* before;
        const char* after;
        const char* codes;
    } cases[] = {
        {"G91 X1", "100", "000", ""},         {"g90", "000", "100", ""},           {"G90.1", "000", "010", ""},
        {"G91.1", "110", "100", ""},          {"G20 G21", "100", "100", ""},       {"G20", "100", "101", ""},
        {"(G91) X1", "100", "100", ""},       {"G0 G91", "100", "000", ""},        {"G91 G90", "100", "100", ""},
        {"; G91", "100", "100", ""},          {"AG91", "100", "100", ""},          {"G53 G0 Z0", "100", "100", "M"},
        {"G91 G28 Z0", "100", "000", "H"},    {"G30 X1", "100", "100", "H"},       {"G28.1 G30.1", "100", "100", "S"},
        {"G10 L2 P1 X0", "100", "100", "O"},  {"G92.1", "100", "100", "O"},        {"g92.3 (G53)", "100", "100", "O"},
        {"G43 H1 Z50", "100", "100", "T"},    {"G43.1 Z1 G49", "100", "100", "T"}, {"G49", "100", "100", "T"},
        {"G530 G2.8 G4.3", "100", "100", ""},
    };
    const auto modesText = [](const ScanModes& m) {
        return std::string{char('0' + m.absolute), char('0' + m.arcAbsolute), char('0' + m.inch)};
    };
    for (const auto& c : cases) {
        std::vector<MathWord> words;
        ScanModes modes;
        modes.absolute = c.before[0] == '1';
        modes.arcAbsolute = c.before[1] == '1';
        modes.inch = c.before[2] == '1';
        unsigned codes = 0;
        ScanLine(c.line, words, modes, &codes);
        EXPECT_EQ(modesText(modes), c.after) << c.line;
        std::string letters;
        const char* names = "MHSOT";
        for (int bit = 0; bit < 5; ++bit)
            if (codes & (1u << bit))
                letters += names[bit];
        EXPECT_EQ(letters, c.codes) << c.line;
    }
}

TEST(LineScanner, AddedWordsGoAfterTheLastCode)
{
    const struct {
        const char* line;
        size_t end;
    } cases[] = {
        {"G1 Z5\n", 5}, {"G1 Z5 (up)\r\n", 5}, {"N10 Z5 ; lift", 6},  {"Z5 (a) M3 (b)", 9}, {"Z5\t//x", 2},
        {"Z5", 2},      {"(a)Z5(b)", 5},       {"Z5 (unclosed X", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EndOfCode(c.line), c.end) << c.line;
}

} // namespace
