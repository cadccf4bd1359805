// Block parser: words, codes, slots, N and O words, parameter assignment,
// line normalisation and the accepted G code table.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "interpreter/cmdparser.h"

using namespace Interpreter;

namespace {

// Stands in for the machine environment with parameters kept in a map; coordinate systems and tool
// diameters give nothing, and tolerance and speeds are fixed, so only parameter reads and writes
// matter here.
class MapEnvironment : public IEnvironment {
public:
    std::map<int, double> parameters;

    Coords get_coord_system(int) override { return Coords(); }
    void set_coord_system(int, const double*) override {}
    void set_parameter(int number, double value) override { parameters[number] = value; }
    // A parameter never set reads as 0.0, so a test that reads #n without setting it sees zero
    // rather than an error.
    double get_parameter(int number) override
    {
        auto it = parameters.find(number);
        return it == parameters.end() ? 0.0 : it->second;
    }
    const double* get_tool_diameter(int) override { return nullptr; }
    double get_tolerance() override { return 0.001; }
    double get_feed_speed() override { return 100; }
    double get_traverse_speed() override { return 1000; }
};

// Gathers the warnings of normalize_line in order; collect is handed as the callback with this
// object as its context, and the line number it receives is dropped.
struct Warnings {
    std::vector<std::string> texts;
    static void collect(void* ctx, int, const char* text) { static_cast<Warnings*>(ctx)->texts.push_back(text); }
};

// Normalises one raw line into a fresh buffer; the line number passed is always 7, and the
// callback is given only when warnings are wanted.
std::string normalized(const std::string& raw, Warnings* warnings = nullptr)
{
    // One byte per input character plus the terminator; the cases here never produce more text
    // than they take in, since normalisation only drops, folds or cuts.
    std::vector<char> buffer(raw.size() + 1);
    normalize_line(buffer.data(), raw.c_str(), 7, warnings ? &Warnings::collect : nullptr, warnings);
    return buffer.data();
}

// A parser over the map environment, so assignments on a line land in env.parameters where a test
// can read them back.
class ParserTest : public ::testing::Test {
protected:
    MapEnvironment env;
    CmdParser parser{&env};
    std::string text; // the parser reads from this buffer

