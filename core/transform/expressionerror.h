// The failure of an expression: the parser's message and the position in
// the expression text where it was found.
#pragma once

#include <string>

#include "transform/transformerror.h"

class ExpressionError : public TransformError {
public:
    ExpressionError(const std::string& message, int position) : TransformError(message, position) {}
};
