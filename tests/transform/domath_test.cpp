// The three transformations line by line: which numbers change, to what,
// and how the line is written back.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interpreter/types.h"
#include "transform/domathexpression.h"
#include "transform/domathrotate.h"
#include "transform/domathsimple.h"
#include "transform/expressionerror.h"
#include "transform/transformerror.h"

using namespace Interpreter;

namespace {

// Each line transformed in turn by one object; unchanged lines as they were.
std::vector<std::string> RunLines(DoMathBase& math, const std::vector<std::string>& lines)
{
    // Each line goes through the same object, so modes such as G91 or G20 and remembered values
    // carry from one line to the next. A line is replaced by the rebuilt text only when
    // TransformLine returns true; otherwise it is kept byte for byte.
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        std::string rebuilt;
        out.push_back(math.TransformLine(line, rebuilt) ? rebuilt : line);
    }
    return out;
}

std::string RunOne(DoMathBase& math, const std::string& line)
{
    // One-line form of RunLines; across repeated calls the object still keeps its state.
    return RunLines(math, {line})[0];
}

// One row of the table: the operation and operand applied to the listed letters, an input line,
// and the line it must become.
struct SimpleCase {
    int operation;
    double operand;
    std::vector<int> letters;
    const char* line;
    const char* expected;
};

TEST(DoMathSimple, OperationsOnChosenWords)
{
    // X999999 times 3 is 2999997, clamped to the default maximum 1000000. T3 times 1.5 is 4.5,
    // written as T4. L2 plus 0.6 is 2.6, written as L2 and so unchanged. Millimetres keep six
    // decimals, so G21 X1 plus 0.0000001 rounds back to X1, while G20 keeps seven and gives
    // X1.0000001.
    const SimpleCase cases[] = {
        {DoMathSimple::OP_ADD, 10, {PARAM_X}, "G1 X1.5 Y2 (note X3)\n", "G1 X11.5 Y2 (note X3)\n"},
        {DoMathSimple::OP_ADD, 10, {PARAM_X}, "G1 Y2 (note X3)\n", "G1 Y2 (note X3)\n"},
        {DoMathSimple::OP_SUBTRACT, 0.5, {PARAM_X, PARAM_Y}, "x1y1z1", "x0.5y0.5z1"},
        {DoMathSimple::OP_MULTIPLY, 3, {PARAM_X}, "X0.1", "X0.3"},
        {DoMathSimple::OP_MULTIPLY, 3, {PARAM_X}, "X999999", "X1000000"}, // clamped
        {DoMathSimple::OP_MULTIPLY, 0.00001, {PARAM_X}, "X0.3", "X0.000003"},
        {DoMathSimple::OP_ADD, 0, {PARAM_X}, "X1234.5678 Y12345.678", "X1234.5678 Y12345.678"},
        {DoMathSimple::OP_SUBTRACT, 0.1, {PARAM_X}, "X0.1 (to zero)", "X0 (to zero)"},
        {DoMathSimple::OP_MULTIPLY, -1, {PARAM_X}, "X0.0000001", "X0.0000001"}, // -0 is 0: kept
        // A number that comes out as it was keeps its text.
        {DoMathSimple::OP_ADD, 0, {PARAM_X, PARAM_N}, "N010 X1.50 X+2", "N010 X1.50 X+2"},
        {DoMathSimple::OP_ADD, 0.4, {PARAM_N, PARAM_X}, "N010 X1.50", "N010 X1.9"},
        {DoMathSimple::OP_ADD, 0.0000001, {PARAM_X}, "G20 X1", "G20 X1.0000001"},
        {DoMathSimple::OP_ADD, 0.0000001, {PARAM_X}, "G21 X1", "G21 X1"},
        {DoMathSimple::OP_MULTIPLY, 2, {PARAM_F}, "G1 X1 F100 ; F100", "G1 X1 F200 ; F100"},
        {DoMathSimple::OP_DIVIDE, 4, {PARAM_X}, "X1", "X0.25"},
        {DoMathSimple::OP_SET, 7, {PARAM_Z}, "Z1 Z2", "Z7 Z7"},
        {DoMathSimple::OP_ADD, 0.6, {PARAM_L}, "L2", "L2"}, // 2.6 truncated
        {DoMathSimple::OP_ADD, 5, {PARAM_N}, "N10 G1 X1", "N15 G1 X1"},
        {DoMathSimple::OP_MULTIPLY, 1.5, {PARAM_T, PARAM_H}, "T3 H3 M6", "T4 H4 M6"},
        {DoMathSimple::OP_ADD, 1, {PARAM_X}, "G1 X[1+2] Y1", "G1 X[1+2] Y1"},
        {DoMathSimple::OP_ADD, 1, {PARAM_X}, "X1 // X2", "X2 // X2"},
        {DoMathSimple::OP_ADD, 1, {PARAM_S}, "(sin) S100 sin", "(sin) S101 sin"},
        {DoMathSimple::OP_ADD, 1, {PARAM_AT}, "G1 @5", "G1 @6"},
        {DoMathSimple::OP_ADD, 1, {PARAM_X}, "G1 X1\r\n", "G1 X2\r\n"},
    };
    // A fresh object per row, so no mode or unit from an earlier row leaks in.
    for (const SimpleCase& c : cases) {
        DoMathSimple math;
        math.SetOperation(c.operation);
        math.SetOperand(c.operand);
        math.SetLetters(c.letters);
        EXPECT_EQ(RunOne(math, c.line), c.expected) << c.line;
    }
}

