// The failure of a transformation on a line: a result that is not a finite
// number, a division by zero, or an expression that fails (ExpressionError,
// which also knows the position in the expression text).
#pragma once

#include <stdexcept>
#include <string>

class TransformError : public std::runtime_error {
public:
    // position: where in the expression text, or -1 when there is none.
    explicit TransformError(const std::string& message, int position = -1)
        : std::runtime_error(message), m_position(position)
    {
    }
    int Position() const { return m_position; }

private:
    int m_position;
};