    // Normalises first, as the interpreter does, then parses; the text stays in the member so the
    // buffer handed to the parser outlives the call.
    bool parse(const std::string& raw)
    {
        text = normalized(raw);
        return parser.parse(text.c_str());
    }
};

// ---------------------------------------------------------------- failures

struct FailureCase {
    const char* line;
    // Numeric error code the parser reports, compared exactly.
    int code;
    // Expected message, compared character for character, spelling included.
    const char* message;
};

class ParserFailureTest : public ParserTest, public ::testing::WithParamInterface<FailureCase> {};

// Each line must fail, and both the code and the message of the failure must match.
TEST_P(ParserFailureTest, ReportsCodeAndMessage)
{
    const FailureCase& c = GetParam();
    EXPECT_FALSE(parse(c.line));
    EXPECT_EQ(parser.error().code, c.code);
    EXPECT_EQ(parser.error().message, c.message);
}

// Repeated letters give code 11, unknown letters 8, malformed numbers 9 and a missing value 10; in
// the last case the division by zero in X is reported, not the repeated Y after it.
INSTANTIATE_TEST_SUITE_P(Words, ParserFailureTest,
                         ::testing::Values(FailureCase{"G1 X10 X20", 11, "Multiply word X is defened"},
                                           FailureCase{"G1 Z1 Z2", 11, "Multiply word Z is defened"},
                                           FailureCase{"T1 T2", 11, "Multiply word T is defened"},
                                           FailureCase{"G1 X1 ?", 8, "Wrong letter: ?"},
                                           FailureCase{"$1", 12, "Letter $ - multishpindle not supported"},
                                           FailureCase{"G1 X", 10, "No characters found in reading real value"},
                                           FailureCase{"X-", 9, "Bad number format parsing '-'"},
                                           FailureCase{"X+", 9, "Bad number format parsing '+'"},
                                           FailureCase{"X1.2.3", 9, "Bad number format parsing '1.2.3'"},
                                           FailureCase{"X.", 9, "Bad number format parsing '.'"},
                                           FailureCase{"X!", 9, "Bad number format parsing ''"},
                                           FailureCase{"T1.5", 9, "Non integer value for integer"},
                                           FailureCase{"L99999999999", 9, "Integer value out of range"},
                                           // The first broken word is the one reported.
                                           FailureCase{"X[1/0] Y1 Y2", 15, "Attempt to divide by zero"}));

// Codes in one modal group conflict with code 6, and G38.2 with G38.3 is named by its whole part
// only; G1.05 and G0.9995 are both refused although the second lies within 0.0005 of G1, unlike
// T0.99995 below.
INSTANTIATE_TEST_SUITE_P(
    Codes, ParserFailureTest,
    ::testing::Values(
        FailureCase{"G0 G1", 6, "Two G codes used from same modal group: G0 and G1"},
        FailureCase{"G17 G18", 6, "Two G codes used from same modal group: G17 and G18"},
        FailureCase{"G38.2 G38.3", 6, "Two G codes used from same modal group: G38 and G38"},
        FailureCase{"G1.05", 9, "G code out of range"}, FailureCase{"G0.9995", 9, "G code out of range"},
        FailureCase{"G1000", 9, "G code out of range"}, FailureCase{"G-1", 9, "Negative G code used"},
        FailureCase{"G6", 9, "Unknown G code used: G6"}, FailureCase{"G38.1", 9, "Unknown G code used: G38"},
        FailureCase{"M3 M4", 6, "Conflict M4 modal group"}, FailureCase{"M8 M8", 6, "Conflict M8 modal group"},
        FailureCase{"M0 M5 M30", 6, "Conflict M30 modal group"},
        FailureCase{"M200", 9, "M code greater than 199: M200"}, FailureCase{"M-1", 9, "Negative M code used"},
        FailureCase{"M99999999999", 9, "Integer value out of range"}, FailureCase{"N10. G0", 9, "Wrong N value"},
        FailureCase{"N-5", 9, "Wrong N value"}, FailureCase{"N99999999999", 9, "Wrong N value"},
        FailureCase{"o<abc> sub", 14, "Subritine name does not supported"},
        FailureCase{"o100 while [#1 lt 3]", 8, "Wrong letter: ["}));

// #5413, #5420 and #5428 are read-only, #0 and #5602 lie outside the range, and named parameters
// fail with code 12.
INSTANTIATE_TEST_SUITE_P(Assignments, ParserFailureTest,
                         ::testing::Values(FailureCase{"#5420=1", 14, "Parameter is readonly"},
                                           FailureCase{"#5413=1", 14, "Parameter is readonly"},
                                           FailureCase{"#5428=1", 14, "Parameter is readonly"},
                                           FailureCase{"#0=1", 14, "Parameter number out of range"},
                                           FailureCase{"#5602=1", 14, "Parameter number out of range"},
                                           FailureCase{"#1 5", 14, "Equal sign missing in parameter setting"},
                                           FailureCase{"#1=", 10, "No characters found in reading real value"},
                                           FailureCase{"#<abc>=1", 12, "Named parameter does not support yet"}));

// ---------------------------------------------------------------- values

struct ValueCase {
    const char* line;
    // A slot constant such as PARAM_X, not a letter.
    int slot;
    double value;
};

class ParserValueTest : public ParserTest, public ::testing::WithParamInterface<ValueCase> {};

// Integer slots are read through ivalue and compared after truncating the expected double; the
// others through value with double tolerance.
TEST_P(ParserValueTest, StoresWordValue)
{
    const ValueCase& c = GetParam();
    ASSERT_TRUE(parse(c.line)) << parser.error().message;
    ASSERT_TRUE(parser.given(c.slot));
    if (is_integer_slot(c.slot))
        EXPECT_EQ(parser.ivalue(c.slot), static_cast<int>(c.value));
    else
        EXPECT_DOUBLE_EQ(parser.value(c.slot), c.value);
}

// Signs stack, so X--5 is 5 and Y+-3 is -3; T0.99995 and T2.00005 are taken as 1 and 2; in x1e5
// the e starts a new word; ##1 with #1=2 and #2=7 reads #2, giving 7; a leading slash, a mid-line
// slash, semicolon, double slash and an unclosed comment leave the earlier X1 as the value.
INSTANTIATE_TEST_SUITE_P(
    Slots, ParserValueTest,
    ::testing::Values(ValueCase{"X--5", PARAM_X, 5}, ValueCase{"Y+-3", PARAM_Y, -3}, ValueCase{"Z-[2]", PARAM_Z, -2},
                      ValueCase{"A.5", PARAM_A, 0.5}, ValueCase{"B5.", PARAM_B, 5}, ValueCase{"C-0.25", PARAM_C, -0.25},
                      ValueCase{"D+7", PARAM_D, 7}, ValueCase{"E3", PARAM_E, 3}, ValueCase{"F1500", PARAM_F, 1500},
                      ValueCase{"I1", PARAM_I, 1}, ValueCase{"J2", PARAM_J, 2}, ValueCase{"K3", PARAM_K, 3},
                      ValueCase{"P4", PARAM_P, 4}, ValueCase{"Q5", PARAM_Q, 5}, ValueCase{"R6", PARAM_R, 6},
                      ValueCase{"S7", PARAM_S, 7}, ValueCase{"U8", PARAM_U, 8}, ValueCase{"V9", PARAM_V, 9},
                      ValueCase{"W10", PARAM_W, 10}, ValueCase{"@1.5", PARAM_AT, 1.5}, ValueCase{"L2", PARAM_L, 2},
                      ValueCase{"H-3", PARAM_H, -3}, ValueCase{"T0.99995", PARAM_T, 1},
                      ValueCase{"T2.00005", PARAM_T, 2},
                      ValueCase{"x1e5", PARAM_E, 5}, // e is a word letter, not an exponent
                      ValueCase{"#1=5 G0 X#1", PARAM_X, 5}, ValueCase{"#1=2 #2=7 X##1", PARAM_X, 7},
                      ValueCase{"/G0 X1", PARAM_X, 1}, ValueCase{"G1 X1 (unclosed", PARAM_X, 1},
                      ValueCase{"G1 X1 ; X2", PARAM_X, 1}, ValueCase{"G1 X1 // X2", PARAM_X, 1},
                      ValueCase{"G1 X1 / X2", PARAM_X, 1}, ValueCase{"G1 (X2) X1", PARAM_X, 1},
                      ValueCase{"%G1 X1", PARAM_X, 1}));

// ---------------------------------------------------------------- block record

TEST_F(ParserTest, EmptyAndCommentLinesGiveAnEmptyBlock)
{
    // Each of these lines parses successfully and leaves every field at its empty value.
    for (const char* line : {"", "   ", "(only a comment)", "; note", "/", "%"}) {
        ASSERT_TRUE(parse(line)) << line;
        EXPECT_TRUE(parser.mcodes.empty()) << line;
        // -1 marks a group with no G code given.
        for (int g : parser.gcodes)
            EXPECT_EQ(g, -1) << line;
        for (int slot = 0; slot < PARAM_COUNT; ++slot)
            EXPECT_FALSE(parser.given(slot)) << line;
        EXPECT_EQ(parser.n, -1) << line;
        EXPECT_TRUE(parser.oword_name.empty()) << line;
    }
}

TEST_F(ParserTest, GCodesGoToTheirGroups)
{
    // G codes are stored at ten times their value, so G91.1 is 911, G38.2 is 382 and G59.3 is 593;
    // the lathe diameter group, not named on the line, stays -1.
    ASSERT_TRUE(parse("N12 G90 G91.1 G38.2 G17 G21 G40 G49 G59.3 G64 G94 G97 G99 G53 Z-1")) << parser.error().message;
    EXPECT_EQ(parser.n, 12);
    EXPECT_EQ(parser.gcode(ModalGroup_DISTANCE), 900);
    EXPECT_EQ(parser.gcode(ModalGroup_IJK_DISTANCE), 911);
    EXPECT_EQ(parser.gcode(ModalGroup_MOTION), 382);
    EXPECT_EQ(parser.gcode(ModalGroup_PLANE), 170);
    EXPECT_EQ(parser.gcode(ModalGroup_UNITS), 210);
    EXPECT_EQ(parser.gcode(ModalGroup_CUTTER_COMP), 400);
    EXPECT_EQ(parser.gcode(ModalGroup_TOOL_LENGTH), 490);
    EXPECT_EQ(parser.gcode(ModalGroup_COORD_SYSTEM), 593);
    EXPECT_EQ(parser.gcode(ModalGroup_PATH_CONTROL), 640);
    EXPECT_EQ(parser.gcode(ModalGroup_FEED_MODE), 940);
    EXPECT_EQ(parser.gcode(ModalGroup_SPINDLE_MODE), 970);
    EXPECT_EQ(parser.gcode(ModalGroup_RETURN_MODE), 990);
    EXPECT_EQ(parser.gcode(ModalGroup_NON_MODAL), 530);
    EXPECT_EQ(parser.gcode(ModalGroup_LATHE_DIAMETER), -1);
}

TEST_F(ParserTest, GCodeValueMayBeAnExpression)
{
    env.parameters[3] = 2;
    // With #3=2, G[#3*20+1] is G41, stored as 410 in cutter compensation, and G[0.1*10] is G1,
    // stored as 10 in motion.
    ASSERT_TRUE(parse("G[#3*20+1] G[0.1*10]")) << parser.error().message;
    EXPECT_EQ(parser.gcode(ModalGroup_CUTTER_COMP), 410);
    EXPECT_EQ(parser.gcode(ModalGroup_MOTION), 10);
}

TEST_F(ParserTest, MCodesKeepTheirOrderAndUnrelatedOnesNeverConflict)
{
    // M codes are kept in written order with repeats; M6 twice passes where M8 twice fails, so
    // only grouped codes are checked.
    ASSERT_TRUE(parse("M8 M3 M100 M6 M6 M48")) << parser.error().message;
    EXPECT_EQ(parser.mcodes, (std::vector<int>{8, 3, 100, 6, 6, 48}));
    EXPECT_TRUE(parser.has_mcode(100));
    EXPECT_FALSE(parser.has_mcode(4));
    EXPECT_TRUE(parse("M3 M8 M0"));
}

TEST_F(ParserTest, NWithFractionPasses)
{
    // The fractional part of N is dropped: N10.5 gives 10.
    ASSERT_TRUE(parse("N10.5 G0")) << parser.error().message;
    EXPECT_EQ(parser.n, 10);
    EXPECT_EQ(parser.gcode(ModalGroup_MOTION), 0);
}

struct OWordCase {
    const char* line;
    const char* name;
    int kind;
};

class OWordTest : public ParserTest, public ::testing::WithParamInterface<OWordCase> {};

TEST_P(OWordTest, ReadsNameAndKind)
{
    // #1=7 lets o#1 call be named 7.
    env.parameters[1] = 7;
    const OWordCase& c = GetParam();
    ASSERT_TRUE(parse(c.line)) << parser.error().message;
    EXPECT_EQ(parser.oword_name, c.name);
    EXPECT_EQ(parser.oword_kind, c.kind);
}

// Leading zeros are dropped, upper case passes after normalising, and a bracketed expression is
// evaluated into the name; the loop and branch keywords leave the name empty, while sub, endsub,
// call, return and a bare O word keep it.
INSTANTIATE_TEST_SUITE_P(
    Keywords, OWordTest,
    ::testing::Values(OWordCase{"o100 sub", "100", OWORD_SUB}, OWordCase{"O0100 SUB", "100", OWORD_SUB},
                      OWordCase{"o100 endsub", "100", OWORD_ENDSUB}, OWordCase{"o100 call", "100", OWORD_CALL},
                      OWordCase{"o100 return", "100", OWORD_RETURN}, OWordCase{"o100", "100", OWORD_NONE},
                      OWordCase{"o100 do", "", OWORD_DO}, OWordCase{"o100 while", "", OWORD_WHILE},
                      OWordCase{"o100 repeat", "", OWORD_REPEAT}, OWordCase{"o100 if", "", OWORD_IF},
                      OWordCase{"o100 elseif", "", OWORD_ELSEIF}, OWordCase{"o100 else", "", OWORD_ELSE},
                      OWordCase{"o100 endif", "", OWORD_ENDIF}, OWordCase{"o100 break", "", OWORD_BREAK},
                      OWordCase{"o100 continue", "", OWORD_CONTINUE}, OWordCase{"o100 endwhile", "", OWORD_ENDWHILE},
                      OWordCase{"o100 endrepeat", "", OWORD_ENDREPEAT}, OWordCase{"o[50+50] sub", "100", OWORD_SUB},
                      OWordCase{"o#1 call", "7", OWORD_CALL}, OWordCase{"o-5", "-5", OWORD_NONE}));

TEST_F(ParserTest, OWordKeywordIsFollowedByOrdinaryWords)
{
    // P and L after the call keyword are read as ordinary words.
    ASSERT_TRUE(parse("o100 call P2 L3")) << parser.error().message;
    EXPECT_DOUBLE_EQ(parser.value(PARAM_P), 2);
    EXPECT_EQ(parser.ivalue(PARAM_L), 3);
}

// ---------------------------------------------------------------- assignment

TEST_F(ParserTest, AssignmentIsStoredWhileTheLineIsRead)
{
    // Each assignment is stored as it is read, so later words see it: #5 becomes 3, #[#5+1] is #4
    // and gets 6, and #7 gets #4+1, which is 7.
    ASSERT_TRUE(parse("#5=3 #[#5+1]=[#5*2] #7=[#4+1]")) << parser.error().message;
    EXPECT_DOUBLE_EQ(env.parameters[5], 3);
    EXPECT_DOUBLE_EQ(env.parameters[4], 6);
    EXPECT_DOUBLE_EQ(env.parameters[7], 7);
    // The neighbours of the read-only numbers and #5601, the highest in range, are writable.
    EXPECT_TRUE(parse("#5414=1 #5429=2 #5601=3 #5399=4"));
    EXPECT_DOUBLE_EQ(env.parameters[5601], 3);
}

TEST_F(ParserTest, AssignmentBeforeAFailureStaysStored)
{
    // The assignment to #1 is not undone when the repeated X fails later on the same line.
    EXPECT_FALSE(parse("#1=5 X1 X2"));
    EXPECT_DOUBLE_EQ(env.parameters[1], 5);
    EXPECT_EQ(parser.error().code, 11);
}

TEST_F(ParserTest, NoEnvironmentFailsParameterAccess)
{
    // Without an environment any parameter read or write fails with code 18, while a line without
    // parameters, already in normalised form, still parses.
    CmdParser alone(nullptr);
    for (const char* line : {"#1=1", "x#1", "x[1+#2]"}) {
        EXPECT_FALSE(alone.parse(line)) << line;
        EXPECT_EQ(alone.error().code, 18) << line;
        EXPECT_EQ(alone.error().message, "IEnvironment == 0") << line;
    }
    EXPECT_TRUE(alone.parse("g1x1y[2*3]"));
}

TEST_F(ParserTest, ReadersCalledInTheWrongPlaceFailAsInternalErrors)
{
    // After set_text each reader is called where its construct does not start, and each reports
    // code 18 with its own message.
    double value = 0;
    parser.set_text("x1");
    EXPECT_FALSE(parser.read_set_parameter());
    EXPECT_EQ(parser.error().code, 18);
    EXPECT_EQ(parser.error().message, "CmdParser::read_set_parameter can not called here");
    parser.set_text("x1");
    EXPECT_FALSE(parser.read_real_expression(value));
    EXPECT_EQ(parser.error().message, "read_real_expression can not been called hear");
    parser.set_text("x1");
    EXPECT_FALSE(parser.read_parameter(value, false));
    EXPECT_EQ(parser.error().message, "read_parameter can not called here");
}

TEST_F(ParserTest, ParseResetsThePreviousBlock)
{
    // The repeated X makes this parse fail after G1, M3, N5 and o7 were read; the next parse must
    // clear all of them and the error.
    ASSERT_FALSE(parse("G1 X1 M3 N5 o7 X2"));
    ASSERT_TRUE(parse("Y2"));
    EXPECT_FALSE(parser.given(PARAM_X));
    EXPECT_TRUE(parser.mcodes.empty());
    EXPECT_EQ(parser.gcode(ModalGroup_MOTION), -1);
    EXPECT_EQ(parser.n, -1);
    EXPECT_TRUE(parser.oword_name.empty());
    EXPECT_TRUE(parser.error().ok());
}

// Numbers are read in the C locale whatever the process locale is.
TEST_F(ParserTest, NumbersIgnoreTheProcessLocale)
{
    // The locale name is copied, because a later setlocale call may overwrite the string it
    // returned.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    std::string saved = previous ? previous : "C";
    const char* comma_locale = nullptr;
    // The first installed locale among these is used; each writes decimals with a comma.
    for (const char* name : {"ru_RU.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.utf8", "de_DE.utf8"}) {
        if (std::setlocale(LC_ALL, name)) {
            comma_locale = name;
            break;
        }
    }
    if (!comma_locale)
        GTEST_SKIP() << "no locale with a decimal comma installed";
    const bool ok = parse("X1.5 Y-0.25");
    // The locale is restored before any assertion, since a failed ASSERT returns early and would
    // leave the process in the comma locale.
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_TRUE(ok) << parser.error().message;
    EXPECT_DOUBLE_EQ(parser.value(PARAM_X), 1.5);
    EXPECT_DOUBLE_EQ(parser.value(PARAM_Y), -0.25);
}

// Every number reads as the nearest double, to the last bit: the short
// numbers of ordinary programs (which take a quicker way) and those near and
// past the edges of that way (16 and more digits, many decimals, halfway
// cases) alike.
TEST_F(ParserTest, NumbersReadAsTheNearestDouble)
{
    // Hand-picked values: signed zero, bare points, around the 53-bit limit of exact integers,
    // halfway cases between neighbouring doubles, very small and very large numbers.
    std::vector<std::string> numbers = {"0",
                                        "-0",
                                        "+0.0",
                                        ".5",
                                        "5.",
                                        "007.250",
                                        "-123.456",
                                        "0.1",
                                        "0.3",
                                        "2.675",
                                        "9007199254740991",
                                        "9007199254740992",
                                        "9007199254740993",
                                        "12345678901234567890",
                                        "0.1000000000000000055511151231257827",
                                        "1.00000000000000011102230246251565404",
                                        "0.0000000000000000000001",
                                        "0.00000000000000000000001",
                                        "4503599627370496.5",
                                        "4503599627370497.5",
                                        "123456789012345.6789",
                                        "99999999999999999999999999"};
    // A fixed sequence of numbers of 1 to 18 digits with the point anywhere.
    unsigned long long state = 12345;
    // A 64-bit linear congruential step from a fixed seed, so every run checks the same 20000
    // numbers.
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // Length from the high bits, 1 to 18 digits; the point position runs from 0 to length.
        const int length = 1 + static_cast<int>((state >> 33) % 18);
        const int point = static_cast<int>((state >> 20) % static_cast<unsigned>(length + 1));
        std::string number = (state >> 60) % 2 ? "-" : "";
        unsigned long long digits = state;
        for (int d = 0; d < length; ++d) {
            // A point at 0 gives a leading '.', and a point equal to length is never reached, so
            // that number is a plain integer.
            if (d == point)
                number += '.';
            number += static_cast<char>('0' + digits % 10);
            // Scrambles the remaining digits so consecutive digits do not just come from dividing
            // one value by ten.
            digits = digits / 10 ^ (digits << 7);
        }
        numbers.push_back(number);
    }
    for (const std::string& number : numbers) {
        ASSERT_TRUE(parse("X" + number)) << number << ": " << parser.error().message;
        const double expected = std::strtod(number.c_str(), nullptr);
        const double read = parser.value(PARAM_X);
        // Bitwise comparison, so -0 read as +0 or a last-bit difference fails where a double
        // equality would let the zero case pass.
        EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << number << " read as " << read;
    }
}

