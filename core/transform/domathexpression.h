// New values of words computed from expressions of the line's values, e.g.
// X = X*2 or Y = X+1. A letter stands for its value in the current line, or
// for the value remembered from an earlier line when the line lacks it.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "transform/domathbase.h"

class ExpressionEvaluator;

class DoMathExpression : public DoMathBase {
public:
    DoMathExpression();
    ~DoMathExpression() override;

    void LoadSettings(IMathSettings& settings) override;
    void SaveSettings(IMathSettings& settings) const override;

    // Expression texts by IndexParam slot. Changing them drops the compiled
    // form until Compile.
    const std::map<int, std::string>& GetExpressions() const { return m_expressions; }
    void SetExpression(int letter, const std::string& text);
    void ClearExpressions();
    // Compiles every expression; throws ExpressionError for the first that
    // fails. Transforming compiles on its own when needed.
    void Compile();

protected:
    bool Compute() override;

private:
    std::map<int, std::string> m_expressions;
    std::map<int, double> m_remembered;
    std::map<int, std::unique_ptr<ExpressionEvaluator>> m_compiled;
    bool m_isCompiled = false;
};
