/*
 * Checks how compiler output is told apart from hand-written G-code by the compiler's header
 * comment. The test looks at text through HasGcmcHeader and at files through IsGcmcOutputFile.
 */
#include <gtest/gtest.h>

#include "gcmc/gcmcoutputfile.h"
#include "gcmc_test_support.h"

namespace {

// What tells a converted file from one written by hand.
TEST(GcmcOutputFileTest, TheCompilersHeaderMarksItsOutput)
{
    // Per these cases, the header may follow a prologue line, blank lines, leading blanks or a
    // CRLF ending. It must open its line, must appear near the top, and is absent from empty text.
    const struct {
        const char* text;
        bool converted;
    } cases[] = {
        {"(gcmc compiled code, do not change)\n(2024-05-01)\nG0 X0\n", true},
        {"G90 G80 G21 G49\n  (gcmc compiled code, do not change)\r\nG1 X1\n", true}, // after a prologue
        {"\n\n(gcmc compiled code, do not change)", true},
        {"(my program)\nG0 X0\n", false},
        {"G0 X0 (gcmc compiled code)\n", false},                                         // not opening its line
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n(gcmc compiled code, do not change)\n", false}, // too far down
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasGcmcHeader(c.text), c.converted) << c.text;

    ScratchDir dir;
    WriteFileText(dir / "a.nc", cases[0].text);
    WriteFileText(dir / "b.nc", cases[3].text);
    EXPECT_TRUE(IsGcmcOutputFile(dir / "a.nc"));
    EXPECT_FALSE(IsGcmcOutputFile(dir / "b.nc"));
    // A file that cannot be read is not taken for compiler output.
    EXPECT_FALSE(IsGcmcOutputFile(dir / "missing.nc"));
}

} // namespace
