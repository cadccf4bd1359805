// The failure of an expression: the parser's message and the position in
// the expression text where it was found.
#pragma once

#include <stdexcept>
#include <string>

class ExpressionError : public std::runtime_error {
public:
    ExpressionError(const std::string& message, int position) : std::runtime_error(message), m_position(position) {}
    int Position() const { return m_position; }

private:
    int m_position;
};