TEST(DoMathSimple, ResultsAreClampedToTheLimits)
{
    DoMathSimple math;
    math.SetLetters({PARAM_X, PARAM_L});
    math.SetOperation(DoMathSimple::OP_ADD);
    math.SetOperand(5);
    math.SetLimits(-2, 8.5);
    // X4 plus 5 is 9, clamped to 8.5. L takes the same clamp and then drops the fraction, giving
    // L8. In the last line, X-20 plus 5 is -15, raised to the minimum -2.
    EXPECT_EQ(RunOne(math, "X1 L1"), "X6 L6");
    EXPECT_EQ(RunOne(math, "X4 L4"), "X8.5 L8");
    EXPECT_EQ(RunOne(math, "X-20"), "X-2");
}

TEST(DoMathSimple, LongLinesAreKeptWhole)
{
    DoMathSimple math;
    math.SetLetters({PARAM_X});
    math.SetOperation(DoMathSimple::OP_SET);
    math.SetOperand(123456);
    std::string line, expected;
    for (int i = 0; i < 300; ++i) {
        line += "X1 ";
        expected += "X123456 ";
    }
    line += "(end)\n";
    expected += "(end)\n";
    EXPECT_EQ(RunOne(math, line), expected);
    // 300 words of 8 bytes give 2400 bytes. Checking that the line exceeds 2000 keeps the case
    // meaningful, and the line must come back neither cut nor split.
    EXPECT_GT(expected.size(), 2000u);
}

std::unique_ptr<DoMathExpression> Expressions(const std::vector<std::pair<int, std::string>>& list)
{
    // Builds an expression transformation from letter and expression pairs. Compile is not called
    // here; the first test below runs lines without it.
    auto math = std::make_unique<DoMathExpression>();
    for (const auto& e : list)
        math->SetExpression(e.first, e.second);
    return math;
}

