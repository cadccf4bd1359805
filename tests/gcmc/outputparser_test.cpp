#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gcmc/gcmcoutputparser.h"

namespace {

struct LineCase {
    const char* line;
    int level;
    int lineNumber;
    const char* text;
};

// Every kind of line the compiler writes, one at a time.
const LineCase kLines[] = {
    {"syntax.gcmc:3:5: error: ';' expected", 2, 3, "File: syntax.gcmc:  ';' expected"},
    {"warn.gcmc:2:15: warning: Possible unit mismatch; comparing units UNIT_MM with none", 1, 2,
     "File: warn.gcmc:  Possible unit mismatch; comparing units UNIT_MM with none"},
    {"msg.gcmc:2:37: Runtime message(): hello 42 [1mm,2mm]", 3, 2, "File: msg.gcmc:  hello 42 [1mm,2mm]"},
    {"builtin_we.gcmc:2:33: Runtime warning(): this is a user warning", 1, 2,
     "File: builtin_we.gcmc:  this is a user warning"},
    {"lex.gcmc:3:20: fatal: Unexpected EOF", 2, 3, "File: lex.gcmc:  Unexpected EOF"},
    {"e.gcmc:7:1: Runtime error(): stop here", 2, 7, "File: e.gcmc:  stop here"},
    {"a.gcmc:3:1: Runtime message(): hello", 3, 3, "File: a.gcmc:  hello"},
    // The file part as given: folders dropped, colons and blanks kept.
    {"/home/u/parts/box.gcmc:12:5: warning: unused", 1, 12, "File: box.gcmc:  unused"},
    {"we:ird name.gcmc:1:6: error: Expression expected after '='", 2, 1,
     "File: we:ird name.gcmc:  Expression expected after '='"},
    {"C:\\w\\part.gcmc:12:5: warning: unused variable", 1, 12, "File: part.gcmc:  unused variable"},
    {"/x/a:1:2: b/c.gcmc:4:2: error: odd", 2, 4, "File: c.gcmc:  odd"},
    // A text holding a location-like part keeps it.
    {"t.gcmc:2:3: Runtime message(): at x.gcmc:9:9: error: no", 3, 2, "File: t.gcmc:  at x.gcmc:9:9: error: no"},
    // A bad definition on the command line: line 0, no line number shown.
    {"<cmd-line defines>:0:3: error: Expression expected after '='", 2, 0,
     "File: <cmd-line defines>:  Expression expected after '='"},
    {"--stdin--:4:1: error: x", 2, 4, "File: --stdin--:  x"},
    // Lines without a location: the whole line as an error without line.
    {"G-Code Meta Compiler - gcmc version 1.9.2", 2, -1, "G-Code Meta Compiler - gcmc version 1.9.2"},
    {"nofile.gcmc: No such file or directory", 2, -1, "nofile.gcmc: No such file or directory"},
    {"Number of decimals out of range (1..15)", 2, -1, "Number of decimals out of range (1..15)"},
    {"/usr/bin/gcmc: unrecognized option '--bogus'", 2, -1, "/usr/bin/gcmc: unrecognized option '--bogus'"},
    {"a.gcmc:1:2:3:4", 2, -1, "a.gcmc:1:2:3:4"},
    {"a.gcmc:x:2: error: y", 2, -1, "a.gcmc:x:2: error: y"},
    {":1:2: error: no file", 2, -1, ":1:2: error: no file"},
    {"", 2, -1, ""},
};

TEST(GcmcOutputParser, EveryKindOfLine)
{
    for (const LineCase& c : kLines) {
        GcmcOutputParser parser;
        const GcmcMessage m = parser.Parse(c.line);
        EXPECT_EQ(m.level, c.level) << c.line;
        EXPECT_EQ(m.line, c.lineNumber) << c.line;
        EXPECT_EQ(m.text, c.text) << c.line;
    }
}

TEST(GcmcOutputParser, HugeLineNumberDoesNotOverflow)
{
    GcmcOutputParser parser;
    const GcmcMessage m = parser.Parse("a.gcmc:99999999999999999999:1: error: x");
    EXPECT_GT(m.line, 0);
}

// The lines the real compiler writes for message("hello\nsecond line\nthird"),
// warning("w1\nw2"), message("x") and error("bad\nnews").
TEST(GcmcOutputParser, ContinuationLinesJoinTheMessageTheyContinue)
{
    const std::vector<std::string> lines = {
        "m.gcmc:2:39: Runtime message(): hello", "second line", "third1",
        "m.gcmc:3:17: Runtime warning(): w1",    "w2",          "m.gcmc:4:12: Runtime message(): x",
        "m.gcmc:5:18: Runtime error(): bad",     "news",
    };
    const int levels[] = {3, 3, 3, 1, 1, 3, 2, 2};
    const int numbers[] = {2, 2, 2, 3, 3, 4, 5, 5};
    GcmcOutputParser parser;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const GcmcMessage m = parser.Parse(lines[i]);
        EXPECT_EQ(m.level, levels[i]) << lines[i];
        EXPECT_EQ(m.line, numbers[i]) << lines[i];
    }
    GcmcOutputParser fresh;
    EXPECT_EQ(parser.Parse("news").text, "news");
    EXPECT_EQ(fresh.Parse("news").level, 2);
}

// Only the program's own messages go on over several lines; the compiler's
// diagnostics are single lines, so what follows them stands alone.
TEST(GcmcOutputParser, LinesAfterADiagnosticAreNotContinuations)
{
    GcmcOutputParser parser;
    parser.Parse("a.gcmc:3:1: warning: unused");
    const GcmcMessage m = parser.Parse("something else");
    EXPECT_EQ(m.level, 2);
    EXPECT_EQ(m.line, -1);

    GcmcOutputParser afterError;
    afterError.Parse("a.gcmc:3:1: Runtime message(): a");
    afterError.Parse("a.gcmc:4:1: error: b");
    EXPECT_EQ(afterError.Parse("c").line, -1);
}

TEST(GcmcOutputParser, SplitGivesTheFilePartAsWritten)
{
    GcmcLocatedLine parts;
    ASSERT_TRUE(SplitGcmcLine("C:\\w x\\a:b.gcmc:12:5: Runtime warning(): t: u", parts));
    EXPECT_EQ(parts.file, "C:\\w x\\a:b.gcmc");
    EXPECT_EQ(parts.line, 12);
    EXPECT_EQ(parts.kind, "Runtime warning()");
    EXPECT_EQ(parts.rest, " t: u");
}

} // namespace