// ---------------------------------------------------------------- normalisation

struct NormalizeCase {
    const char* input;
    const char* output;
    // Warning texts in the order they are raised.
    std::vector<std::string> warnings;
};

class NormalizeTest : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeTest, CleansLineAndWarns)
{
    const NormalizeCase& c = GetParam();
    Warnings warnings;
    EXPECT_EQ(normalized(c.input, &warnings), c.output);
    EXPECT_EQ(warnings.texts, c.warnings);
}

// Outside comments letters are lowered and spaces, tabs and CR dropped; comment text is kept as
// written; reading stops at a newline; each nested '(' and an unclosed comment warn; bytes beyond
// ASCII stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Lines, NormalizeTest,
    ::testing::Values(NormalizeCase{"G1 X10\tY2\r", "g1x10y2", {}},
                      NormalizeCase{"G1 (Keep THIS) X1", "g1(Keep THIS)x1", {}},
                      NormalizeCase{"G1 ; Note X", "g1; Note X", {}}, NormalizeCase{"G1 // Note X", "g1// Note X", {}},
                      NormalizeCase{"G1 / X", "g1/x", {}}, NormalizeCase{"G1 X1\nG0 X2", "g1x1", {}},
                      NormalizeCase{"#<Name> = [1 + 2]", "#<name>=[1+2]", {}},
                      NormalizeCase{"(a (b (c) X1", "(a (b (c)x1", {"'(' inside comment", "'(' inside comment"}},
                      NormalizeCase{"G1 X1 (open", "g1x1(open", {"Unclosed comment"}},
                      NormalizeCase{"\xC3\x84 Z", "\xC3\x84z", {}}));