TEST(DoMathExpression, LettersStandForTheLineOrTheRememberedValues)
{
    // In the x+y row, lower-case letters name the same values. X2 Y1 gives Y3. Y1 with no X uses
    // the remembered 2 and gives Y3. X5 has no Y word to replace, yet its X is remembered, so the
    // last Y1 gives 6.
    const struct {
        std::vector<std::pair<int, std::string>> expressions;
        std::vector<std::string> lines, expected;
    } cases[] = {
        {{{PARAM_X, "X*2"}}, {"G1 X3"}, {"G1 X6"}},
        // Y sees X's old value, not the one just computed.
        {{{PARAM_X, "X*2"}, {PARAM_Y, "X+1"}}, {"X3 Y0"}, {"X6 Y4"}},
        // A letter missing from the line stands for its remembered value,
        // the new one where an expression changed it.
        {{{PARAM_Y, "x+y"}}, {"X2 Y1", "Y1", "X5", "Y1"}, {"X2 Y3", "Y3", "X5", "Y6"}},
        {{{PARAM_X, "X*10"}, {PARAM_Y, "X"}}, {"X1", "Y0"}, {"X10", "Y10"}},
        // Other words take part; comments do not.
        {{{PARAM_Z, "Z-F/100"}}, {"G1 Z1 F50 (F999)"}, {"G1 Z0.5 F50 (F999)"}},
        {{{PARAM_X, "sqrt(16)+sin(0)+_pi*0"}}, {"X1"}, {"X4"}},
        {{{PARAM_X, "X-0.1-0.2"}}, {"X0.3"}, {"X0"}},
        {{{PARAM_Z, "Z+1"}}, {"G1 X1", "G0 X2 (Z)"}, {"G1 X1", "G0 X2 (Z)"}},
    };
    for (const auto& c : cases) {
        auto math = Expressions(c.expressions);
        EXPECT_EQ(RunLines(*math, c.lines), c.expected) << c.lines[0];
    }
}

TEST(DoMathExpression, ErrorsCarryMessageAndPosition)
{
    // A position of -2 stands for any position above zero. atCompile tells whether Compile alone
    // must throw; this is checked on a second object below.
    const struct {
        const char* expression;
        std::vector<std::string> lines;
        bool atCompile;
        std::string message;
        int position;
    } cases[] = {
        {"Q*2", {"X1"}, false, "Q does not exist in the input string", 0},
        {"X+q", {"X1", "X2"}, false, "q does not exist in the input string", 2},
        {"X+foo", {"X1"}, true, "Unknown variable.", 2},
        {"X+X1", {"X1"}, true, "Unknown variable.", 2},
        {"(X+1", {"X1"}, true, "", -2},
        {"X+", {"X1"}, true, "", -2},
        {"sqrt(-1)", {"X1"}, false, "The result is not a number.", 0},
        // Infinity is no number to write, clamped or not.
        {"1/0", {"X1"}, false, "The result is not a finite number.", 0},
        {"1/x", {"X0"}, false, "The result is not a finite number.", 0},
        {"X*1e308", {"X10"}, false, "The result is not a finite number.", 0},
    };
    for (const auto& c : cases) {
        auto math = Expressions({{PARAM_X, c.expression}});
        bool thrown = false;
        try {
            // Compile runs first, so errors that need no line come from here and the rest from
            // RunLines.
            math->Compile();
            RunLines(*math, c.lines);
        } catch (const ExpressionError& error) {
            thrown = true;
            if (!c.message.empty()) {
                EXPECT_EQ(error.what(), c.message) << c.expression;
            } else {
                EXPECT_NE(std::string(error.what()), "") << c.expression;
            }
            if (c.position >= 0) {
                EXPECT_EQ(error.Position(), c.position) << c.expression;
            } else {
                EXPECT_GT(error.Position(), 0) << c.expression;
            }
        }
        // Every row must throw, either at compile time or at run time.
        EXPECT_TRUE(thrown) << c.expression;
        // A fresh object, so remembered values from the run above play no part in this check.
        auto again = Expressions({{PARAM_X, c.expression}});
        if (c.atCompile) {
            EXPECT_THROW(again->Compile(), ExpressionError) << c.expression;
        } else {
            EXPECT_NO_THROW(again->Compile()) << c.expression;
        }
    }
}

