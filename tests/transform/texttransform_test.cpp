// A transformation over a range of a program's lines: what is replaced, the
// text around the range, line ends, stopping and a failing expression.
#include <atomic>
#include <string>

#include <gtest/gtest.h>

#include "interpreter/types.h"
#include "transform/domathexpression.h"
#include "transform/domathrotate.h"
#include "transform/domathsimple.h"
#include "transform/texttransform.h"

using namespace Interpreter;

namespace {

// Line ends follow "\r\n", a lone "\r" or "\n". A trailing line end adds a start equal to the
// text's length. In "a\r\nb\rc\n\nd" the lines start at 0, 3 (after \r\n), 5 (after \r), 7 and 8
// (after each \n).
TEST(TextTransform, LinesEndAsInTheEditor)
{
    EXPECT_EQ(LineStarts(""), (std::vector<size_t>{0}));
    EXPECT_EQ(LineStarts("a"), (std::vector<size_t>{0}));
    EXPECT_EQ(LineStarts("a\n"), (std::vector<size_t>{0, 2}));
    EXPECT_EQ(LineStarts("a\r\nb\rc\n\nd"), (std::vector<size_t>{0, 3, 5, 7, 8}));
}

TEST(TextTransform, RangeIsReplacedAndTheRestKept)
{
    const std::string text = "X1\r\nX2\nX3\rX4";
    // first and last are zero-based line numbers. start and end are the byte offsets of the
    // replaced range. range is its new text, and whole is the original with that range spliced in.
    const struct {
        int first, last;
        size_t start, end;
        int lines;
        const char* range;
        const char* whole;
    } cases[] = {
        {0, 3, 0, 12, 4, "X11\r\nX12\nX13\rX14", "X11\r\nX12\nX13\rX14"},
        {1, 2, 4, 10, 2, "X12\nX13\r", "X1\r\nX12\nX13\rX4"},
        {3, 3, 10, 12, 1, "X14", "X1\r\nX2\nX3\rX14"},
        {0, 0, 0, 4, 1, "X11\r\n", "X11\r\nX2\nX3\rX4"},
        {2, 99, 7, 12, 2, "X13\rX14", "X1\r\nX2\nX13\rX14"}, // clamped to the text
    };
    for (const auto& c : cases) {
        DoMathSimple math;
        math.SetLetters({PARAM_X});
        // With letter X and operand 10, the expected texts show each X value raised by 10, so X1
        // becomes X11.
        math.SetOperand(10);
        const TextTransformResult r = TransformText(text, c.first, c.last, math);
        EXPECT_EQ(r.status, TextTransformResult::DONE);
        EXPECT_EQ(r.start, c.start);
        EXPECT_EQ(r.end, c.end);
        EXPECT_EQ(r.lines, c.lines);
        EXPECT_EQ(r.text, c.range);
        EXPECT_EQ(r.WholeText(text), c.whole);
    }
}

TEST(TextTransform, StateCarriesFromTheFirstLineOfTheRange)
{
    // The rotation starts at the origin in absolute mode at the range's
    // first line, whatever comes before it.
    const std::string text = "G91\nX10\nX10\n";
    DoMathRotate math;
    math.SetAngle(90);
    // G91 lies outside the range, so both X10 lines are read as absolute. The second line reaches
    // the same point and keeps Y10 from the line before, so it becomes only X0. Over the whole
    // text G91 applies, and the second X10 is another relative step.
    EXPECT_EQ(TransformText(text, 1, 2, math).WholeText(text), "G91\nX0 Y10\nX0\n");
    DoMathRotate whole;
    whole.SetAngle(90);
    EXPECT_EQ(TransformText(text, 0, 3, whole).WholeText(text), "G91\nX0 Y10\nX0 Y10\n");
}

TEST(TextTransform, StopLeavesNoResult)
{
    DoMathSimple math;
    math.SetLetters({PARAM_X});
    math.SetOperand(1);
    // The flag is set before the call, so TransformText ends before any line is written and
    // reports STOPPED with empty text.
    std::atomic<bool> stop{true};
    const TextTransformResult r = TransformText("X1\nX2\n", 0, 2, math, &stop);
    EXPECT_EQ(r.status, TextTransformResult::STOPPED);
    EXPECT_EQ(r.text, "");
}

TEST(TextTransform, FailingExpressionNamesItsLine)
{
    DoMathExpression math;
    math.SetExpression(PARAM_X, "X+Q");
    const TextTransformResult r = TransformText("Q1 (ok)\nX1\n\nX1 Y1\n", 2, 3, math);
    EXPECT_EQ(r.status, TextTransformResult::FAILED);
    EXPECT_EQ(r.errorLine, 4);
    EXPECT_EQ(r.errorMessage, "Q does not exist in the input string");
    EXPECT_EQ(r.errorPosition, 2);
    EXPECT_EQ(r.text, "");
}

} // namespace