TEST(NormalizeLongLineTest, CutsAt511CharactersWithOneWarning)
{
    Warnings warnings;
    // 600 letters are cut to 511 with a single warning, not one per dropped character.
    EXPECT_EQ(normalized(std::string(600, 'X'), &warnings), std::string(511, 'x'));
    EXPECT_EQ(warnings.texts, std::vector<std::string>{"Line is too long"});

    warnings.texts.clear();
    // Trailing spaces and a line end beyond 511 characters are dropped without a warning, since
    // the cleaned text still fits.
    EXPECT_EQ(normalized(std::string(511, 'X') + "  \r\n", &warnings), std::string(511, 'x'));
    EXPECT_TRUE(warnings.texts.empty());
}

TEST(NormalizeInPlaceTest, WorksOnTheSameBuffer)
{
    char line[] = "N10 G1 X 1.5 (Tool ONE) Y2";
    // Source and destination are the same buffer here.
    normalize_line(line, line, 1, nullptr, nullptr);
    EXPECT_STREQ(line, "n10g1x1.5(Tool ONE)y2");
}

// ---------------------------------------------------------------- G code table

TEST(GCodeTableTest, EveryAcceptedCodeParsesIntoItsGroupAndNoOtherDoes)
{
    // No environment is needed, as none of these lines uses a parameter.
    CmdParser parser(nullptr);
    int accepted = 0;
    for (int g = 0; g < 1000; ++g) {
        char line[32];
        // g counts tenths: 382 is written g38.2, 5 is g0.5.
        std::snprintf(line, sizeof line, "g%d.%d", g / 10, g % 10);
        const int group = gcode_group(g);
        const bool ok = parser.parse(line);
        // A code without a group must be refused by the parser too, so the table and the parser
        // agree.
        if (group < 0) {
            EXPECT_FALSE(ok) << line;
            continue;
        }
        ++accepted;
        ASSERT_TRUE(ok) << line << ": " << parser.error().message;
        EXPECT_EQ(parser.gcode(group), g) << line;
    }
    // Count of accepted codes; a code added to or removed from the table changes it.
    EXPECT_EQ(accepted, 87);
}

