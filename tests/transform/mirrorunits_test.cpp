// Mirroring, units, line numbers and arcs that scale with their axes, line
// by line: the text written, the codes swapped and the lines refused.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interpreter/types.h"
#include "transform/domathmirror.h"
#include "transform/domathrenumber.h"
#include "transform/domathsimple.h"
#include "transform/domathunits.h"
#include "transform/texttransform.h"

using namespace Interpreter;

namespace {

// One case: a name for SCOPED_TRACE, the input program, and the exact text the transformation must
// write back.
struct TextCase {
    const char* name;
    const char* program;
    const char* expected;
};

// Runs math over the whole program, since the bounds 0 and 1 << 30 take in every line, and returns
// the full output text. A status other than DONE is reported together with its error line and
// message. The text is still returned, so the comparison that follows also shows what was written.
std::string Transformed(const char* program, DoMathBase& math)
{
    const TextTransformResult result = TransformText(program, 0, 1 << 30, math);
    EXPECT_EQ(result.status, TextTransformResult::DONE) << result.errorLine << ": " << result.errorMessage;
    return result.WholeText(program);
}

TEST(DoMathMirror, WordsAndCodesOfTheMirroredAxis)
{
    const TextCase cases[] = {
        {"about 0, arcs swap with leading zeros kept", "G17 G02 X10 Y5 I-5 J0 (X10)\nG03 X-1.5 R4\n",
         "G17 G03 X-10 Y5 I5 J0 (X10)\nG02 X1.5 R4\n"},
        {"incremental moves and centres as positions", "G91 X2 Y1\nG90 G90.1 G2 X4 Y0 I3 J1\nG91.1 X0.5\n",
         "G91 X-2 Y1\nG90 G90.1 G3 X16 Y0 I17 J1\nG91.1 X19.5\n"},
        {"cutter compensation changes sides", "G41 D1 X1\nG42.1 D2 X2\ng40\n", "G42 D1 X19\nG41.1 D2 X18\ng40\n"},
        {"arcs of a plane without X keep their turn", "G19 G2 Y1 Z1 J1 X3\nG18 G2 X2 Z0 I1 K1\n",
         "G19 G2 Y1 Z1 J1 X17\nG18 G3 X18 Z0 I-1 K1\n"},
        {"machine and offset lines as written", "G53 G0 X5\nG10 L2 P1 X3\nG92 X1\nG28.1 X0\nG28 X1\n",
         "G53 G0 X5\nG10 L2 P1 X3\nG92 X1\nG28.1 X0\nG28 X19\n"},
        {"no -0, plain decimals", "X20 (to 0)\nX10.000004\nG91 X0\n", "X0 (to 0)\nX9.999996\nG91 X0\n"},
        {"lines without the axis", "G2 Y1 J1\n(G2 X1)\n", "G3 Y1 J1\n(G2 X1)\n"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        DoMathMirror math;
        // Only a case whose name starts with "about 0" mirrors about 0; every other case mirrors
        // about 10.
        math.SetCentre(std::string(c.name).find("about 0") == 0 ? 0.0 : 10.0);
        EXPECT_EQ(Transformed(c.program, math), c.expected);
    }
    // Mirroring Y about -1 maps Y to -2 - Y, so Y3 becomes Y-5 even on a G18 line, whose arc stays
    // G2. The G19 arc, whose plane holds Y, turns to G3 with J1 as J-1. G41 becomes G42.
    DoMathMirror y;
    y.SetAxis(DoMathMirror::MIRROR_Y);
    y.SetCentre(-1);
    EXPECT_EQ(Transformed("G18 G2 X1 Z1 I1 K0 Y3\nG19 G2 Y1 Z1 J1 K0\nG17 G41 X1 Y1 J2\n", y),
              "G18 G2 X1 Z1 I1 K0 Y-5\nG19 G3 Y-3 Z1 J-1 K0\nG17 G42 X1 Y-3 J-2\n");

    // A computed word cannot be mirrored as text. The first line passes, the second is refused,
    // and errorLine counts from 1.
    DoMathMirror computed;
    const TextTransformResult result = TransformText("G1 X1\nG1 X[#1*2] Y0\n", 0, 9, computed);
    EXPECT_EQ(result.status, TextTransformResult::FAILED);
    EXPECT_EQ(result.errorLine, 2);
    EXPECT_EQ(result.errorMessage, DoMathMirror::kComputed);
}

TEST(DoMathUnits, LengthsConvertedAndTheRestKept)
{
    // Going to inches, lengths are divided by 25.4 and written to 7 decimals: Z1 gives 0.0393701
    // and F254 gives F10. Feeds convert only under G94, not under G93 inverse time. A, B, C, P, S,
    // T, H, D, L and N keep their text. The units word is rewritten with its leading zeros kept
    // (G020 to G021). A program already in the target units comes back unchanged, computed words
    // included.
    const struct {
        const char* name;
        bool toInch;
        const char* program;
        const char* expected;
    } cases[] = {
        {"to inches", true, "G21 G0 X25.4 Y-12.7 Z1 A90 B-2 C1\nG83 X1 Y2 Z-3 R2 Q1 F254 P0.5 S1000 T2\n",
         "G20 G0 X1 Y-0.5 Z0.0393701 A90 B-2 C1\nG83 X0.0393701 Y0.0787402 Z-0.1181102 R0.0787402 Q0.0393701 F10 "
         "P0.5 S1000 T2\n"},
        {"to millimetres", false, "(inch)\nG020 G43 H1 Z1 D3\nG2 X1 I0.5 J.25 K0 U1 V1 W1 L2 N10\n",
         "(inch)\nG021 G43 H1 Z25.4 D3\nG2 X25.4 I12.7 J6.35 K0 U25.4 V25.4 W25.4 L2 N10\n"},
        {"feeds in inverse time stay", true, "G21 G93 G1 X25.4 F2\nG94 F254\n", "G20 G93 G1 X1 F2\nG94 F10\n"},
        {"units stated again", true, "G21\nG21 X2.54\nM2\n", "G20\nG20 X0.1\nM2\n"},
        {"already in the units", true, "G20 X1.00 Y[#1]\nG20\n", "G20 X1.00 Y[#1]\nG20\n"},
        {"words before any length", false, "%\nG0 M3 S1000\nG20 X1\n", "%\nG0 M3 S1000\nG21 X25.4\n"},
        {"no exponent in small values", true, "G21 X0.000001 Y1000000\n", "G20 X0 Y39370.0787402\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DoMathUnits math;
        math.SetToInch(c.toInch);
        EXPECT_EQ(Transformed(c.program, math), c.expected);
    }

    // Each refusal names its 1-based line: a length before any G20 or G21; a units word that
    // differs from the one already in force, on a later line or the same line; a computed length;
    // or a computed feed.
    const struct {
        const char* program;
        int line;
        const char* message;
    } refused[] = {
        {"G0 Z5\nG21\n", 1, DoMathUnits::kNoUnits},     {"G21 G0 X1\nG1 X2\nG20 X1\n", 3, DoMathUnits::kUnitsChange},
        {"G20 G21 X1\n", 1, DoMathUnits::kUnitsChange}, {"G21\nG1 X#1\n", 2, DoMathUnits::kComputed},
        {"G21\nG1 F[#2]\n", 2, DoMathUnits::kComputed},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.program);
        DoMathUnits math;
        math.SetToInch(true);
        const TextTransformResult result = TransformText(c.program, 0, 99, math);
        EXPECT_EQ(result.status, TextTransformResult::FAILED);
        EXPECT_EQ(result.errorLine, c.line);
        EXPECT_EQ(result.errorMessage, c.message);
    }
}

TEST(DoMathRenumber, LineNumbers)
{
    // The program mixes lines with and without N, N inside comments, block-delete slashes, o-word
    // lines, a comment-only line, a blank line, a CRLF line and a last line without a newline.
    const char program[] = "%\n"
                           "N5 G0 X1 (N2)\n"
                           "/N7 G1 X2\n"
                           "G1 X3 ; N4\n"
                           "  (only a comment)\n"
                           "\n"
                           "N9 o100 sub\n"
                           "o<name> call\n"
                           "/ G1 X4\r\n"
                           "N0020 M2";
    // Without all, only lines already carrying N get the next number: start 100 and step 10 give
    // N100, N110 and N120. N9 on the o-word line and N inside comments stay. With all, every line
    // with code is numbered, after the slash on block-deleted lines, while comment-only and blank
    // lines are skipped. Step 0 gives every line the start value, and N0020 keeps its text because
    // its value is already 20.
    const struct {
        long long start, step;
        bool all;
        const char* expected;
    } cases[] = {
        {100, 10, false,
         "%\nN100 G0 X1 (N2)\n/N110 G1 X2\nG1 X3 ; N4\n  (only a comment)\n\nN9 o100 sub\n"
         "o<name> call\n/ G1 X4\r\nN120 M2"},
        {1, 1, true,
         "%\nN1 G0 X1 (N2)\n/N2 G1 X2\nN3 G1 X3 ; N4\n  (only a comment)\n\nN9 o100 sub\n"
         "o<name> call\n/ N4 G1 X4\r\nN5 M2"},
        {5, 2, false,
         "%\nN5 G0 X1 (N2)\n/N7 G1 X2\nG1 X3 ; N4\n  (only a comment)\n\nN9 o100 sub\n"
         "o<name> call\n/ G1 X4\r\nN9 M2"},
        {20, 0, false,
         "%\nN20 G0 X1 (N2)\n/N20 G1 X2\nG1 X3 ; N4\n  (only a comment)\n\nN9 o100 sub\n"
         "o<name> call\n/ G1 X4\r\nN0020 M2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        DoMathRenumber math;
        math.SetNumbers(c.start, c.step);
        math.SetNumberingAll(c.all);
        EXPECT_EQ(Transformed(program, math), c.expected);
    }
}

TEST(DoMathSimple, ArcsScaleWithTheirAxes)
{
    const struct {
        bool scaleArcs;
        int operation;
        std::vector<int> letters;
        const char* program;
        const char* expected;
    } cases[] = {
        {true,
         DoMathSimple::OP_MULTIPLY,
         {PARAM_X, PARAM_Y},
         "G2 X10 Y0 I5 J0 K1\nG3 X5 Y5 R5\nG81 X1 Y1 R2 Z-1\nG18 G2 X1 Z1 R1\n",
         "G2 X20 Y0 I10 J0 K1\nG3 X10 Y10 R10\nG81 X2 Y2 R2 Z-1\nG18 G2 X2 Z1 R1\n"},
        {true,
         DoMathSimple::OP_DIVIDE,
         {PARAM_X, PARAM_Z, PARAM_I},
         "G18 G2 X10 Z4 I5 K2 R8\n",
         "G18 G2 X5 Z2 I2.5 K1 R4\n"},
        {false, DoMathSimple::OP_MULTIPLY, {PARAM_X, PARAM_Y}, "G2 X10 Y0 I5 J0 R3\n", "G2 X20 Y0 I5 J0 R3\n"},
        {true, DoMathSimple::OP_ADD, {PARAM_X, PARAM_Y}, "G2 X10 Y0 I5 J0 R3\n", "G2 X11 Y1 I5 J0 R3\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        DoMathSimple math;
        math.SetScalingArcs(c.scaleArcs);
        math.SetOperation(c.operation);
        // Adding uses 1 and the other operations use 2, values the expected texts are written for.
        math.SetOperand(c.operation == DoMathSimple::OP_ADD ? 1 : 2);
        math.SetLetters(c.letters);
        EXPECT_EQ(Transformed(c.program, math), c.expected);
    }
}

} // namespace
