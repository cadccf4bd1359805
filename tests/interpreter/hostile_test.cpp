// Hostile programs: short files that ask for endless or absurd work, values
// beyond every range, floods of messages, and texts in other encodings. Each
// must end promptly with a clear message.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "program_runner.h"
#include "programsource/textencoding.h"

using namespace testing_support;
using namespace Interpreter;

namespace {

struct HostileCase {
    const char* name;
    std::string program;
    std::string error; // "line: message" of the one error expected
};

class HostileLine : public testing::TestWithParam<HostileCase> {};

// Each case fails on its line, with its message, and nothing else fails.
TEST_P(HostileLine, FailsOnItsLine)
{
    const RunResult r = run_program(GetParam().program);
    EXPECT_EQ(r.errors_text(), std::vector<std::string>{GetParam().error});
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, HostileLine,
    testing::Values(
        // A peck step below the rounding of the depth never advances.
        HostileCase{"PeckBelowRounding", "F100\nG83 Z-1 R1 Q0.00000000000000000001\nM2\n",
                    "2: Q value too small for the depth of the cycle"},
        HostileCase{"ChipBreakBelowRounding", "F100\nG73 Z-1 R1 Q0.00000000000000000001\nM2\n",
                    "2: Q value too small for the depth of the cycle"},
        HostileCase{"PecksForAHugeDepth", "F100\nG83 Z-100000 R1 Q0.01\nM2\n",
                    "2: Q value too small for the depth of the cycle"},
        HostileCase{"PecksTimesRepeats", "F100\nG91 G83 X1 Z-10 R1 Q0.01 L1000\nM2\n",
                    "2: Q value too small for the depth of the cycle"},
        HostileCase{"ArcOfAMillionTurns", "F100\nG2 X0 Y0 I5 J0 P1000000\nM2\n",
                    "2: Number of arc turns P must be from 1 to 10000"},
        HostileCase{"ClockwiseArcWithNegativeTurns", "F100\nG2 X10 Y0 I5 J0 P-1\nM2\n",
                    "2: Number of arc turns P must be from 1 to 10000"},
        HostileCase{"CounterClockwiseArcWithNoTurn", "F100\nG3 X10 Y0 I5 J0 P0\nM2\n",
                    "2: Number of arc turns P must be from 1 to 10000"},
        HostileCase{"CycleRepeats", "F100\nG81 Z-1 R1 L10000000\nM2\n",
                    "2: Too many repeats of cycle: L10000000 (at most 10000)"},
        HostileCase{"SubroutineRepeats", "M98 P1 L1000000000\nM2\nO1\nM99\n",
                    "1: Too many repeats of subroutine: L1000000000 (at most 100000)"},
        HostileCase{"DwellBeyondAnInt", "G4 X10000000000\nM2\n", "1: Dwell time out of range"},
        HostileCase{"CycleDwellBeyondAnInt", "F100\nG82 Z-1 R1 P10000000000\nM2\n", "2: Dwell time out of range"},
        HostileCase{"SubroutineNumberBeyondAnInt", "M98 P100000000000000000000000000000000000000000000000000\nM2\n",
                    "1: Integer value out of range"},
        // 1e307 written as digits: finite as read, infinite in millimetres.
        HostileCase{"InchScalingToInfinity", "G20 G0 X1" + std::string(307, '0') + "\nM2\n",
                    "1: Coordinate value out of range"},
        HostileCase{"CoordinateBeyondAnyMachine", "G0 X2000000000\nM2\n", "1: Coordinate value out of range"},
        HostileCase{"OffsetsAddingUp", "G92 X-900000000\nG0 X900000000\nM2\n", "2: Coordinate value out of range"},
        HostileCase{"SystemOffsetFromAParameter", "#5241=1000000000\nG55 G0 X1000000000\nM2\n",
                    "2: Coordinate value out of range"},
        HostileCase{"OffsetOfG10", "G10 L2 P1 X2000000000\nM2\n", "1: Coordinate value out of range"},
        HostileCase{"ArcRadiusBeyondAnyMachine", "F100\nG2 X10 Y0 R2000000000\nM2\n",
                    "2: Arc radius or center out of range"},
        HostileCase{"ArcCentreBeyondAnyMachine", "F100\nG2 X10 Y0 I2000000000 J0\nM2\n",
                    "2: Arc radius or center out of range"},
        HostileCase{"CutterRadiusBeyondAnyMachine", "G41.1 D4000000000\nM2\n", "1: Cutter radius out of range"},
        HostileCase{"WrongLetterOfTwoBytes", "G0 X1 \xC3\xA9\nM2\n", "1: Wrong letter: \xC3\xA9"}),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

TEST(Hostile, ExecutorErrorsCountTowardsTheErrorCap)
{
    // The drawing executor refuses each feed below 1: its errors alone end
    // the run after the hundredth.
    std::string program;
    for (int i = 0; i < 150; ++i)
        program += "F0.5\n";
    const RunResult r = run_program(program);
    EXPECT_EQ(r.errors, 100);
    ASSERT_GE(r.messages.size(), 2u);
    EXPECT_EQ(r.messages[100].text, "More than 100 errors. Executing is stopped!");
}

TEST(Hostile, CheckingAndDrawingRefuseTheSameFeed)
{
    RecordingLogger logger;
    ExecutorLogWnd check(&logger);
    check.set_line_number(7);
    check.set_feed_rate(0.5);
    check.set_feed_rate(100);
    EXPECT_EQ(logger.errors, 1);
    ASSERT_EQ(logger.messages.size(), 1u);
    EXPECT_EQ(logger.messages[0].text, "Line 7: Error feedrate value 0.5");
}

TEST(Hostile, WarningsStopAfterTheCapWithOneNote)
{
    std::string program;
    for (int i = 0; i < 150; ++i)
        program += "G0 X1 (((\n";
    program += "M2\n";
    const RunResult r = run_program(program);
    ASSERT_EQ(r.messages.size(), 101u);
    EXPECT_EQ(r.messages[99].level, LOG_WARNING);
    EXPECT_EQ(r.messages[100].level, LOG_INFO);
    EXPECT_EQ(r.messages[100].text, "More than 100 warnings: further warnings are not shown");
}

// A drawing with a small limit of points.
struct LimitedDrawing {
    RecordingLogger logger;
    ExecutorView view{&logger, 200.0, 400.0};
    EnvironmentSimple env;
    int result_code = 0;

    LimitedDrawing(const std::string& text, size_t max_points)
    {
        view.set_max_track_points(max_points);
        TempProgram program(text);
        GCodeInterpreter interp(&env, &view, &logger);
        EXPECT_TRUE(interp.open_file(program.path().c_str()));
        interp.execute_file();
        result_code = interp.result_code();
    }
};

TEST(Hostile, DrawingEndsAtItsLimitOfPointsAndKeepsThem)
{
    std::string program = "F100 S1000 M3\n";
    for (int i = 1; i <= 30; ++i)
        program += "G1 X" + std::to_string(i) + "\n";
    program += "M2\n";
    const LimitedDrawing d(program, 10);
    EXPECT_EQ(d.view.track_points().size(), 10u);
    EXPECT_FLOAT_EQ(d.view.track_points().back().x, 10);
    EXPECT_TRUE(d.view.ended_run());
    EXPECT_EQ(d.logger.errors, 1);
    ASSERT_FALSE(d.logger.messages.empty());
    EXPECT_EQ(d.logger.messages[0].line, 12);
    EXPECT_EQ(d.logger.messages[0].text, "Drawing stopped: the tool path reached its limit of 10 points");
    EXPECT_EQ(d.result_code, RESULT_CANCELLED); // the interpreter was asked to stop
}

TEST(Hostile, ArcStopsAtTheLimitOfPoints)
{
    const LimitedDrawing d("F100\nG2 X0 Y0 I5 J0 P10000\nG0 X1\nM2\n", 50);
    EXPECT_EQ(d.view.track_points().size(), 50u);
    EXPECT_EQ(d.logger.errors, 1);
}

TEST(Hostile, StopReachesIntoTheSegmentsOfAnArc)
{
    RecordingLogger logger;
    ExecutorView view(&logger, 200.0, 400.0);
    int questions = 0;
    view.set_cancel_test([&questions] { return ++questions > 2; });
    GCodeSettings settings;
    view.arc_feed(settings, 10, 0, 5, 0, -MAX_ARC_TURNS, 0, 0, 0, 0);
    EXPECT_LT(view.track_points().size(), 20000u); // of a million segments
}

// Answers "cancelled" from its n-th question on, counting the questions.
class CancelAfter : public RecordingExecutor {
public:
    CancelAfter(ILogger* logger, int n) : RecordingExecutor(logger), n_(n) {}
    bool is_cancelled() override { return ++questions > n_; }
    int questions = 0;

private:
    int n_;
};

TEST(Hostile, StopReachesIntoTheRepeatsOfACycle)
{
    // Questions 1 and 2 come before and after line 1; the cycle asks once
    // per hole and is stopped at its third.
    EnvironmentSimple env;
    TempProgram program("F100\nG91 G81 X1 Z-1 R1 L10000\nM2\n");
    RecordingLogger logger;
    CancelAfter executor(&logger, 4);
    GCodeInterpreter interp(&env, &executor, &logger);
    ASSERT_TRUE(interp.open_file(program.path().c_str()));
    interp.execute_file();
    EXPECT_EQ(interp.result_code(), RESULT_CANCELLED);
    EXPECT_EQ(logger.errors, 0); // a stopped line is no error
    EXPECT_LT(executor.track_points().size(), 20u);
}

TEST(Hostile, NestedSubroutineRepeatsEndAtTheRunsBudget)
{
    // 1000 x 1000 repeats: far beyond the budget, which stops each call.
    EnvironmentSimple env;
    TempProgram program("M98 P1 L1000\nG0 X5\nM2\nO1\nM98 P2 L1000\nM99\nO2\nG0 X1\nM99\n");
    RecordingLogger logger;
    RecordingExecutor executor(&logger);
    GCodeInterpreter interp(&env, &executor, &logger);
    interp.set_max_sub_lines(100);
    ASSERT_TRUE(interp.open_file(program.path().c_str()));
    interp.execute_file();
    // Said once, at the line where the budget ran out, and the run ends
    // there: no end-of-program warning, nothing of the main program after.
    ASSERT_EQ(logger.messages.size(), 1u);
    EXPECT_EQ(logger.messages[0].line, 9);
    EXPECT_EQ(logger.messages[0].text, "Subroutines ran more than 100 lines: the run is stopped");
    EXPECT_NE(interp.result_code(), RESULT_END_M2);
    for (const std::string& call : executor.calls)
        EXPECT_EQ(call.find("straight_traverce(5.0000"), std::string::npos) << call;
}

// The same program in the encodings and line ends the editor reads.
// O-word calls share the budget, lines run again by their loops included;
// the budget's end is said once and ends the run.
TEST(Hostile, OwordLoopsInsideCallsEndAtTheRunsBudget)
{
    const char* bodies[] = {
        "o2 repeat [1000]\nG0 X1\no2 endrepeat\n",
        "#1=0\no2 while [#1 lt 1000]\n#1=[#1+1]\no2 endwhile\n",
        "o2 do\nG0 X1\no2 while [1]\n",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        EnvironmentSimple env;
        TempProgram program(std::string("o1 sub\n") + body + "o1 endsub\no1 call\nG0 X5\no1 call\nM2\n");
        RecordingLogger logger;
        RecordingExecutor executor(&logger);
        GCodeInterpreter interp(&env, &executor, &logger);
        interp.set_max_sub_lines(100);
        ASSERT_TRUE(interp.open_file(program.path().c_str()));
        interp.execute_file();
        ASSERT_EQ(logger.messages.size(), 1u);
        EXPECT_EQ(logger.messages[0].text, "Subroutines ran more than 100 lines: the run is stopped");
        EXPECT_NE(interp.result_code(), RESULT_END_M2);
        for (const std::string& call : executor.calls)
            EXPECT_EQ(call.find("straight_traverce(5.0000"), std::string::npos) << call;
    }
}

TEST(Hostile, FilesAreDecodedAsTheEditorDecodesThem)
{
    const std::string plain = "G0 X1\nG1 X2 F100 (caf\xC3\xA9)\nG7\nM2\n";
    const RunResult expected = run_program(plain);
    ASSERT_EQ(expected.errors_text(), std::vector<std::string>{"3: G7 and G8 does not support yet"});
    auto utf16 = [](const std::string& utf8, bool big_endian) {
        std::string bytes;
        EXPECT_TRUE(EncodeFileBytes(utf8, {big_endian ? TextEncoding::Utf16BE : TextEncoding::Utf16LE, true}, bytes));
        return bytes;
    };
    const struct {
        const char* name;
        std::string bytes;
    } variants[] = {
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + plain},
        {"UTF-16 LE", utf16(plain, false)},
        {"UTF-16 BE", utf16(plain, true)},
        {"CR line ends", "G0 X1\rG1 X2 F100 (caf\xC3\xA9)\rG7\rM2\r"},
        {"CR LF line ends", "G0 X1\r\nG1 X2 F100 (caf\xC3\xA9)\r\nG7\r\nM2\r\n"},
        {"Latin-1", "G0 X1\nG1 X2 F100 (caf\xE9)\nG7\nM2\n"},
    };
    for (const auto& v : variants) {
        const RunResult r = run_program(v.bytes);
        EXPECT_EQ(r.calls, expected.calls) << v.name;
        EXPECT_EQ(r.all_messages(), expected.all_messages()) << v.name;
    }
}

TEST(Hostile, MessagesAreValidUtf8)
{
    // A long line cut inside a character, and a wrong letter of two bytes
    // in a Latin-1 file.
    std::string line = "G0 X1 (";
    while (line.size() < 700)
        line += "\xC3\xA9";
    const RunResult r = run_program(line + ")\nG1 \xE9\nM2\n");
    ASSERT_FALSE(r.messages.empty());
    for (const Message& m : r.messages)
        EXPECT_TRUE(IsValidUtf8(m.text)) << m.text;
    EXPECT_EQ(r.errors_text(), std::vector<std::string>{"2: Wrong letter: \xC3\xA9"});
}

TEST(Hostile, AFifoIsRefusedAtOnce)
{
    const std::string path = testing::TempDir() + "brelvo_hostile_fifo";
    unlink(path.c_str());
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EnvironmentSimple env;
    RecordingLogger logger;
    RecordingExecutor executor(&logger);
    GCodeInterpreter interp(&env, &executor, &logger);
    EXPECT_FALSE(interp.open_file(path.c_str())); // no writer: must not block
    EXPECT_EQ(interp.result_code(), RESULT_FILE_ERROR);
    unlink(path.c_str());
}

} // namespace