struct GroupCase {
    int g10;
    int group;
};

class GCodeGroupTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GCodeGroupTest, HasItsGroup)
{
    // The group number of a code given in tenths; -1 for an unknown code, including negative
    // values and 1000.
    EXPECT_EQ(gcode_group(GetParam().g10), GetParam().group);
}

INSTANTIATE_TEST_SUITE_P(Table, GCodeGroupTest,
                         ::testing::Values(GroupCase{0, 1}, GroupCase{52, 1}, GroupCase{53, 0}, GroupCase{530, 0},
                                           GroupCase{331, 1}, GroupCase{385, 1}, GroupCase{760, 1}, GroupCase{800, 1},
                                           GroupCase{890, 1}, GroupCase{40, 0}, GroupCase{191, 0}, GroupCase{432, 0},
                                           GroupCase{923, 0}, GroupCase{70, 15}, GroupCase{80, 15}, GroupCase{190, 2},
                                           GroupCase{200, 6}, GroupCase{421, 7}, GroupCase{490, 8}, GroupCase{593, 12},
                                           GroupCase{611, 13}, GroupCase{910, 3}, GroupCase{901, 4}, GroupCase{930, 5},
                                           GroupCase{960, 14}, GroupCase{980, 10}, GroupCase{60, -1}, GroupCase{90, -1},
                                           GroupCase{110, -1}, GroupCase{380, -1}, GroupCase{620, -1},
                                           GroupCase{750, -1}, GroupCase{924, -1}, GroupCase{999, -1},
                                           GroupCase{-10, -1}, GroupCase{1000, -1}));

