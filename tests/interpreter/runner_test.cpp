// The line loop: reading lines, the end of the program, the error cap and
// cancellation.
#include <gtest/gtest.h>

#include <string>

#include "program_runner.h"

using namespace testing_support;
using namespace Interpreter;

namespace {

// Only the two moves and the end warning appear. set_end_programm still runs with the number of
// the last line read, 2, while the warning names 3.
TEST(Runner, LastLineWithoutLineFeedIsRead)
{
    RunResult r = run_program("G0 X1\nG0 X2");
    EXPECT_EQ(r.moves().size(), 2u);
    // The warning carries the loop's counter, one past the last line.
    EXPECT_EQ(r.all_messages(), std::vector<std::string>{"1 3: No end of programm command"});
    EXPECT_EQ(r.calls.back(), "2: set_end_programm()");
}

TEST(Runner, EmptyFileOnlyWarnsAboutTheEnd)
{
    RunResult r = run_program("");
    // With no lines read, the same counting gives 1 for the warning and 0 for the end call, just
    // as the test above gives 3 and 2.
    EXPECT_EQ(r.all_messages(), std::vector<std::string>{"1 1: No end of programm command"});
    EXPECT_EQ(r.calls, std::vector<std::string>{"0: set_end_programm()"});
}

TEST(Runner, LongLineIsCutAndTheNextKeepsItsNumber)
{
    // The line is 7 + 600 + 1 = 608 characters, well beyond the 510 that the next test shows are
    // read whole.
    const std::string long_line = "G0 X1 (" + std::string(600, 'a') + ")\n";
    RunResult r = run_program(long_line + "G0 X2\nM2\n");
    // The comment is cut, so it is unclosed as well.
    EXPECT_EQ(r.all_messages(), (std::vector<std::string>{"1 1: Command too long", "1 1: Unclosed comment"}));
    EXPECT_EQ(r.moves(),
              (std::vector<std::string>{"1: straight_traverce(1.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
                                        "2: straight_traverce(2.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)"}));
}

TEST(Runner, LineOf510CharactersIsReadWhole)
{
    std::string line = "G0 X3 (";
    // 510 - 7 - 1 = 502 letters between the opening text and the closing parenthesis give exactly
    // 510 characters, the line feed not counted.
    line += std::string(510 - line.size() - 1, 'b') + ")";
    ASSERT_EQ(line.size(), 510u);
    RunResult r = run_program(line + "\nG0 X4\nM2\n");
    // There is no message at all, neither a too-long warning nor an unclosed comment.
    EXPECT_EQ(r.all_messages(), std::vector<std::string>{});
    EXPECT_EQ(r.moves().size(), 2u);
}

TEST(Runner, ErrorCapStopsAfterTheHundredthError)
{
    std::string program;
    for (int i = 0; i < 150; ++i)
        program += "G6\n";
    RunResult r = run_program(program);
    ASSERT_EQ(r.errors, 100);
    const auto errors = r.errors_text();
    EXPECT_EQ(errors.front(), "1: Unknown G code used: G6");
    EXPECT_EQ(errors.back(), "100: Unknown G code used: G6");
    const auto all = r.all_messages();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[100], "3 -1: More than 100 errors. Executing is stopped!");
    EXPECT_EQ(all[101], "1 100: No end of programm command");
    EXPECT_EQ(all.size(), 102u);
}

TEST(Runner, EndOfProgramStopsReading)
{
    for (const char* end : {"M2", "M30"}) {
        std::string program = "G0 X1\nG0 X2\nG0 X3\nG0 X4\n" + std::string(end) + "\nG0 X6\nG6\n";
        RunResult r = run_program(program);
        EXPECT_EQ(r.all_messages(), std::vector<std::string>{}) << end;
        EXPECT_EQ(r.moves().size(), 4u) << end;
        EXPECT_EQ(r.calls.back(), "5: set_end_programm()") << end;
        // The result code tells which of the two ends stopped the run.
        EXPECT_EQ(r.result_code, std::string(end) == "M2" ? RESULT_END_M2 : RESULT_END_M30);
    }
}