TEST(DoMathExpression, RememberedValueMakesAMissingLetterKnown)
{
    // X1 alone gives Q no value and throws. On the same object, the line Q2 makes Q stand for 2,
    // so X1 becomes 1+2 = 3.
    auto math = Expressions({{PARAM_X, "X+Q"}});
    EXPECT_THROW(RunLines(*math, {"X1"}), ExpressionError);
    EXPECT_EQ(RunLines(*math, {"Q2", "X1"}), (std::vector<std::string>{"Q2", "X3"}));
}

struct RotateCase {
    double angle;
    int plane;
    DoMathRotate::Point centre;
    std::vector<std::string> lines, expected;
};

void ExpectRotated(const RotateCase& c)
{
    // A fresh object per case; all its lines share it, so a G91, G90.1 or G20 in one line applies
    // to the lines after it.
    DoMathRotate math;
    math.SetAngle(c.angle);
    math.SetPlane(c.plane);
    math.SetCentre(c.centre);
    EXPECT_EQ(RunLines(math, c.lines), c.expected) << c.lines[0] << " by " << c.angle;
}

TEST(DoMathRotate, TurnsEndPointsAndArcCentres)
{
    // About centre (10,10), X20 Y10 lies 10 along X from the centre; turned 90 degrees it lies 10
    // along Y, giving X10 Y20. At 45 degrees, 10 becomes 7.0710678 on each axis, written with six
    // decimals as 7.071068. In G91, a line of only Y5 is the vector (0,5), which turns to (-5,0)
    // and so gains X-5.
    const RotateCase cases[] = {
        {90, DoMathRotate::PLANE_XY, {}, {"G1 X10 Y0"}, {"G1 X0 Y10"}},
        // Missing axis words of the plane are added after the last replaced.
        {90, DoMathRotate::PLANE_XY, {}, {"G1 X10 F100 (c)\n"}, {"G1 X0 Y10 F100 (c)\n"}},
        // ... or, with nothing replaced, after the line's last code.
        {-90, DoMathRotate::PLANE_XY, {}, {"X1 Y-2", "G1 X-2 (c)\n"}, {"X-2 Y-1", "G1 X-2 Y2 (c)\n"}},
        {90, DoMathRotate::PLANE_XY, {}, {"G1 F100", "M3 (X1)"}, {"G1 F100", "M3 (X1)"}},
        {90, DoMathRotate::PLANE_XY, {}, {"G2 X10 Y0 I5 J0"}, {"G2 X0 Y10 I0 J5"}},
        // An offset left out is written too, so the centre turns with the arc.
        {90, DoMathRotate::PLANE_XY, {}, {"G2 X10 Y0 I5"}, {"G2 X0 Y10 I0 J5"}},
        {90, DoMathRotate::PLANE_XY, {}, {"G2 X10 Y0 R5"}, {"G2 X0 Y10 R5"}},
        // Arc centres given as positions turn about the centre of rotation.
        {90,
         DoMathRotate::PLANE_XY,
         {},
         {"G90.1 G0 X10 Y0", "G2 X0 Y10 I5 J5"},
         {"G90.1 G0 X0 Y10", "G2 X-10 Y0 I-5 J5"}},
        {90, DoMathRotate::PLANE_XY, {10, 10, 0}, {"G0 X20 Y10"}, {"G0 X10 Y20"}},
        {45, DoMathRotate::PLANE_XY, {}, {"G1 X10 Y0"}, {"G1 X7.071068 Y7.071068"}},
        {-90, DoMathRotate::PLANE_XY, {}, {"X1 Y1", "X2"}, {"X1 Y-1", "X1 Y-2"}},
        {90, DoMathRotate::PLANE_XZ, {}, {"G1 X10 Z0", "G1 Y5"}, {"G1 X0 Z10", "G1 Y5"}},
        {90, DoMathRotate::PLANE_YZ, {}, {"G1 Y10 Z0"}, {"G1 Y0 Z-10"}},
        {90, DoMathRotate::PLANE_YZ, {}, {"G1 Z10"}, {"G1 Z0 Y10"}},
        {90, DoMathRotate::PLANE_XZ, {}, {"G18 G2 X10 Z0 I5 K0"}, {"G18 G2 X0 Z10 I0 K5"}},
        // Incremental moves and arc offsets turn as vectors, about no centre.
        {90, DoMathRotate::PLANE_XY, {}, {"G91 G1 X10", "X10", "Y5"}, {"G91 G1 X0 Y10", "X0 Y10", "Y0 X-5"}},
        {90, DoMathRotate::PLANE_XY, {50, 50, 0}, {"G91 G1 X10", "G2 X10 I5"}, {"G91 G1 X0 Y10", "G2 X0 I0 Y10 J5"}},
        {90,
         DoMathRotate::PLANE_XY,
         {},
         {"G1 X10", "G91 G2 X10 I5", "G90 X0 Y0"},
         {"G1 X0 Y10", "G91 G2 X0 I0 Y10 J5", "G90 X0 Y0"}},
        // Results have the unit's decimals, never an exponent or "-0".
        {30, DoMathRotate::PLANE_XY, {}, {"X1 Y0"}, {"X0.866025 Y0.5"}},
        {30, DoMathRotate::PLANE_XY, {}, {"G20 X1 Y0"}, {"G20 X0.8660254 Y0.5"}},
        {180, DoMathRotate::PLANE_XY, {}, {"X1 Y0"}, {"X-1 Y0"}},
        {90, DoMathRotate::PLANE_XY, {}, {"X1.2345678 Y0"}, {"X0 Y1.234568"}},
    };
    for (const RotateCase& c : cases)
        ExpectRotated(c);
}

