// Subroutines: definitions skipped, M98 calls with their repeats, lookups by
// scanning the file, M99 and program ends inside bodies, the bound on nested
// calls, and that a lookup leaves the calling loop exactly where it was.
#include <gtest/gtest.h>

#include "program_runner.h"

using namespace testing_support;
using namespace Interpreter;

namespace {

struct SubCase {
    const char* name;
    const char* program;
    std::vector<std::string> calls;    // every executor call, set_end_programm included
    std::vector<std::string> messages; // "level line: text"
    bool both_modes = true;            // false: what the classic reading gives
};

class SubPrograms : public ::testing::TestWithParam<SubCase> {};

// Numbered subroutines with M98 and M99 work alike whether the O-word
// keywords steer or not.
TEST_P(SubPrograms, RunAsCalled)
{
    const SubCase& c = GetParam();
    const RunResult r = run_classic(c.program);
    EXPECT_EQ(r.calls, c.calls);
    EXPECT_EQ(r.all_messages(), c.messages);
    if (c.both_modes) {
        const RunResult flow = run_program(c.program);
        EXPECT_EQ(flow.calls, c.calls);
        EXPECT_EQ(flow.all_messages(), c.messages);
    }
}

const SubCase kSubCases[] = {
    {"DefinitionSkippedThenCalled",
     "O100\nG0 X1\nM99\nM98 P100\nM30\n",
     {"2: straight_traverce(1.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)", "5: set_end_programm()"},
     {}},
    {"DefinitionNeverCalledNeverRuns",
     "G0 X1\nO100\nG0 X9\nM99\nG0 X2\nM2\n",
     {"1: straight_traverce(1.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
      "5: straight_traverce(2.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)", "6: set_end_programm()"},
     {}},
    {"ForwardCallReturnsToTheNextLine",
     "G0 X1\nM98 P100\nG0 X2\nM2\nO0100\nG0 Y1\nM99\n",
     {"1: straight_traverce(1.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
      "6: straight_traverce(1.0000, 1.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
      "3: straight_traverce(2.0000, 1.0000, 0.0000, 0.0000, 0.0000, 0.0000)", "4: set_end_programm()"},
     {}},
    {"RepeatThreeTimes",
     "M98 P100 L3\nM2\nO100\nG91 G0 X1\nM99\n",
     {"4: straight_traverce(1.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
      "4: straight_traverce(2.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
      "4: straight_traverce(3.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)", "2: set_end_programm()"},
     {}},
    {"RepeatZeroStillLooksUp",
     "M98 P100 L0\nM98 P200 L0\nG0 X2\nM2\nO100\nG0 X1\nM99\n",
     {"3: straight_traverce(2.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)", "4: set_end_programm()"},
     {"2 2: Can not find subroutinue: 200"}},
    {"MissingSubroutineFailsOnlyItsLine",
     "G0 X1\nM98 P200\nG0 X2\nM2\n",
     {"1: straight_traverce(1.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
      "3: straight_traverce(2.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)", "4: set_end_programm()"},
     {"2 2: Can not find subroutinue: 200"}},
    {"CallWithoutP", "M98 L2\nM2\n", {"2: set_end_programm()"}, {"2 1: P word missing with M98"}},
    {"NestedCalls",
     "M98 P100\nG0 X3\nM2\nO100\nM98 P200\nG0 Y1\nM99\nO200\nG0 Z1\nM99\n",
     {"9: straight_traverce(0.0000, 0.0000, 1.0000, 0.0000, 0.0000, 0.0000)",
      "6: straight_traverce(0.0000, 1.0000, 1.0000, 0.0000, 0.0000, 0.0000)",
      "2: straight_traverce(3.0000, 1.0000, 1.0000, 0.0000, 0.0000, 0.0000)", "3: set_end_programm()"},
     {}},
    {"ErrorInBodyKeepsTheCallGoing",
     "M98 P100\nM2\nO100\nG0 X1 X2\nG0 Y1\nM99\n",
     {"5: straight_traverce(0.0000, 1.0000, 0.0000, 0.0000, 0.0000, 0.0000)", "2: set_end_programm()"},
     {"2 4: Multiply word X is defened"}},
    {"EndInsideBodyEndsTheProgram",
     "M98 P100 L3\nG0 X5\nM2\nO100\nG91 G0 X1\nM2\nM99\n",
     {"5: straight_traverce(1.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)", "6: set_end_programm()"},
     {}},
    {"BodyRunningOffTheEndReturns",
     "M98 P100\nG0 X5\nM2\nO100\nG0 X1\n",
     {"5: straight_traverce(1.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
      "2: straight_traverce(5.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)", "3: set_end_programm()"},
     {}},
    {"SubEndsubWithoutReturnSkipsToTheEnd",
     "o100 sub\nG0 X1\no100 endsub\nG0 X2\n",
     {"4: set_end_programm()"},
     {"1 5: No end of programm command"},
     false},
    {"ReturnInMainEndsTheRun",
     "G0 X1\nM99\nG0 X2\n",
     {"1: straight_traverce(1.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)", "2: set_end_programm()"},
     {"1 2: No end of programm command"}},
    // The lookup reads lines without executing them, and a skipped definition
    // is not executed either: neither may assign parameters.
    {"LookupDoesNotAssignParameters",
     "#1=5\nM98 P100\n#1=7\nM2\nO100\nG0 X#1\nM99\n",
     {"6: straight_traverce(5.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)", "4: set_end_programm()"},
     {}},
    {"SkippedDefinitionDoesNotAssignParameters",
     "O200\n#2=[#2+1]\nM99\nO100\nG0 X#2\nM99\nM98 P100\nM2\n",
     {"5: straight_traverce(0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)", "8: set_end_programm()"},
     {}},
    {"CalledBodyAssignsParameters",
     "O100\n#2=[#2+1]\nG0 X#2\nM99\nM98 P100 L2\nM2\n",
     {"3: straight_traverce(1.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
      "3: straight_traverce(2.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)", "6: set_end_programm()"},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Sub, SubPrograms, ::testing::ValuesIn(kSubCases),
                         [](const ::testing::TestParamInfo<SubCase>& info) { return std::string(info.param.name); });

TEST(SubCalls, SecondCallDoesNotScanAgain)
{
    // A bad line before the definition is reported by every scan that
    // passes it, and once by the main run.
    const RunResult r = run_program("M98 P100\nM98 P100\nG0 X1 X2\nO100\nM99\nM2\n");
    EXPECT_EQ(r.errors_text(),
              (std::vector<std::string>{"3: Multiply word X is defened", "3: Multiply word X is defened"}));
    EXPECT_EQ(r.result_code, RESULT_END_M2);
}

TEST(SubCalls, SelfCallStopsAtTheDepthBound)
{
    const RunResult r = run_program("O100\nG91 G0 X1\nM98 P100\nM99\nM98 P100\nG90 G0 Y1\nM2\n");
    const std::string limit = std::to_string(GCodeInterpreter::MAX_CALL_DEPTH);
    EXPECT_EQ(r.all_messages(),
              std::vector<std::string>{"2 3: Subroutine calls nested deeper than " + limit + " levels"});
    // One move per nested level, then the main program goes on.
    ASSERT_EQ(r.calls.size(), static_cast<size_t>(GCodeInterpreter::MAX_CALL_DEPTH) + 2);
    EXPECT_EQ(r.calls[GCodeInterpreter::MAX_CALL_DEPTH],
              "6: straight_traverce(" + limit + ".0000, 1.0000, 0.0000, 0.0000, 0.0000, 0.0000)");
    EXPECT_EQ(r.result_code, RESULT_END_M2);
}

// Answers "cancelled" to exactly one question, so the run can go on after it.
class CancelOnce : public RecordingExecutor {
public:
    CancelOnce(ILogger* logger, int at) : RecordingExecutor(logger), at_(at) {}
    bool is_cancelled() override { return questions_++ == at_; }

private:
    int at_;
    int questions_ = 0;
};

struct CancelRun {
    std::vector<std::string> calls;
    std::vector<std::string> errors;
    int result_code;
};

CancelRun run_cancelling_once(const std::string& text, int at)
{
    EnvironmentSimple env;
    TempProgram program(text);
    RecordingLogger logger;
    CancelOnce executor(&logger, at);
    GCodeInterpreter interp(&env, &executor, &logger);
    EXPECT_TRUE(interp.open_file(program.path().c_str()));
    interp.execute_file();
    CancelRun r{executor.calls, {}, interp.result_code()};
    for (const auto& m : logger.messages)
        r.errors.push_back(std::to_string(m.level) + " " + std::to_string(m.line) + ": " + m.text);
    return r;
}

TEST(SubLookup, CancelledScanLeavesTheCallerWhereItWas)
{
    // Questions: 0 before line 1, 1 after it, 2 at the start of the scan, 3
    // and 4 after its first lines. Cancelling at 4 stops the scan on line 2
    // of the file; the caller then goes on with its own line 3, executed.
    // A stopped line is no error of the line.
    const char* program = "G0 X1\nM98 P100\nG0 X2\nM2\nO100\nG0 Y1\nM99\n";
    const CancelRun r = run_cancelling_once(program, 4);
    EXPECT_EQ(r.errors, std::vector<std::string>{});
    EXPECT_EQ(r.calls, (std::vector<std::string>{"1: straight_traverce(1.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
                                                 "3: straight_traverce(2.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
                                                 "4: set_end_programm()"}));
    EXPECT_EQ(r.result_code, RESULT_END_M2);
}

TEST(SubLookup, ScanInsideABodyLeavesTheBodyWhereItWas)
{
    // The lookup of 200 starts inside the body of 100 and fails; the body
    // goes on with its next line under its own number, then returns.
    const RunResult r = run_program("M98 P100\nG0 X3\nM2\nO100\nM98 P200\nG0 Y1\nM99\n");
    EXPECT_EQ(r.all_messages(), std::vector<std::string>{"2 5: Can not find subroutinue: 200"});
    EXPECT_EQ(r.calls, (std::vector<std::string>{"6: straight_traverce(0.0000, 1.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
                                                 "2: straight_traverce(3.0000, 1.0000, 0.0000, 0.0000, 0.0000, 0.0000)",
                                                 "3: set_end_programm()"}));
}

TEST(SubLookup, CancelledRunStopsWithoutSubroutineWarning)
{
    // Cancelled inside the body: the call is unwound, so only the usual
    // end-of-run warning follows.
    const RunResult r = run_program("M98 P100\nG0 X3\nM2\nO100\nG0 X1\nG0 X2\nM99\n", nullptr, 8);
    EXPECT_EQ(r.result_code, RESULT_CANCELLED);
    for (const auto& m : r.messages)
        EXPECT_EQ(m.text.find("subrotinue"), std::string::npos) << m.text;
}

} // namespace
