// One compiled expression of the expression transformation. Its variables
// are single word letters in either case; each evaluation is given the
// letters' values afresh, so no value of an earlier line can leak into it.
// The expression library stays inside this class's own source file.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "transform/wordletters.h"

class ExpressionEvaluator {
public:
    struct Variable {
        int letter; // IndexParam slot
        std::string name;
        int position; // of its first use in the text
    };
    using Values = std::array<double, WordLetters::PARAM_COUNT>;

    // Compiles text; throws ExpressionError on a syntax error or a name
    // that is not a word letter ("Unknown variable.").
    explicit ExpressionEvaluator(const std::string& text);
    ~ExpressionEvaluator();
    ExpressionEvaluator(const ExpressionEvaluator&) = delete;
    ExpressionEvaluator& operator=(const ExpressionEvaluator&) = delete;

    // The word letters the expression uses, in the order they are first met.
    const std::vector<Variable>& Variables() const { return m_variables; }
    // The value with each letter standing for values[its slot]; throws
    // ExpressionError when the expression library fails.
    double Evaluate(const Values& values);

private:
    struct Parser;
    static double* BindVariable(const char* name, void* self);

    std::string m_text;
    std::vector<Variable> m_variables;
    Values m_values{};
    std::unique_ptr<Parser> m_parser;
};
