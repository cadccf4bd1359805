// Expressions, parameter references and unary functions read as word values.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "interpreter/cmdparser.h"

using namespace Interpreter;

namespace {

// Stores only parameters. A number never set reads 0, every coordinate system is zero, no tool
// diameter exists, and the tolerance is 0.001.
class MapEnvironment : public IEnvironment {
public:
    std::map<int, double> parameters;

    Coords get_coord_system(int) override { return Coords(); }
    void set_coord_system(int, const double*) override {}
    void set_parameter(int number, double value) override { parameters[number] = value; }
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

// Each expression is the value of an X word on an already normalised line.
class ExpressionTest : public ::testing::Test {
protected:
    MapEnvironment env;
    CmdParser parser{&env};
    std::string line;

    // Seeds the values the cases rely on: ##1 reads #2 = 7, and #[#1+5599] reads #5601 = -1.5.
    void SetUp() override
    {
        env.parameters[1] = 2;
        env.parameters[2] = 7;
        env.parameters[5601] = -1.5;
    }
    bool read(const std::string& expression)
    {
        // The lowercase x makes the expression the value of the X word.
        line = "x" + expression;
        return parser.parse(line.c_str());
    }
};

struct ValueCase {
    const char* expression;
    double value;
};

class ExpressionValueTest : public ExpressionTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ExpressionValueTest, Evaluates)
{
    const ValueCase& c = GetParam();
    ASSERT_TRUE(read(c.expression)) << parser.error().message;
    EXPECT_NEAR(parser.value(PARAM_X), c.value, 1e-9);
}

// Each case is worked out by hand. 2**3**2 is 64, so ** groups left, (2**3)**2, not 2**9. The
// cases -7mod3 = 2 and 7mod-3 = 1 give non-negative remainders. 1=1.00001 holds but 1eq1.001 does
// not, so equality allows a small difference. Any non-zero value is true, as 2and-3 = 1 shows. In
// 0or2eq3+4*5**1-21, 5**1 = 5, 4*5 = 20, 3+20-21 = 2, 2eq2 = 1 and 0or1 = 1.
INSTANTIATE_TEST_SUITE_P(
    Operators, ExpressionValueTest,
    ::testing::Values(ValueCase{"[1+2*3]", 7}, ValueCase{"[2**3**2]", 64}, ValueCase{"[10-4-3]", 3},
                      ValueCase{"[8/2/2]", 2}, ValueCase{"[1-2*3-4]", -9}, ValueCase{"[2+3*4**2]", 50},
                      ValueCase{"[2*3+4*5]", 26}, ValueCase{"[[1+2]*[3+4]]", 21}, ValueCase{"[2**-1]", 0.5},
                      ValueCase{"[7mod-3]", 1}, ValueCase{"[-7mod3]", 2}, ValueCase{"[7.5mod2]", 1.5},
                      ValueCase{"[[-8]**2]", 64}, ValueCase{"[[-8]**3]", -512}, ValueCase{"[0.1+0.2eq0.3]", 1},
                      ValueCase{"[1=1.00001]", 1}, ValueCase{"[1eq1.001]", 0}, ValueCase{"[1ne1.00001]", 0},
                      ValueCase{"[1<>2]", 1}, ValueCase{"[1lt1]", 0}, ValueCase{"[1<2]", 1}, ValueCase{"[1le1]", 1},
                      ValueCase{"[1<=0.99999]", 0}, ValueCase{"[1ge1]", 1}, ValueCase{"[1>=2]", 0},
                      ValueCase{"[2gt1]", 1}, ValueCase{"[1>1]", 0}, ValueCase{"[1and0]", 0}, ValueCase{"[2and-3]", 1},
                      ValueCase{"[0or0]", 0}, ValueCase{"[0or5]", 1}, ValueCase{"[1xor1]", 0}, ValueCase{"[2xor0]", 1},
                      ValueCase{"[1+2lt4and1]", 1},
                      // Every precedence level pending at once.
                      ValueCase{"[0or2eq3+4*5**1-21]", 1}, ValueCase{"[0or23eq3+4*5**1]", 1},
                      ValueCase{"[1+2*3**2-4]", 15}, ValueCase{"[0and1or2eq2]", 1}));

// Angles are in degrees: acos[0.5] is 60. The two-argument atan takes y/x, so atan[1]/[-1] is 135.
// fix rounds down, fup rounds up, and round moves halves away from zero. exists gives 0 for #6000
// and #0 instead of failing, and ##1 tests #2.
INSTANTIATE_TEST_SUITE_P(
    Functions, ExpressionValueTest,
    ::testing::Values(ValueCase{"abs[-2]", 2}, ValueCase{"acos[0.5]", 60}, ValueCase{"asin[1]", 90},
                      ValueCase{"atan[1]/[-1]", 135}, ValueCase{"atan[-1]/[-1]", -135}, ValueCase{"atan[0]/[-1]", 180},
                      ValueCase{"cos[60]", 0.5}, ValueCase{"sin[30]", 0.5}, ValueCase{"tan[45]", 1},
                      ValueCase{"exp[1]", 2.718281828459045}, ValueCase{"ln[1]", 0}, ValueCase{"fix[-1.5]", -2},
                      ValueCase{"fix[1.5]", 1}, ValueCase{"fup[-1.5]", -1}, ValueCase{"fup[1.2]", 2},
                      ValueCase{"round[2.5]", 3}, ValueCase{"round[-2.5]", -3}, ValueCase{"round[2.4]", 2},
                      ValueCase{"sqrt[16]", 4}, ValueCase{"sqrt[0]", 0}, ValueCase{"exists[#5601]", 1},
                      ValueCase{"exists[#1]", 1}, ValueCase{"exists[#6000]", 0}, ValueCase{"exists[#0]", 0},
                      ValueCase{"exists[##1]", 1}, ValueCase{"[abs[-3]+1]", 4}, ValueCase{"-sin[30]", -0.5},
                      ValueCase{"[sqrt[[3*3]+[4*4]]]", 5}));

// #1.00001 still reads #1, so a parameter number that is close to an integer is accepted. #3 was
// never set and reads 0.
INSTANTIATE_TEST_SUITE_P(Parameters, ExpressionValueTest,
                         ::testing::Values(ValueCase{"#2", 7}, ValueCase{"##1", 7}, ValueCase{"-#1", -2},
                                           ValueCase{"#[#1+5599]", -1.5}, ValueCase{"#3", 0}, ValueCase{"[#1*#2]", 14},
                                           ValueCase{"#1.00001", 2}));

struct FailureCase {
    const char* expression;
    int code;
    const char* message;
};

class ExpressionFailureTest : public ExpressionTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ExpressionFailureTest, Fails)
{
    const FailureCase& c = GetParam();
    EXPECT_FALSE(read(c.expression));
    EXPECT_EQ(parser.error().code, c.code);
    EXPECT_EQ(parser.error().message, c.message);
}

