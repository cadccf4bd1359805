/*
 * Computes new word values from expressions kept per letter slot and saved as entries of the
 * expressions group. The texts are compiled lazily into evaluators: SetExpression and
 * ClearExpressions mark the compiled form stale, and the next Compute rebuilds it. Compute gathers
 * each letter's value from the current line or from what earlier lines left in m_remembered. It
 * then evaluates the expression of every letter that has a word on the line and writes the limited
 * result back, remembering it for later lines.
 */
#include "transform/domathexpression.h"

#include <cmath>

#include "interpreter/messages.h"
#include "prefs/configkeys.h"
#include "transform/expressionerror.h"
#include "transform/expressionevaluator.h"
#include "transform/mathsettings.h"

DoMathExpression::DoMathExpression() = default;
DoMathExpression::~DoMathExpression() = default;

void DoMathExpression::LoadSettings(IMathSettings& settings)
{
    DoMathBase::LoadSettings(settings);
    for (const auto& entry : settings.ReadEntries(ConfigKeys::kExpressionsGroup)) {
        try {
            size_t used = 0;
            // The key must be a whole decimal number naming a letter: for "12x", used stops short
            // of the size and the entry is skipped. stoi throws on a non-number or on overflow,
            // which the catch below swallows.
            const int slot = std::stoi(entry.first, &used);
            if (used == entry.first.size() && WordLetters::LetterOf(slot) != 0)
                SetExpression(slot, entry.second);
        } catch (const std::exception&) {
            // a key that names no letter
        }
    }
}

void DoMathExpression::SaveSettings(IMathSettings& settings) const
{
    DoMathBase::SaveSettings(settings);
    IMathSettings::Entries entries;
    for (const auto& expression : m_expressions)
        entries.emplace_back(std::to_string(expression.first), expression.second);
    settings.RewriteEntries(ConfigKeys::kExpressionsGroup, entries);
}

void DoMathExpression::SetExpression(int letter, const std::string& text)
{
    m_expressions[letter] = text;
    m_isCompiled = false;
}

void DoMathExpression::ClearExpressions()
{
    m_expressions.clear();
    m_isCompiled = false;
}

void DoMathExpression::Compile()
{
    m_compiled.clear();
    // The flag drops before building, so if an ExpressionEvaluator constructor throws, the state
    // stays uncompiled and the next Compute tries again.
    m_isCompiled = false;
    for (const auto& expression : m_expressions)
        m_compiled[expression.first] = std::make_unique<ExpressionEvaluator>(expression.second);
    m_isCompiled = true;
}

bool DoMathExpression::Compute()
{
    if (!m_isCompiled)
        Compile();

    ExpressionEvaluator::Values values{};
    std::array<bool, WordLetters::PARAM_COUNT> inLine{};
    for (const MathWord& word : m_words) {
        // Only the first word of a letter feeds the expression, while m_remembered keeps the last.
        // For the line X1 X2, X evaluates as 1 but 2 is remembered.
        if (!inLine[word.letter]) {
            values[word.letter] = word.oldValue;
            inLine[word.letter] = true;
        }
        m_remembered[word.letter] = word.oldValue;
    }
    // Letters missing from the line fall back to the value an earlier line left.
    for (const auto& remembered : m_remembered)
        if (!inLine[remembered.first])
            values[remembered.first] = remembered.second;

    bool changed = false;
    for (auto& compiled : m_compiled) {
        MathWord* word = FindWord(compiled.first);
        if (!word)
            continue;
        ExpressionEvaluator& evaluator = *compiled.second;
        // Each variable must be on the line or remembered from an earlier one; otherwise the error
        // points at its place in the expression text.
        for (const ExpressionEvaluator::Variable& variable : evaluator.Variables())
            if (!inLine[variable.letter] && m_remembered.count(variable.letter) == 0)
                throw ExpressionError(variable.name + " " + Interpreter::tr("does not exist in the input string"),
                                      variable.position);
        // values was filled before any result, so expressions of one line all see old values.
        // Results reach only later lines: with X=X*2 and Y=X+1, the line X3 gives X6, and a later
        // line Y0 without X gives Y7.
        const double value = evaluator.Evaluate(values);
        // NaN is tested first because isfinite is also false for NaN, which would hide the more
        // specific message.
        if (std::isnan(value))
            throw ExpressionError(Interpreter::tr("The result is not a number."), 0);
        if (!std::isfinite(value))
            throw ExpressionError(kNotFinite, 0);
        word->newValue = Limit(value);
        word->state = WORD_REPLACED;
        m_remembered[compiled.first] = word->newValue;
        changed = true;
    }
    return changed;
}