TEST(IndexParamTest, LettersAndSlotsMatchBothWays)
{
    const char* letters = "abcxyzdefijkpqrsuvw@lht";
    for (const char* p = letters; *p; ++p) {
        // Each lowercase word letter maps to a slot, and the slot maps back to the uppercase
        // letter; '@' maps to itself.
        const int slot = index_param_for_letter(*p);
        ASSERT_GE(slot, 0) << *p;
        const char upper = *p == '@' ? '@' : static_cast<char>(*p - 'a' + 'A');
        EXPECT_EQ(letter_for_index_param(slot), upper);
    }
    EXPECT_EQ(index_param_for_letter('x'), 3);
    EXPECT_EQ(index_param_for_letter('l'), 21);
    EXPECT_EQ(index_param_for_letter('t'), 23);
    // G, M, N and O have no value slot, and upper case, '#' and digits have none either, since
    // input is lowercased first.
    for (char c : {'g', 'm', 'n', 'o', 'X', '#', '1'})
        EXPECT_EQ(index_param_for_letter(c), -1) << c;
    EXPECT_EQ(letter_for_index_param(PARAM_UNUSED), 0);
    EXPECT_EQ(letter_for_index_param(PARAM_N), 'N');
    // A slot with no letter gives 0.
    EXPECT_EQ(letter_for_index_param(25), 0);
}

} // namespace

// The edges of the M groups and of the read-only parameters.
INSTANTIATE_TEST_SUITE_P(NamedCodeEdges, ParserFailureTest,
                         ::testing::Values(FailureCase{"M60 M2", 6, "Conflict M2 modal group"},
                                           FailureCase{"M7 M9", 6, "Conflict M9 modal group"},
                                           FailureCase{"M5 M3", 6, "Conflict M3 modal group"},
                                           FailureCase{"#5400=1", 14, "Parameter is readonly"}));

TEST_F(ParserTest, CodesOfDifferentGroupsAndWritableParametersPass)
{
    // Codes from different M groups pass together, and the numbers bordering the read-only runs
    // accept assignments.
    for (const char* line : {"M1 M3 M8 M6 M199", "M0 M98 M99", "#5399=1", "#5414=1", "#5419=1", "#5429=1"})
        EXPECT_TRUE(parse(line)) << line << ": " << parser.error().message;
}