TEST(Runner, CancellationEndsTheRunAfterALine)
{
    // The executor answers "cancelled" at its third question: before line 1,
    // after line 1, after line 2.
    RunResult r = run_program("G0 X1\nG0 X2\nG0 X3\nM2\n", nullptr, 2);
    EXPECT_EQ(r.result_code, RESULT_CANCELLED);
    EXPECT_EQ(r.moves().size(), 2u);
    // Stopped is not ended: no warning about the program's end.
    EXPECT_EQ(r.all_messages(), std::vector<std::string>{});
    EXPECT_EQ(r.calls.back().find("set_end_programm"), std::string::npos);
}

TEST(Runner, CancellationInsideASubroutineAddsNoEndWarnings)
{
    // Stopped in the body of 100, called again and again: neither the
    // missing end nor the end inside a subroutine is reported.
    RunResult r = run_program("M98 P100 L1000\nM2\nO100\nG0 X1\nG0 X2\nM99\n", nullptr, 5);
    EXPECT_EQ(r.result_code, RESULT_CANCELLED);
    for (const std::string& m : r.all_messages())
        EXPECT_EQ(m.find("programm"), std::string::npos) << m;
    // The same program run to its end has nothing to say either.
    EXPECT_EQ(run_program("M98 P100 L3\nM2\nO100\nG0 X1\nM99\n").all_messages(), std::vector<std::string>{});
}

TEST(Runner, CancelledBeforeTheFirstLine)
{
    RunResult r = run_program("G0 X1\nM2\n", nullptr, 0);
    EXPECT_EQ(r.result_code, RESULT_CANCELLED);
    EXPECT_TRUE(r.moves().empty());
}

TEST(Runner, OpenFailureIsReportedInTheResult)
{
    EnvironmentSimple env;
    RecordingLogger logger;
    RecordingExecutor executor(&logger);
    GCodeInterpreter interp(&env, &executor, &logger);
    // Open failures go only into result(), not to the logger, as the last check shows. A null name
    // and a path that cannot be opened give different messages.
    EXPECT_FALSE(interp.open_file(nullptr));
    EXPECT_EQ(interp.result().message, "File name not specified");
    EXPECT_FALSE(interp.open_file("/nonexistent/dir/x.ngc"));
    EXPECT_EQ(interp.result().code, RESULT_FILE_ERROR);
    EXPECT_EQ(interp.result().message, "Can not open file /nonexistent/dir/x.ngc");
    EXPECT_TRUE(logger.messages.empty());
}

TEST(Runner, ReopeningResetsTheModalState)
{
    EnvironmentSimple env;
    RecordingLogger logger;
    RecordingExecutor executor(&logger);
    GCodeInterpreter interp(&env, &executor, &logger);
    TempProgram first("G20 G91 G0 X1\nM2\n");
    TempProgram second("G0 X1\nM2\n");
    ASSERT_TRUE(interp.open_file(first.path().c_str()));
    // The first run leaves G20 (metric 0) and G91 in force, after moving to X1.
    interp.execute_file();
    EXPECT_EQ(interp.settings().metric, 0);
    // The checks follow open_file directly, with no run in between, so opening alone resets the
    // units, the distance mode and the position.
    ASSERT_TRUE(interp.open_file(second.path().c_str()));
    EXPECT_EQ(interp.settings().metric, 1);
    EXPECT_EQ(interp.settings().incremental, 0);
    EXPECT_EQ(interp.settings().current_position.x, 0);
}

TEST(Runner, ParametersPersistAcrossRunsInTheSharedStore)
{
    EnvironmentSimple env;
    // Both runs share env, so the second run reads #7, set to 3 by the first run, and moves to X3.
    run_program("#7=3\nM2\n", &env);
    RunResult r = run_program("G0 X#7\nM2\n", &env);
    EXPECT_EQ(r.moves(),
              std::vector<std::string>{"1: straight_traverce(3.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)"});
}

} // namespace

namespace {

TEST(Runner, AFolderIsNotAProgram)
{
    EnvironmentSimple env;
    RecordingLogger logger;
    RecordingExecutor executor(&logger);
    GCodeInterpreter interp(&env, &executor, &logger);
    // A folder can be named like a file, but opening it fails with the same message as a missing
    // file.
    EXPECT_FALSE(interp.open_file("/tmp"));
    EXPECT_EQ(interp.result().message, "Can not open file /tmp");
}

} // namespace
