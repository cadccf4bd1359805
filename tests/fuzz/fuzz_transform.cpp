// Fuzz target: the transformations on a program's text. The first byte
// picks the transformation and its letters (with its low two bits 3, the
// next four bits pick rotation in a plane, mirroring in X or Y, units to
// mm or inch or renumbering), the first line of the input is its operand
// or expression, the rest is the program. Every run ends with a
// result or an error on a line, and a finished run gives back a text whose
// untouched part is the original and whose lines hold no number the
// transformation wrote as "inf", "nan" or with an exponent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "transform/domathexpression.h"
#include "transform/domathmirror.h"
#include "transform/domathrenumber.h"
#include "transform/domathrotate.h"
#include "transform/domathsimple.h"
#include "transform/domathunits.h"
#include "transform/texttransform.h"
#include "transform/transformerror.h"
#include "transform/wordletters.h"

namespace {

bool IsDigitOrPoint(char c)
{
    return (c >= '0' && c <= '9') || c == '.';
}

// How often the line holds "inf", "nan" (any case) or a number with an
// exponent ("1e+06", "5.E-7").
int BadNumbers(std::string_view line)
{
    int count = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = char(line[i] | 0x20);
        if (i + 2 < line.size()) {
            const char n1 = char(line[i + 1] | 0x20), n2 = char(line[i + 2] | 0x20);
            if ((c == 'i' && n1 == 'n' && n2 == 'f') || (c == 'n' && n1 == 'a' && n2 == 'n'))
                ++count;
        }
        if (i > 0 && IsDigitOrPoint(line[i - 1]) && c == 'e' && i + 1 < line.size()) {
            size_t j = i + 1;
            if (line[j] == '+' || line[j] == '-')
                ++j;
            if (j < line.size() && line[j] >= '0' && line[j] <= '9')
                ++count;
        }
    }
    return count;
}

// Every line of the result that differs from the original holds no more
// such numbers than the original line did.
void CheckNumbers(std::string_view before, std::string_view after)
{
    const std::vector<size_t> a = LineStarts(before), b = LineStarts(after);
    if (a.size() != b.size())
        abort();
    for (size_t i = 0; i < a.size(); ++i) {
        const std::string_view x = before.substr(a[i], (i + 1 < a.size() ? a[i + 1] : before.size()) - a[i]);
        const std::string_view y = after.substr(b[i], (i + 1 < b.size() ? b[i + 1] : after.size()) - b[i]);
        if (x != y && BadNumbers(y) > BadNumbers(x))
            abort();
    }
}

void Run(std::string_view text, DoMathBase& math)
{
    TextTransformResult result;
    try {
        result = TransformText(text, 0, 1 << 20, math);
    } catch (const TransformError&) {
        return; // a bad expression is reported, not a fault
    }
    if (result.status != TextTransformResult::DONE)
        return;
    if (result.start > result.end || result.end > text.size())
        abort();
    const std::string whole = result.WholeText(text);
    if (whole.compare(0, result.start, text.substr(0, result.start)) != 0)
        abort();
    CheckNumbers(text, whole);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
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
        const unsigned kind = (pick >> 4) % 8;
        const double value = std::strtod(operand.c_str(), nullptr);
        if (kind < 3) {
            DoMathRotate math;
            math.SetAngle(value);
            math.SetPlane(static_cast<int>(kind));
            Run(program, math);
        } else if (kind < 5) {
            DoMathMirror math;
            math.SetAxis(kind == 3 ? DoMathMirror::MIRROR_X : DoMathMirror::MIRROR_Y);
            math.SetCentre(value);
            Run(program, math);
        } else if (kind < 7) {
            DoMathUnits math;
            math.SetToInch(kind == 6);
            Run(program, math);
        } else {
            DoMathRenumber math;
            const long long start = std::strtoll(operand.c_str(), nullptr, 10) % 1000000000;
            math.SetNumbers(start < 0 ? -start : start, 1 + (pick >> 7) * 9);
            math.SetNumberingAll(start % 2 != 0);
            Run(program, math);
        }
        break;
    }
    }
    return 0;
}
