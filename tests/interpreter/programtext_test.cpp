// A program file read through a window of fixed size runs exactly as its
// whole decoded text does: lines, line ends and characters cut by the
// window's edge, jumps back across it, files that are not plain UTF-8, and a
// file that becomes shorter while it runs.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "program_runner.h"
#include "programsource/programtext.h"
#include "programsource/textencoding.h"

using namespace Interpreter;
using namespace testing_support;

namespace {

// The size of one read window; the helpers below place bytes relative to multiples of it.
constexpr std::size_t WINDOW = ProgramText::WINDOW_BYTES;

// The parts of a run that the streamed and the whole-text readings must agree on; messages are
// flattened to "level line: text".
struct Run {
    std::vector<std::string> calls;
    std::vector<std::string> messages;
    int result = 0;
};

// Runs the file, or its bytes handed over whole (decoded in memory).
Run RunFile(const std::string& path, const std::string* bytes = nullptr)
{
    EnvironmentSimple env;
    RecordingLogger logger;
    RecordingExecutor executor(&logger);
    GCodeInterpreter interp(&env, &executor, &logger);
    // open_bytes decodes the given bytes in memory and serves as the reference. open_file lets
    // ProgramText decide whether to stream through the window.
    if (bytes)
        interp.open_bytes(path.c_str(), *bytes);
    else
        EXPECT_TRUE(interp.open_file(path.c_str()));
    interp.execute_file();
    Run run;
    run.calls = executor.calls;
    for (const Message& m : logger.messages)
        run.messages.push_back(std::to_string(m.level) + " " + std::to_string(m.line) + ": " + m.text);
    run.result = interp.result_code();
    return run;
}

// Comment lines of exactly `length` bytes in all (at least 40).
std::string Padding(std::size_t length)
{
    // This line is 38 bytes. Whole lines are added while at least 76 bytes remain, so the closing
    // comment gets between 38 and 75 bytes. For a length of 100, one line is added, 62 bytes
    // remain, and the closing part is '(' plus 59 'p' plus ")\n".
    const std::string line = "(padding padding padding padding pad)\r\n";
    std::string text;
    while (length - text.size() >= 2 * line.size())
        text += line;
    text += '(';
    text.append(length - text.size() - 2, 'p');
    text += ")\n";
    return text;
}

// A program whose middle part starts before_edge bytes before the first
// window ends; a loop around it jumps back across the edge.
std::string ProgramAcrossTheEdge(std::size_t before_edge, const std::string& middle)
{
    // The loop runs with i equal to 0, 1 and 2, so endwhile jumps back to this while three times.
    std::string text = "#<i> = 0\no10 while [#<i> lt 3]\nG1 X[#<i>] F100\n";
    // The prefix plus padding fills WINDOW - before_edge bytes, so middle begins exactly
    // before_edge bytes before the end of the first window.
    text += Padding(WINDOW - before_edge - text.size());
    text += middle;
    // The trailing padding puts the endwhile well past the edge, so each jump back crosses it.
    text += Padding(WINDOW / 4);
    // Subroutine O7 sits after M2, so M98 P7 has to find it further on in the file and return.
    text += "#<i> = [#<i> + 1]\no10 endwhile\nM98 P7\nM2\nO7\nG0 Y5\nM99\n";
    return text;
}

void ExpectSameRuns(const std::string& text, const std::string& what)
{
    TempProgram program(text);
    FileReadStatus status = FileReadStatus::ReadFailed;
    const std::unique_ptr<ProgramText> opened = ProgramText::Open(program.path().c_str(), status);
    // The file must really be streamed; otherwise both runs would read the whole text and the
    // comparison would prove nothing.
    ASSERT_TRUE(opened && opened->streamed()) << what;
    const Run streamed = RunFile(program.path());
    const Run whole = RunFile(program.path(), &text);
    EXPECT_EQ(streamed.calls, whole.calls) << what;
    EXPECT_EQ(streamed.messages, whole.messages) << what;
    EXPECT_EQ(streamed.result, whole.result) << what;
    // Requiring some calls keeps two runs that both failed at once from passing as equal.
    EXPECT_FALSE(streamed.calls.empty()) << what;
}

} // namespace