// Division by zero and a negative base with a fractional power fail with code 15. Results that are
// not a number or are infinite fail with code 10, as 1mod0, 0**-1 and exp[1000] show. A stray
// letter inside brackets is reported by its first letter.
INSTANTIATE_TEST_SUITE_P(
    Evaluation, ExpressionFailureTest,
    ::testing::Values(FailureCase{"[1/0]", 15, "Attempt to divide by zero"},
                      FailureCase{"[1/[2-2]]", 15, "Attempt to divide by zero"},
                      FailureCase{"[[-8]**[1/3]]", 15, "Attempt to raise negative to non integer power"},
                      FailureCase{"[1mod0]", 10, "Calculation resulted is 'not a number'"},
                      FailureCase{"[0**-1]", 10, "Calculation resulted is 'infinity'"},
                      FailureCase{"exp[1000]", 10, "Calculation resulted is 'infinity'"},
                      FailureCase{"[1+2", 13, "Unclosed expression"}, FailureCase{"[1?2]", 13, "Unknown operation"},
                      FailureCase{"[1b2]", 13, "Unknown operation"},
                      FailureCase{"[1an2]", 13, "Unknown operation name starting with a"},
                      FailureCase{"[1x2]", 13, "Unknown operation name starting with x"},
                      FailureCase{"[1m]", 13, "Unknown operation name starting with m"},
                      FailureCase{"[1", 13, "Unclosed expression"}));

// A word that is not a known function fails with code 15. Each step of reading a function is
// checked: the name, the opening bracket, the atan slash and second bracket, and the argument's
// range.
INSTANTIATE_TEST_SUITE_P(Functions, ExpressionFailureTest,
                         ::testing::Values(FailureCase{"pi", 15, "Unknown word where unary operation could be"},
                                           FailureCase{"cot[1]", 15, "Unknown word starting with c"},
                                           FailureCase{"a", 15, "Unknown word starting with a"},
                                           FailureCase{"cos1", 15, "Left bracket missing after unary operation name"},
                                           FailureCase{"atan[1]", 15, "Slash missing after first atan argument"},
                                           FailureCase{"atan[1]/1", 15, "Left bracket missing after slash with atan"},
                                           FailureCase{"acos[1.5]", 15, "Argument to acos out of range"},
                                           FailureCase{"asin[-2]", 15, "Argument to asin out of range"},
                                           FailureCase{"ln[0]", 15, "Zero or negative argument to ln"},
                                           FailureCase{"ln[-1]", 15, "Zero or negative argument to ln"},
                                           FailureCase{"sqrt[-1]", 15, "Negative argument to sqrt"},
                                           FailureCase{"exists[1]", 15, "Expected # reading parameter"},
                                           FailureCase{"exists[#1", 15, "Expected ] reading bracketed parameter"}));

// The number range runs from 1 to 5601, the last seeded one. #0, #5602 and a computed -1 are out
// of range, and #1.5 is refused as a non-integer.
INSTANTIATE_TEST_SUITE_P(Parameters, ExpressionFailureTest,
                         ::testing::Values(FailureCase{"#0", 14, "Parameter number out of range"},
                                           FailureCase{"#5602", 14, "Parameter number out of range"},
                                           FailureCase{"#[0-1]", 14, "Parameter number out of range"},
                                           FailureCase{"#1.5", 9, "Non integer value for integer"},
                                           FailureCase{"#<abc>", 12, "Named parameter does not support yet"},
                                           FailureCase{"#", 10, "No characters found in reading real value"}));

// There are 200 nested brackets, each adding 1 to the innermost 1, so the value is 201.
TEST_F(ExpressionTest, DeepNestingIsReadByRecursion)
{
    std::string expression;
    for (int i = 0; i < 200; ++i)
        expression += "[";
    expression += "1";
    for (int i = 0; i < 200; ++i)
        expression += "+1]";
    ASSERT_TRUE(read(expression)) << parser.error().message;
    EXPECT_DOUBLE_EQ(parser.value(PARAM_X), 201);
}

} // namespace
