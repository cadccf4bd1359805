// Reads one normalised G-code line into a block record.
#pragma once

#include <string>
#include <vector>

#include "interpreter/interfaces.h"
#include "interpreter/namedparameters.h"

namespace Interpreter {

enum OWordKind {
    OWORD_SUB = 1,
    OWORD_ENDSUB = 2,
    OWORD_CALL = 3,
    OWORD_DO = 4,
    OWORD_WHILE = 5,
    OWORD_IF = 6,
    OWORD_ELSEIF = 7,
    OWORD_ELSE = 8,
    OWORD_ENDIF = 9,
    OWORD_BREAK = 10,
    OWORD_CONTINUE = 11,
    OWORD_ENDWHILE = 12,
    OWORD_RETURN = 13,
    OWORD_REPEAT = 14,
    OWORD_ENDREPEAT = 15,
    OWORD_NONE = 18
};

// Binary operators of expressions.
enum ExprOperator {
    OP_DIVIDE = 1,
    OP_MODULO = 2,
    OP_POWER = 3,
    OP_TIMES = 4,
    OP_AND = 5,
    OP_XOR = 6,
    OP_MINUS = 7,
    OP_OR = 8,
    OP_PLUS = 9,
    OP_RIGHT_BRACKET = 10,
    OP_LT = 11,
    OP_EQ = 12,
    OP_NE = 13,
    OP_LE = 14,
    OP_GE = 15,
    OP_GT = 16
};

// Unary functions of expressions.
enum UnaryFunction {
    FN_ABS = 1,
    FN_ACOS = 2,
    FN_ASIN = 3,
    FN_ATAN = 4,
    FN_COS = 5,
    FN_EXP = 6,
    FN_FIX = 7,
    FN_FUP = 8,
    FN_LN = 9,
    FN_ROUND = 10,
    FN_SIN = 11,
    FN_SQRT = 12,
    FN_TAN = 13,
    FN_EXISTS = 14
};

class CmdParser {
public:
    struct Word {
        double value = 0; // slots 0-19
        int ivalue = 0;   // slots 21-23
        bool given = false;
    };

    explicit CmdParser(IEnvironment* env);

    void reset();
    // Parses a normalised line; false leaves the reason in error().
    bool parse(const char* line);

    // The block.
    std::vector<int> mcodes;
    int gcodes[ModalGroup_COUNT];
    Word words[PARAM_COUNT];
    int n = -1;
    std::string oword_name;
    int oword_kind = 0;

    const InterpResult& error() const { return error_; }
    bool given(int slot) const { return words[slot].given; }
    double value(int slot) const { return words[slot].value; }
    int ivalue(int slot) const { return words[slot].ivalue; }
    bool has_mcode(int m) const;
    int gcode(int group) const { return gcodes[group]; }
    void clear_words(); // every slot not given
    void clear_block(); // words, G codes and M codes forgotten

    // Word readers: each advances the reading position; false sets the error.
    bool read_one_word();
    bool read_real_value(double& value);
    bool read_integer_value(int& value);
    bool read_plain_integer(int& value);
    bool read_number(double& value);
    bool read_set_parameter();

    // Expressions, parameters and functions.
    bool read_real_expression(double& value);
    bool read_parameter(double& value, bool exists_mode);
    bool read_unary(double& value);
    bool read_operation(int& op);
    bool execute_binary(double& left, int op, double right);
    static int precedence(int op);

    // With the O-word control flow an O-word is read as the control lines
    // read it (its number written in digits); else as a number, which may
    // be an expression.
    void set_oword_flow(bool on) { oword_flow_ = on; }

    // Named parameters #<name>; without a store they are refused.
    void set_named_parameters(INamedParameters* named) { named_ = named; }
    bool read_named_parameter(double& value, bool exists_mode);
    bool read_set_named_parameter();

    // Reading state, for callers that drive the readers directly.
    void set_text(const char* text, int pos = 0)
    {
        line_ = text;
        pos_ = pos;
    }
    int position() const { return pos_; }
    IEnvironment* environment() const { return env_; }

    // Records a failure; always returns false.
    bool fail(int code, const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 3, 4)))
#endif
        ;
    bool fail_internal(int code, const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 3, 4)))
#endif
        ;

private:
    bool read_g_code();
    bool read_m_code();
    bool read_n_word();
    bool read_o_word();
    bool read_slot_word(int slot);
    // At '#': steps past it and reads the parameter's number.
    bool read_parameter_number(int& number);
    bool check_m_groups();
    // The steps of read_unary.
    bool read_function_name(int& function);
    bool read_exists_argument(double& value);
    bool read_atan_divisor(double y, double& value);
    bool evaluate_unary(int function, double argument, double& value);
    // At '<': reads the name up to '>' and steps past it.
    bool read_parameter_name(std::string& name);
    char peek(int ahead = 0) const
    {
        return line_[pos_ + ahead];
    }

    const char* line_ = "";
    int pos_ = 0;
    InterpResult error_;
    IEnvironment* env_;
    INamedParameters* named_ = nullptr;
    bool oword_flow_ = false;
};

// Cleans a raw line for the parser: drops blanks, lowers the case outside
// comments, keeps comments. Output never outgrows input, so it may run in
// place. Warnings are reported through the callback.
void normalize_line(char* out, const char* in, int line_number, void (*warn)(void* ctx, int line, const char* text),
                    void* ctx);

// The accepted G code table.
// Modal group of a G code (ten times its value, see gcodes.h), or -1 when
// the code is not accepted.
int gcode_group(int g10);

} // namespace Interpreter