TEST(ProgramTextWindow, LinesCutByTheWindowEdgeRunAsTheWholeText)
{
    // One comment line of 709 bytes in all.
    const std::string long_line = "G1 X2 (" + std::string(700, 'l') + ")\n";
    const struct {
        std::size_t before_edge;
        std::string middle;
        const char* what;
    } cases[] = {
        {1, "G1 X1 Y1\r\nG1 Y2\n", "CR LF: CR last in the window"},
        {10, "G1 X1 Y1\r\nG1 Y2\n", "CR LF: the line end just after the edge"},
        {3, "G1 X1 Y1\r\rG1 Y2\n", "two lone CRs at the edge"},
        {300, long_line, "an over-long line across the edge"},
        {2, long_line + long_line, "over-long lines starting at the edge"},
        {5, "G1 X3 (\xC3\xA9t\xC3\xA9 \xE2\x82\xAC)\nG1 Y\xE2\x82\xAC\n", "characters cut by the edge"},
        {4, std::string("G1 X4\0Y5\n", 9), "a NUL byte at the edge"},
    };
    for (const auto& c : cases)
        ExpectSameRuns(ProgramAcrossTheEdge(c.before_edge, c.middle), c.what);
}

TEST(ProgramTextWindow, OnlyPlainUtf8IsReadThroughTheWindow)
{
    const struct {
        std::string text;
        bool streamed;
        const char* what;
    } cases[] = {
        {"G1 X1\n" + Padding(WINDOW + 100) + "G1 X2 (\xC3\xA9)\nM2\n", true, "UTF-8 without a mark"},
        {"\xEF\xBB\xBFG1 X1\n" + Padding(WINDOW) + "M2\n", false, "a byte-order mark"},
        {"G1 X1\n" + Padding(WINDOW + 100) + "G1 X2 (caf\xE9)\nM2\n", false, "a code-page byte past the first window"},
        {"G1 X1\nM2 (\xC3", false, "a character cut by the file's end"},
        {"", false, "an empty file"},
    };
    for (const auto& c : cases) {
        TempProgram program(c.text);
        FileReadStatus status = FileReadStatus::ReadFailed;
        const std::unique_ptr<ProgramText> text = ProgramText::Open(program.path().c_str(), status);
        ASSERT_EQ(status, FileReadStatus::Ok) << c.what;
        ASSERT_TRUE(text) << c.what;
        EXPECT_EQ(text->streamed(), c.streamed) << c.what;
        // Either way the text is what the editor decodes.
        const std::string decoded = DecodeFileBytes(c.text).text;
        // view may return less than asked for, so further windows are read from where the text so
        // far ends until the full size is reached.
        const std::string_view all = text->view(0, static_cast<std::size_t>(text->size()));
        std::string read(all);
        while (read.size() < text->size())
            read += text->view(read.size(), WINDOW);
        // Either way, the text must equal what DecodeFileBytes makes of the raw bytes.
        EXPECT_TRUE(read == decoded) << c.what;
    }
}

TEST(ProgramTextWindow, AFileShortenedWhileItRunsIsAnErrorNotASuccess)
{
    std::string text = "G1 X1 F100\n";
    // Each added pair of lines is 18 bytes, and the file grows to at least three windows, so the
    // run has to read well past the first window.
    while (text.size() < 3 * WINDOW)
        text += "G1 X2 Y3\nG1 X3 Y2\n";
    text += "M2\n";
    TempProgram program(text);

    class Shortening : public RecordingExecutor {
    public:
        Shortening(ILogger* logger, std::string path) : RecordingExecutor(logger), path_(std::move(path)) {}
        void set_line_number(int line) override
        {
            RecordingExecutor::set_line_number(line);
            if (line == 100) {
                EXPECT_EQ(truncate(path_.c_str(), static_cast<off_t>(WINDOW + 17)), 0);
            }
        }

    private:
        std::string path_;
    };
    EnvironmentSimple env;
    RecordingLogger logger;
    Shortening executor(&logger, program.path());
    GCodeInterpreter interp(&env, &executor, &logger);
    ASSERT_TRUE(interp.open_file(program.path().c_str()));
    interp.execute_file();
    // The shortened file must end the run with at least one logged error, and that error must say
    // that a position could not be sought.
    ASSERT_GE(logger.errors, 1);
    bool said = false;
    for (const Message& m : logger.messages)
        said = said || m.text.find("Can not seek to position") != std::string::npos;
    EXPECT_TRUE(said);
}
