// Fuzz target: the transformations on a program's text. The first byte
// picks the transformation and its letters, the first line of the input is
// its operand or expression, the rest is the program. Every run ends with a
// result or an expression error, and a finished run gives back a text whose
// untouched part is the original.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "transform/domathexpression.h"
#include "transform/domathrotate.h"
#include "transform/domathsimple.h"
#include "transform/expressionerror.h"
#include "transform/texttransform.h"
#include "transform/wordletters.h"

namespace {

void Run(std::string_view text, DoMathBase& math) {
    TextTransformResult result;
    try {
        result = TransformText(text, 0, 1 << 20, math);
    } catch (const ExpressionError&) {
        return; // a bad expression is reported, not a fault
    }
    if (result.status != TextTransformResult::DONE)
        return;
    if (result.start > result.end || result.end > text.size())
        abort();
    const std::string whole = result.WholeText(text);
    if (whole.compare(0, result.start, text.substr(0, result.start)) != 0)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t end = input.find('\n');
    const std::string operand(input.substr(0, end == std::string_view::npos ? input.size() : end));
    const std::string_view program = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    const unsigned pick = data[0];
    const char letter = "XYZIJKRFPQ"[(pick >> 2) % 10];
    switch (pick & 3) {
    case 0:
    case 1: {
        DoMathSimple math;
        math.SetLetters({WordLetters::SlotOf(letter)});
        math.SetOperation(static_cast<int>((pick >> 4) % 5));
        math.SetOperand(std::strtod(operand.c_str(), nullptr));
        Run(program, math);
        break;
    }
    case 2: {
        DoMathExpression math;
        math.SetExpression(WordLetters::SlotOf(letter), operand);
        Run(program, math);
        break;
    }
    default: {
        DoMathRotate math;
        math.SetAngle(std::strtod(operand.c_str(), nullptr));
        math.SetPlane(static_cast<int>((pick >> 4) % 3));
        Run(program, math);
        break;
    }
    }
    return 0;
}