TEST(DoMathRotate, LinesOutsideThePathGetNoWords)
{
    // A line without a word of the plane keeps its text: the tool stays
    // where it is in the plane. Lines in machine coordinates, about
    // offsets or stored positions are never changed; a G28/G30 point turns
    // only when given in full.
    const RotateCase cases[] = {
        {90, DoMathRotate::PLANE_XY, {}, {"N5 G1 Z5 F100 (c)\n"}, {"N5 G1 Z5 F100 (c)\n"}},
        {90, DoMathRotate::PLANE_XY, {10, 20, 0}, {"G0 Z5", "G0 X10 Y0", "G0 Z1"}, {"G0 Z5", "G0 X30 Y20", "G0 Z1"}},
        {90,
         DoMathRotate::PLANE_XY,
         {},
         {"G43 H1 Z50", "G1 X10", "G43 H2 Z50", "G49 Z60"},
         {"G43 H1 Z50", "G1 X0 Y10", "G43 H2 Z50", "G49 Z60"}},
        {90,
         DoMathRotate::PLANE_XY,
         {},
         {"G1 X10 Y0", "G53 G0 Z0", "G53 G0 X10 Y0", "G0 Z5"},
         {"G1 X0 Y10", "G53 G0 Z0", "G53 G0 X10 Y0", "G0 Z5"}},
        {90,
         DoMathRotate::PLANE_XY,
         {},
         {"G1 X10 Y0", "G91 G28 Z0", "G30 X10", "G90 G28 X10 Y0", "G0 Z1"},
         {"G1 X0 Y10", "G91 G28 Z0", "G30 X10", "G90 G28 X0 Y10", "G0 Z1"}},
        {90, DoMathRotate::PLANE_XY, {}, {"G91 G1 X10", "G28 X5 Y0"}, {"G91 G1 X0 Y10", "G28 X0 Y5"}},
        {90,
         DoMathRotate::PLANE_XY,
         {},
         {"G92 X0 Y0", "G92.1", "G10 L2 P1 X10 Y5", "G10 L20 P1 X1", "G28.1 X1"},
         {"G92 X0 Y0", "G92.1", "G10 L2 P1 X10 Y5", "G10 L20 P1 X1", "G28.1 X1"}},
        {90, DoMathRotate::PLANE_XY, {}, {"G91 G1 Z-1", "G1 Z-1 X0"}, {"G91 G1 Z-1", "G1 Z-1 X0"}},
        // A rotation by nothing changes no byte.
        {0,
         DoMathRotate::PLANE_XY,
         {0.3, 0.7, 0},
         {"G1 X0.1 Y0.2", "X0.1000000", "G2 X1 I0.45"},
         {"G1 X0.1 Y0.2", "X0.1000000", "G2 X1 I0.45"}},
    };
    for (const RotateCase& c : cases)
        ExpectRotated(c);
}

