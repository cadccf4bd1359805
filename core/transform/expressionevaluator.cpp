// The only source file that includes the expression library: its headers
// must not meet the toolkit's (they would switch it to wide strings).
#include "transform/expressionevaluator.h"

#include <muParser.h>

#include "interpreter/messages.h"
#include "transform/expressionerror.h"

struct ExpressionEvaluator::Parser {
    mu::Parser parser;
};

namespace {

bool IsNameChar(char c)
{
    return WordLetters::IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

// Where name first stands as a whole name in text, or -1.
int NamePosition(const std::string& text, const std::string& name)
{
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const bool before = at > 0 && (IsNameChar(text[at - 1]) || text[at - 1] == '.');
        const bool after = at + name.size() < text.size() && IsNameChar(text[at + name.size()]);
        if (!before && !after)
            return int(at);
    }
    return -1;
}

ExpressionError ToExpressionError(const mu::ParserError& error)
{
    return ExpressionError(error.GetMsg(), error.GetPos());
}

} // namespace

ExpressionEvaluator::ExpressionEvaluator(const std::string& text) : m_text(text), m_parser(std::make_unique<Parser>())
{
    try {
        m_parser->parser.SetVarFactory(&ExpressionEvaluator::BindVariable, this);
        m_parser->parser.SetExpr(text);
        // The library reads the text at its first evaluation: do it now so
        // that every syntax error shows before a line is transformed.
        m_parser->parser.Eval();
    } catch (const mu::ParserError& error) {
        throw ToExpressionError(error);
    }
}

ExpressionEvaluator::~ExpressionEvaluator() = default;

double* ExpressionEvaluator::BindVariable(const char* name, void* data)
{
    auto* self = static_cast<ExpressionEvaluator*>(data);
    const std::string text(name);
    const int slot = text.size() == 1 ? WordLetters::SlotOf(text[0]) : -1;
    if (slot < 0)
        throw mu::ParserError(Interpreter::tr("Unknown variable."), NamePosition(self->m_text, text), text);
    self->m_variables.push_back({slot, text, NamePosition(self->m_text, text)});
    return &self->m_values[slot];
}

double ExpressionEvaluator::Evaluate(const Values& values)
{
    m_values = values;
    try {
        return m_parser->parser.Eval();
    } catch (const mu::ParserError& error) {
        throw ToExpressionError(error);
    }
}
