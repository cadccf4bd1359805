// Bracketed expressions, parameter references and unary functions, evaluated
// while the line is read.
#include <climits>
#include <cmath>
#include <cstring>

#include "interpreter/cmdparser.h"

namespace Interpreter {

namespace {

// Used only through DEGREES_PER_RADIAN, about 57.2958: trig arguments are divided by it to turn
// degrees into radians, and inverse trig results are multiplied by it.
constexpr double PI = 3.141592653589793;
constexpr double DEGREES_PER_RADIAN = 180.0 / PI;

// Pending operators in one bracket level have strictly rising precedence
// (2 to 6), so five entries plus the one being read always suffice.
constexpr int EXPRESSION_STACK = 6;

// length is how many characters of text strncmp compares, and function is the code stored on a
// match; read_function_name treats 0 as no match, so each listed code must be nonzero.
struct FunctionName {
    const char* text;
    int length;
    int function;
};

// No name here is a prefix of another, so the first-match scan in read_function_name does not
// depend on the order of the rows.
const FunctionName FUNCTION_NAMES[] = {
    {"abs", 3, FN_ABS},     {"acos", 4, FN_ACOS},     {"asin", 4, FN_ASIN}, {"atan", 4, FN_ATAN}, {"cos", 3, FN_COS},
    {"exp", 3, FN_EXP},     {"exists", 6, FN_EXISTS}, {"fix", 3, FN_FIX},   {"fup", 3, FN_FUP},   {"ln", 2, FN_LN},
    {"round", 5, FN_ROUND}, {"sin", 3, FN_SIN},       {"sqrt", 4, FN_SQRT}, {"tan", 3, FN_TAN},
};

// The first letters of the names in FUNCTION_NAMES; any other letter fails at once with its own
// message, so a name added to the table needs its first letter here too.
bool begins_function_name(char c)
{
    switch (c) {
    case 'a':
    case 'c':
    case 'e':
    case 'f':
    case 'l':
    case 'r':
    case 's':
    case 't':
        return true;
    default:
        return false;
    }
}

bool in_parameter_range(int number)
{
    return number >= PARAMETER_MIN && number <= PARAMETER_MAX;
}

// Half away from zero, as a 32-bit integer where one can hold it.
double round_half_away(double argument)
{
    // std::round sends halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    const double rounded = std::round(argument);
    // The trip through int keeps in-range whole numbers, except that a negative zero, as from
    // round[-0.4], comes back as plain 0.
    if (rounded >= static_cast<double>(INT_MIN) && rounded <= static_cast<double>(INT_MAX))
        return static_cast<double>(static_cast<int>(rounded));
    return rounded;
}

} // namespace

// The closing bracket ranks lowest, so it forces every pending operation to be carried out before
// the expression ends.
int CmdParser::precedence(int op)
{
    switch (op) {
    case OP_RIGHT_BRACKET:
        return 1;
    case OP_AND:
    case OP_XOR:
    case OP_OR:
        return 2;
    case OP_LT:
    case OP_EQ:
    case OP_NE:
    case OP_LE:
    case OP_GE:
    case OP_GT:
        return 3;
    case OP_MINUS:
    case OP_PLUS:
        return 4;
    case OP_DIVIDE:
    case OP_MODULO:
    case OP_TIMES:
        return 5;
    case OP_POWER:
        return 6;
    default:
        return 0;
    }
}

// values[k] and operators[k] hold the operand and the operator read at level k. A stronger
// operator is pushed; an equal or weaker one folds the pending pair into values[k-1] and keeps
// folding while the operator below is at least as strong. Equal precedence folds first, so
// operators run left to right, power included: [2**3**2] gives 64.
bool CmdParser::read_real_expression(double& value)
{
    if (peek() != '[')
        return fail_internal(RESULT_INTERNAL, "read_real_expression can not been called hear");
    ++pos_;
    double values[EXPRESSION_STACK];
    int operators[EXPRESSION_STACK];
    if (!read_real_value(values[0]) || !read_operation(operators[0]))
        return false;
    int k = 1;
    // The loop ends once the closing bracket has folded every pending operation into values[0]; a
    // lone value, as in [5], never enters it.
    while (operators[0] != OP_RIGHT_BRACKET) {
        if (!read_real_value(values[k]) || !read_operation(operators[k]))
            return false;
        // Trace of [1+2*3]: * outranks +, so k goes to 2; at ] it folds 2*3 into values[1], drops
        // to k=1 because ] is weaker than +, and folds 1+6 into values[0], leaving 7.
        if (precedence(operators[k]) > precedence(operators[k - 1])) {
            ++k;
            continue;
        }
        for (;;) {
            if (!execute_binary(values[k - 1], operators[k - 1], values[k]))
                return false;
            // The folded value takes the operator that followed its right operand; after the
            // break, the next read overwrites values[k], whose value is already folded in.
            operators[k - 1] = operators[k];
            if (k > 1 && precedence(operators[k - 1]) <= precedence(operators[k - 2]))
                --k;
            else
                break;
        }
    }
    value = values[0];
    return true;
}

bool CmdParser::read_operation(int& op)
{
    const char c = peek();
    if (c == '\0')
        return fail(RESULT_EXPR_SYNTAX, "Unclosed expression");
    // The first character is consumed before the dispatch, so the two-character symbols use peek
    // for the second, and the word operators below compare only the characters after the first.
    ++pos_;
    switch (c) {
    case '*':
        if (peek() == '*') {
            ++pos_;
            op = OP_POWER;
        } else {
            op = OP_TIMES;
        }
        return true;
    case '+':
        op = OP_PLUS;
        return true;
    case '-':
        op = OP_MINUS;
        return true;
    case '/':
        op = OP_DIVIDE;
        return true;
    case '=':
        op = OP_EQ;
        return true;
    case ']':
        op = OP_RIGHT_BRACKET;
        return true;
    case '<':
        if (peek() == '=') {
            ++pos_;
            op = OP_LE;
        } else if (peek() == '>') {
            ++pos_;
            op = OP_NE;
        } else {
            op = OP_LT;
        }
        return true;
    case '>':
        if (peek() == '=') {
            ++pos_;
            op = OP_GE;
        } else {
            op = OP_GT;
        }
        return true;
    default:
        break;
    }

    // Word operators. Each look-ahead stops at the first mismatch, so it never
    // reads past the end of the text.
    const char* rest = line_ + pos_;
    // length counts only the characters after the consumed first one: or adds 1, and, mod and xor
    // add 2; op stays 0 when the rest spells no known word.
    int length = 0;
    op = 0;
    switch (c) {
    case 'a':
        if (rest[0] == 'n' && rest[1] == 'd') {
            op = OP_AND;
            length = 2;
        }
        break;
    case 'e':
        if (rest[0] == 'q') {
            op = OP_EQ;
            length = 1;
        }
        break;
    case 'g':
        if (rest[0] == 'e') {
            op = OP_GE;
            length = 1;
        } else if (rest[0] == 't') {
            op = OP_GT;
            length = 1;
        }
        break;
    case 'l':
        if (rest[0] == 'e') {
            op = OP_LE;
            length = 1;
        } else if (rest[0] == 't') {
            op = OP_LT;
            length = 1;
        }
        break;
    case 'm':
        if (rest[0] == 'o' && rest[1] == 'd') {
            op = OP_MODULO;
            length = 2;
        }
        break;
    case 'n':
        if (rest[0] == 'e') {
            op = OP_NE;
            length = 1;
        }
        break;
    case 'o':
        if (rest[0] == 'r') {
            op = OP_OR;
            length = 1;
        }
        break;
    case 'x':
        if (rest[0] == 'o' && rest[1] == 'r') {
            op = OP_XOR;
            length = 2;
        }
        break;
    default:
        return fail(RESULT_EXPR_SYNTAX, "Unknown operation");
    }
    if (op == 0)
        return fail(RESULT_EXPR_SYNTAX, "Unknown operation name starting with %c", c);
    pos_ += length;
    return true;
}

// Folds right into left in place; comparisons and logic operators give 1 or 0, and any nonzero
// operand counts as true.
bool CmdParser::execute_binary(double& left, int op, double right)
{
    switch (op) {
    case OP_DIVIDE:
        if (right == 0.0)
            return fail(RESULT_EXPR_EVAL, "Attempt to divide by zero");
        left = left / right;
        break;
    case OP_MODULO:
        // The result is made non-negative whatever the signs: fmod(-7, 3) is -1, raised by 3 to 2,
        // while fmod(7, -3) is 1 and stays.
        left = std::fmod(left, right);
        if (left < 0.0)
            left += std::fabs(right);
        break;
    case OP_POWER:
        // A base of -2 works with exponent 3, giving -8, but fails with 0.5.
        if (left < 0.0 && std::floor(right) != right)
            return fail(RESULT_EXPR_EVAL, "Attempt to raise negative to non integer power");
        left = std::pow(left, right);
        break;
    case OP_TIMES:
        left = left * right;
        break;
    case OP_AND:
        left = (left != 0.0 && right != 0.0) ? 1.0 : 0.0;
        break;
    case OP_XOR:
        left = ((left != 0.0) != (right != 0.0)) ? 1.0 : 0.0;
        break;
    case OP_MINUS:
        left = left - right;
        break;
    case OP_OR:
        left = (left != 0.0 || right != 0.0) ? 1.0 : 0.0;
        break;
    case OP_PLUS:
        left = left + right;
        break;
    case OP_LT:
        left = left < right ? 1.0 : 0.0;
        break;
    case OP_EQ:
        // Only eq and ne use the 0.0001 tolerance: 1.00005 eq 1 gives 1, but lt, le, ge and gt are
        // exact, so 1.00005 le 1 gives 0.
        left = std::fabs(left - right) < 0.0001 ? 1.0 : 0.0;
        break;
    case OP_NE:
        left = std::fabs(left - right) >= 0.0001 ? 1.0 : 0.0;
        break;
    case OP_LE:
        left = left <= right ? 1.0 : 0.0;
        break;
    case OP_GE:
        left = left >= right ? 1.0 : 0.0;
        break;
    case OP_GT:
        left = left > right ? 1.0 : 0.0;
        break;
    default:
        return fail(RESULT_EXPR_EVAL, "Bug unknown operation");
    }
    return true;
}

// In exists mode the range check is the answer and env_ is never read; otherwise an out-of-range
// number fails and the value comes from env_.
bool CmdParser::read_parameter(double& value, bool exists_mode)
{
    if (peek() != '#')
        return fail_internal(RESULT_INTERNAL, "read_parameter can not called here");
    if (named_ && peek(1) == '<')
        return read_named_parameter(value, exists_mode);
    int number = 0;
    if (!read_parameter_number(number))
        return false;
    if (exists_mode) {
        value = in_parameter_range(number) ? 1.0 : 0.0;
        return true;
    }
    if (!in_parameter_range(number))
        return fail(RESULT_SEMANTIC, "Parameter number out of range");
    if (!env_)
        return fail_internal(RESULT_INTERNAL, "IEnvironment == 0");
    value = env_->get_parameter(number);
    return true;
}

// exists takes a parameter reference instead of an expression, and atan takes a second bracketed
// argument after a slash; the others evaluate one bracketed expression.
bool CmdParser::read_unary(double& value)
{
    int function = 0;
    if (!read_function_name(function))
        return false;
    if (function == FN_EXISTS)
        return read_exists_argument(value);

    double argument = 0;
    if (!read_real_expression(argument))
        return false;
    if (function == FN_ATAN)
        return read_atan_divisor(argument, value);
    return evaluate_unary(function, argument, value);
}

// The name of a unary function and the bracket after it.
bool CmdParser::read_function_name(int& function)
{
    const char first = peek();
    if (!begins_function_name(first))
        return fail(RESULT_EXPR_EVAL, "Unknown word where unary operation could be");
    function = 0;
    // strncmp matches the name as a prefix, so pos_ stops right after the name, where the [ must
    // follow for read_real_expression.
    for (const FunctionName& name : FUNCTION_NAMES) {
        if (std::strncmp(line_ + pos_, name.text, name.length) == 0) {
            function = name.function;
            pos_ += name.length;
            break;
        }
    }
    if (function == 0)
        return fail(RESULT_EXPR_EVAL, "Unknown word starting with %c", first);
    if (peek() != '[')
        return fail(RESULT_EXPR_EVAL, "Left bracket missing after unary operation name");
    return true;
}

// exists[#n]: 1 where the parameter can exist, 0 otherwise.
bool CmdParser::read_exists_argument(double& value)
{
    // Skips the [ already checked by read_function_name; the argument must be one parameter
    // reference closed at once by ].
    ++pos_;
    if (peek() != '#')
        return fail(RESULT_EXPR_EVAL, "Expected # reading parameter");
    if (!read_parameter(value, true))
        return false;
    if (peek() != ']')
        return fail(RESULT_EXPR_EVAL, "Expected ] reading bracketed parameter");
    ++pos_;
    return true;
}

// atan[y]/[x]: the angle of (x, y) in degrees.
bool CmdParser::read_atan_divisor(double y, double& value)
{
    if (peek() != '/')
        return fail(RESULT_EXPR_EVAL, "Slash missing after first atan argument");
    ++pos_;
    if (peek() != '[')
        return fail(RESULT_EXPR_EVAL, "Left bracket missing after slash with atan");
    double x = 0;
    if (!read_real_expression(x))
        return false;
    // atan2 keeps the quadrant from both signs: atan[1]/[1] is 45, while atan[1]/[-1] is 135.
    value = std::atan2(y, x) * DEGREES_PER_RADIAN;
    return true;
}

// A function of one argument; angles are in degrees.
bool CmdParser::evaluate_unary(int function, double argument, double& value)
{
    // sin[30] is 0.5 and acos[0] is 90; fix rounds down and fup rounds up, so fix[-1.5] is -2 and
    // fup[-1.5] is -1.
    switch (function) {
    case FN_ABS:
        value = std::fabs(argument);
        return true;
    case FN_ACOS:
        if (argument < -1.0 || argument > 1.0)
            return fail(RESULT_EXPR_EVAL, "Argument to acos out of range");
        value = std::acos(argument) * DEGREES_PER_RADIAN;
        return true;
    case FN_ASIN:
        if (argument < -1.0 || argument > 1.0)
            return fail(RESULT_EXPR_EVAL, "Argument to asin out of range");
        value = std::asin(argument) * DEGREES_PER_RADIAN;
        return true;
    case FN_COS:
        value = std::cos(argument / DEGREES_PER_RADIAN);
        return true;
    case FN_EXP:
        value = std::exp(argument);
        return true;
    case FN_FIX:
        value = std::floor(argument);
        return true;
    case FN_FUP:
        value = std::ceil(argument);
        return true;
    case FN_LN:
        if (argument <= 0.0)
            return fail(RESULT_EXPR_EVAL, "Zero or negative argument to ln");
        value = std::log(argument);
        return true;
    case FN_ROUND:
        value = round_half_away(argument);
        return true;
    case FN_SIN:
        value = std::sin(argument / DEGREES_PER_RADIAN);
        return true;
    case FN_SQRT:
        if (argument < 0.0)
            return fail(RESULT_EXPR_EVAL, "Negative argument to sqrt");
        value = std::sqrt(argument);
        return true;
    case FN_TAN:
        value = std::tan(argument / DEGREES_PER_RADIAN);
        return true;
    default:
        return fail(RESULT_EXPR_EVAL, "Bug unknown operation");
    }
}

} // namespace Interpreter