TEST(DoMathRotate, CoordinatesWithoutANumberAreRefused)
{
    // Turning Y alone, or adding an X to a line that has one, breaks it.
    for (const char* line : {"G1 X[#1*2] Y5", "G1 X#1", "G1 X 10 Y0", "G2 X1 Y0 I[#3] J0", "G1 Y-[#2]"}) {
        // X[#1*2], X#1 and "X 10" give no number to turn, so the rotation throws TransformError
        // rather than writing the line.
        DoMathRotate math;
        math.SetAngle(90);
        EXPECT_THROW(RunOne(math, line), TransformError) << line;
    }
    // Other letters, names and parameters with letters in them are no
    // coordinates.
    DoMathRotate math;
    math.SetAngle(90);
    // F#2, a named parameter, and a bracketed Z or a comment carry no X or Y coordinate. Only X10
    // is turned, and it gains Y10.
    EXPECT_EQ(RunLines(math, {"G1 X10 F#2", "#<x_start> = 5", "G1 Z[#1] (X[#1])"}),
              (std::vector<std::string>{"G1 X0 Y10 F#2", "#<x_start> = 5", "G1 Z[#1] (X[#1])"}));
}

TEST(DoMathBase, ResultsThatAreNoFiniteNumberAndDivisionByZeroFail)
{
    DoMathRotate rotate;
    rotate.SetAngle(90);
    // With the centre at 1e308, the turned X adds up past the largest double. The result is then
    // no finite number, and TransformError is thrown.
    rotate.SetCentre({1e308, 1e308, 0});
    EXPECT_THROW(RunOne(rotate, "G1 X0 Y0"), TransformError);

    DoMathSimple divide;
    divide.SetLetters({PARAM_X});
    divide.SetOperation(DoMathSimple::OP_DIVIDE);
    divide.SetOperand(0);
    EXPECT_EQ(RunOne(divide, "G1 Y2"), "G1 Y2"); // no X: nothing to divide
    try {
        // X1.000 divided by zero throws with this message and position -1, while the line without
        // X above has nothing to divide and stays unchanged.
        RunOne(divide, "G1 X1.000 Y2");
        ADD_FAILURE() << "no error";
    } catch (const TransformError& error) {
        EXPECT_STREQ(error.what(), "Division by zero.");
        EXPECT_EQ(error.Position(), -1);
    }

    DoMathSimple multiply;
    multiply.SetLetters({PARAM_X});
    multiply.SetOperation(DoMathSimple::OP_MULTIPLY);
    multiply.SetOperand(1e300);
    // The limits are widened to plus or minus 1e308 so 1e300 is not clamped. X1 then becomes X
    // followed by 1e300 as 301 plain digits, 302 bytes. X10000000000 gives 1e310, past any double,
    // and throws.
    multiply.SetLimits(-1e308, 1e308);
    EXPECT_EQ(RunOne(multiply, "X1").size(), 302u); // 1e300 in plain decimals
    EXPECT_THROW(RunOne(multiply, "X10000000000"), TransformError);
}

TEST(DoMathRotate, LimitsDoNotApply)
{
    DoMathRotate math;
    math.SetAngle(90);
    // Limits of -1 to 1 would clamp Y10, so the output shows that rotation ignores them.
    math.SetLimits(-1, 1);
    EXPECT_EQ(RunOne(math, "X10 Y0"), "X0 Y10");
}

} // namespace
