// O-word control flow: loops, branches, subroutine calls with arguments
// and return values, named parameters and their scopes, blocks that do not
// pair up, the bound on loop iterations, subroutine files and the classic
// reading where the keywords do not steer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "program_runner.h"
#include "programsource/textencoding.h"

using namespace testing_support;
using namespace Interpreter;

namespace {

// Each move as "line:X", X with the trailing zeros of %.4f cut.
std::vector<std::string> x_moves(const RunResult& r)
{
    std::vector<std::string> out;
    for (const std::string& c : r.motions()) {
        const size_t colon = c.find(':');
        const size_t open = c.find('(');
        const size_t comma = c.find(',', open);
        std::string x = c.substr(open + 1, comma - open - 1);
        while (x.size() > 1 && x.back() == '0')
            x.pop_back();
        if (x.back() == '.')
            x.pop_back();
        out.push_back(c.substr(0, colon) + ":" + x);
    }
    return out;
}

struct FlowCase {
    const char* name;
    const char* program;
    std::vector<std::string> moves;    // "line:X"
    std::vector<std::string> messages; // "level line: text"
};

class FlowPrograms : public ::testing::TestWithParam<FlowCase> {};

TEST_P(FlowPrograms, RunAsSteered)
{
    const FlowCase& c = GetParam();
    const RunResult r = run_program(c.program);
    EXPECT_EQ(x_moves(r), c.moves);
    EXPECT_EQ(r.all_messages(), c.messages);
}

const FlowCase kFlowCases[] = {
    {"WhileConditionChangedInTheBody",
     "#1=0\no1 while [#1 lt 3]\nG0 X#1\n#1=[#1+1]\no1 endwhile\nM2\n",
     {"3:0", "3:1", "3:2"},
     {}},
    {"WhileFalseAtOnceSkipsTheBody", "o1 while [0]\nG0 X1\no1 endwhile\nG0 X2\nM2\n", {"4:2"}, {}},
    {"DoRunsOnceBeforeItsCondition", "#1=5\no1 do\nG0 X#1\n#1=[#1+1]\no1 while [#1 lt 3]\nM2\n", {"3:5"}, {}},
    {"DoLoops", "o1 do\nG91 G0 X1\n#1=[#1+1]\no1 while [#1 lt 3]\nM2\n", {"2:1", "2:2", "2:3"}, {}},
    {"IfElseifElseTakeOneBranch",
     "o1 repeat [3]\n#2=[#2+1]\no2 if [#2 eq 1]\nG0 X10\no2 elseif [#2 eq 2]\nG0 X20\no2 else\nG0 X30\n"
     "o2 endif\no1 endrepeat\nM2\n",
     {"4:10", "6:20", "8:30"},
     {}},
    {"IfWithoutElse", "#1=1\no1 if [#1 gt 5]\nG0 X1\no1 endif\no2 if [#1 gt 0]\nG0 X2\no2 endif\nM2\n", {"6:2"}, {}},
    {"RepeatZeroTimes", "o1 repeat [0]\nG0 X1\no1 endrepeat\nG0 X2\nM2\n", {"4:2"}, {}},
    {"NestedLoopsWithBreakAndContinue",
     "#1=0\no1 while [#1 lt 5]\n#1=[#1+1]\no2 if [#1 eq 2]\no1 continue\no2 endif\no3 if [#1 eq 4]\no1 break\n"
     "o3 endif\nG0 X#1\no1 endwhile\nG0 X99\nM2\n",
     {"10:1", "10:3", "12:99"},
     {}},
    {"BreakLeavesTheNamedLoopOnly",
     "o1 repeat [2]\no2 repeat [5]\n#3=[#3+1]\no2 break\no2 endrepeat\nG0 X#3\no1 endrepeat\nM2\n",
     {"6:1", "6:2"},
     {}},
    {"ContinueInRepeatCountsDown",
     "o1 repeat [3]\n#1=[#1+1]\no1 continue\nG0 X9\no1 endrepeat\nG0 X#1\nM2\n",
     {"6:3"},
     {}},
    {"CallWithArgumentsAndReturnValue",
     "o<double> sub\no<double> return [#1*2]\no<double> endsub\n#1=7\no<double> call [21]\nG0 X#<_value>\n"
     "G0 X#1\nM2\n",
     {"6:42", "7:7"},
     {}},
    {"EndsubValueAndNoValue",
     "o1 sub\no1 endsub [5]\no2 sub\no2 endsub\no1 call\nG0 X#<_value>\nG0 X#<_value_returned>\no2 call\n"
     "G0 X#<_value>\nG0 X#<_value_returned>\nM2\n",
     {"6:5", "7:1", "9:0", "10:0"},
     {}},
    {"EarlyReturnFromInsideABlock",
     "o100 sub\no101 if [#1 gt 0]\no101 return [1]\no101 endif\nG0 X50\no100 endsub [2]\no100 call [1]\n"
     "G0 X#<_value>\no100 call [0]\nG0 X#<_value>\nM2\n",
     {"8:1", "5:50", "10:2"},
     {}},
    {"RecursionWithinTheBound",
     "o<fact> sub\no1 if [#1 le 1]\no<fact> return [1]\no1 endif\no<fact> call [#1-1]\n"
     "o<fact> return [#1*#<_value>]\no<fact> endsub\no<fact> call [5]\nG0 X#<_value>\nM2\n",
     {"9:120"},
     {}},
    {"CallBeforeTheDefinition",
     "o<later> call [3]\nG0 X#<_value>\nM2\no<later> sub\no<later> return [#1+1]\n"
     "o<later> endsub\n",
     {"2:4"},
     {}},
    {"LocalsBelongToTheirCall",
     "o<s> sub\n#<a>=2\n#<_g>=3\nG0 X[EXISTS[#<b>]]\nG0 X#<a>\no<s> endsub\n#<b>=1\n#<a>=5\no<s> call\n"
     "G0 X#<a>\nG0 X#<_g>\nG0 X[EXISTS[#<a>]+EXISTS[#<zz>]]\nM2\n",
     {"4:0", "5:2", "10:5", "11:3", "12:1"},
     {}},
    {"NamesIgnoreCase",
     "#<Depth>=3\nG0 X#<DEPTH>\nO<Sub> SUB\nG0 X7\nO<SUB> ENDSUB\no<sub> call\nM2\n",
     {"2:3", "4:7"},
     {}},
    {"M98IntoASubEndsAtEndsub", "o100 sub\nG0 X1\no100 endsub\nG0 X2\nM98 P100\nM2\n", {"4:2", "2:1"}, {}},
    {"UnsetNamedParameterIsAnError",
     "G0 X#<nope>\nG0 X1\nM2\n",
     {"2:1"},
     {"2 1: Named parameter #<nope> is not defined"}},
    {"ParametersOfACallAreItsOwn",
     "#2=9\no1 sub\nG0 X#2\n#2=4\no1 endsub\no1 call [1]\nG0 X#2\nM2\n",
     {"3:0", "7:9"},
     {}},
    {"MismatchedNames",
     "o1 while [1]\nG0 X1\no2 endwhile\nM2\n",
     {"2:1"},
     {"2 1: o1 while has no matching endwhile", "2 3: o2 endwhile does not match o1 while of line 1"}},
    {"MissingEndwhile", "#1=0\no1 while [#1 lt 2]\n#1=[#1+1]\nM2\n", {}, {"2 2: o1 while has no matching endwhile"}},
    {"MissingEndsub", "o<a> sub\nG0 X1\nM2\n", {"2:1"}, {"2 1: o<a> sub has no matching endsub"}},
    {"MissingEndifReachesItsElse",
     "o1 if [0]\nG0 X1\no1 else\nG0 X2\nM2\n",
     {"2:1", "4:2"},
     {"2 1: o1 if has no matching endif", "2 3: o1 if has no matching endif"}},
    // A branch after the else is reported when the if is read, whichever
    // branch would run.
    {"ElseifAfterElse",
     "o1 if [0]\no1 else\no1 elseif [1]\no1 endif\nM2\n",
     {},
     {"2 1: o1 if has a branch after its else at line 3"}},
    {"SecondElseWhenTheFirstBranchRuns",
     "o1 if [1]\nG0 X1\no1 else\nG0 X2\no1 else\nG0 X3\no1 endif\nM2\n",
     {"2:1"},
     {"2 1: o1 if has a branch after its else at line 5"}},
    // An O-word whose number is not written in digits never starts a
    // definition that hides the rest of the file: it is an error of its
    // line and the lines after it run.
    {"NegativeONumber", "o-1 sub\nG0 X1\nM2\n", {"2:1"}, {"2 1: O-word number must be written with digits"}},
    {"ParameterONumber", "o#1 sub\nG0 X1\nM2\n", {"2:1"}, {"2 1: O-word number must be written with digits"}},
    {"ExpressionONumber", "o[1] sub\nG0 X1\nM2\n", {"2:1"}, {"2 1: O-word number must be written with digits"}},
    {"FractionONumber", "o1.5 sub\nG0 X1\nM2\n", {"2:1"}, {"2 1: O-word number must be written with digits"}},
    {"TenDigitONumber", "o1000000000 sub\nG0 X1\nM2\n", {"2:1"}, {"2 1: O-word number has more than 9 digits"}},
    {"UnclosedONumberName", "o<a sub\nG0 X1\nM2\n", {"2:1"}, {"2 1: O-word name must be written as o<name>"}},
    {"KeywordOWordAfterOtherWords", "G0 X2 o1 sub\nG0 X1\nM2\n", {"2:1"}, {"2 1: o1 sub must begin its line"}},
    {"NameWithoutKeyword", "o<a>\nG0 X1\nM2\n", {"2:1"}, {"2 1: Subritine name does not supported"}},
    {"CommentBeforeAControlLine", "(first)o1 if [0]\nG0 X1\no1 endif\nG0 X2\nM2\n", {"4:2"}, {}},
    // A classic definition that never meets its M99 skipped the rest (its
    // M2 still ends the program).
    {"DefinitionWithoutM99",
     "G0 X1\nO100\nG0 X2\nM2\n",
     {"1:1"},
     {"2 2: o100 has no M99: the lines after it were skipped"}},

    {"BreakOutsideItsLoop",
     "o1 while [0]\no1 endwhile\no1 break\nM2\n",
     {},
     {"2 3: o1 break is outside a loop of that name"}},
    {"ReturnOutsideASubroutine", "o1 return\nM2\n", {}, {"2 1: o1 return is outside a subroutine"}},
    {"UnknownSubroutine", "o<nothere> call\nG0 X1\nM2\n", {"2:1"}, {"2 1: Can not find subroutinue: <nothere>"}},
    {"ConditionIsRequired", "o1 if\nG0 X1\no1 endif\nM2\n", {"2:1"}, {"2 1: o1 if needs a value in brackets"}},
    {"WordsAfterTheKeyword", "o1 if [1] G0 X5\no1 endif\nM2\n", {}, {"2 1: Unexpected words after o1 if"}},
    {"TooManyArguments",
     "o1 sub\no1 endsub\no1 call [1][2][3][4][5][6][7][8][9][10][11][12][13][14][15][16][17][18][19][20][21]"
     "[22][23][24][25][26][27][28][29][30][31]\nM2\n",
     {},
     {"2 3: Too many values after o1 call"}},
    // Lines of a loop run again as they ran the first time: a warning of
    // their reading is given on every pass, nested loops and a long line
    // inside them keep their own text.
    {"LoopLinesWarnOnEveryPass",
     "#1=0\no1 while [#1 lt 2]\nG0 X#1 (note\n#1=[#1+1]\no1 endwhile\nM2\n",
     {"3:0", "3:1"},
     {"1 3: Unclosed comment", "1 3: Unclosed comment"}},
    {"NestedLoopsKeepTheirLines",
     "#1=0\no1 while [#1 lt 2]\n#2=0\no2 while [#2 lt 2]\nG0 X[#1*10+#2]\n#2=[#2+1]\no2 endwhile\n"
     "G0 X[100+#1] (after the inner loop)\n#1=[#1+1]\no1 endwhile\nM2\n",
     {"5:0", "5:1", "8:100", "5:10", "5:11", "8:101"},
     {}},
    // A probing move never touches anything in a simulation: #5070 says no
    // contact, and the loop that probes until contact ends at once.
    {"ProbeUntilContactEnds",
     "#5070=1\no1 while [#5070 ne 0]\nG38.2 Z-10 F100\no1 endwhile\nG0 X[7+#5070]\nM2\n",
     {"3:0", "5:7"},
     {}},
    {"EveryProbingMoveSaysNoContact",
     "#5070=1\nG38.3 X1 F100\nG0 X#5070\n#5070=1\nG38.4 X2\nG0 X#5070\n#5070=1\nG38.5 X3\nG0 X#5070\nM2\n",
     {"2:1", "3:0", "5:2", "6:0", "8:3", "9:0"},
     {}},
    {"CommentsAfterTheCondition", "o1 if [1] (always)\nG0 X1\no1 endif ; done\nM2\n", {"2:1"}, {}},
};

INSTANTIATE_TEST_SUITE_P(Flow, FlowPrograms, ::testing::ValuesIn(kFlowCases),
                         [](const ::testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

TEST(FlowBounds, LoopIterationLimitStopsTheRunOnTheLoopLine)
{
    InterpreterOptions options;
    options.loop_limit = 5;
    const RunResult r = run_program("G0 X1\no7 while [1]\nG91 G0 X1\no7 endwhile\nG0 X100\nM2\n", nullptr, -1, options);
    // Five passes back plus the first: six moves, and nothing after.
    EXPECT_EQ(r.motions().size(), 7u);
    // The program has its M2: a stop is no missing end.
    EXPECT_EQ(r.all_messages(),
              std::vector<std::string>{"2 2: More than 5 loop iterations at o7. Executing is stopped!"});
    EXPECT_NE(r.result_code, RESULT_END_M2);
}

// A NUL byte is a character of its line, not its end: the line is refused
// whole, in the program as in a subroutine file's lines.
TEST(FlowReading, NulByteIsAnInvalidCharacterOfItsLine)
{
    using namespace std::string_literals;
    const RunResult r = run_program("G0 X1\0 Y2 G2\nG0 X3 (a\0b)\nM2\n"s);
    EXPECT_EQ(x_moves(r), std::vector<std::string>{"2:3"});
    EXPECT_EQ(r.all_messages(), std::vector<std::string>{"2 1: Wrong letter: \xE2\x90\x80"});
}

// Every bound that stops the run says so once and is no missing program
// end; lines count wherever they run.
TEST(FlowBounds, LineLimitStopsAnyRunOnce)
{
    InterpreterOptions options;
    options.line_limit = 50;
    const char* programs[] = {
        "o1 while [1]\n(a)\n(b)\n(c)\no1 endwhile\nM2\n",
        "o1 sub\n(body)\no1 endsub\no2 while [1]\no1 call\no2 endwhile\nM2\n",
        "O1\n(body)\nM99\nM98 P1 L100\nM98 P1 L100\nM2\n",
    };
    for (const char* program : programs) {
        const RunResult r = run_program(program, nullptr, -1, options);
        ASSERT_EQ(r.messages.size(), 1u) << program;
        EXPECT_EQ(r.messages[0].level, LOG_ERROR);
        EXPECT_EQ(r.messages[0].text, "More than 50 lines executed. Executing is stopped!") << program;
        EXPECT_NE(r.result_code, RESULT_END_M2);
    }
    // Within the limit nothing is said.
    options.line_limit = 6;
    EXPECT_TRUE(run_program("G0 X1\n(a)\n(b)\n(c)\n(d)\nM2\n", nullptr, -1, options).all_messages().empty());
}

TEST(FlowBounds, LimitCountsEveryLoopOfTheRun)
{
    InterpreterOptions options;
    options.loop_limit = 4;
    const RunResult r =
        run_program("o1 repeat [3]\no1 endrepeat\no2 repeat [4]\no2 endrepeat\nM2\n", nullptr, -1, options);
    EXPECT_EQ(r.errors_text(), std::vector<std::string>{"3: More than 4 loop iterations at o2. Executing is stopped!"});
}

TEST(FlowBounds, EndlessLoopStopsWhenCancelled)
{
    const RunResult r = run_program("o1 while [1]\nG0 X1\no1 endwhile\nM2\n", nullptr, 1000);
    EXPECT_EQ(r.result_code, RESULT_CANCELLED);
}

TEST(FlowBounds, RecursionStopsAtTheDepthBound)
{
    const RunResult r = run_program("o1 sub\no1 call\no1 endsub\no1 call\nG0 X1\nM2\n");
    const std::string limit = std::to_string(GCodeInterpreter::MAX_CALL_DEPTH);
    EXPECT_EQ(r.errors_text(), std::vector<std::string>{"2: Subroutine calls nested deeper than " + limit + " levels"});
    EXPECT_EQ(x_moves(r), std::vector<std::string>{"5:1"});
}

// The same file read both ways: the classic reading skips from the first
// keyword line to the end and refuses the named parameter.
TEST(FlowModes, ClassicReadingGivesTheKeywordsNoEffect)
{
    const char* program = "G0 X1\n#<d>=2\no1 if [0]\nG0 X5\no1 endif\nG0 X3\nM2\n";
    const RunResult flow = run_program(program);
    EXPECT_EQ(x_moves(flow), (std::vector<std::string>{"1:1", "6:3"}));
    EXPECT_EQ(flow.errors, 0);
    const RunResult classic = run_classic(program);
    EXPECT_EQ(x_moves(classic), (std::vector<std::string>{"1:1", "4:5", "6:3"}));
    EXPECT_EQ(classic.errors_text(),
              (std::vector<std::string>{"2: Named parameter does not support yet", "3: Wrong letter: ["}));
}

// A folder of its own with the program and subroutine files.
class SubroutineFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        char templ[] = "/tmp/brelvo_subs_XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir_ = templ;
    }
    void TearDown() override
    {
        for (const std::string& f : files_)
            unlink(f.c_str());
        rmdir(extra_.c_str());
        rmdir(dir_.c_str());
    }
    std::string write(const std::string& folder, const std::string& name, const std::string& text)
    {
        const std::string path = folder + "/" + name;
        std::ofstream(path) << text;
        files_.push_back(path);
        return path;
    }
    RunResult run(const std::string& main_text, const InterpreterOptions& options = InterpreterOptions())
    {
        const std::string path = write(dir_, "main.ngc", main_text);
        EnvironmentSimple env;
        RecordingLogger logger;
        RecordingExecutor executor(&logger);
        GCodeInterpreter interp(&env, &executor, &logger);
        interp.set_options(options);
        RunResult r;
        EXPECT_TRUE(interp.open_file(path.c_str()));
        interp.execute_file();
        r.calls = executor.calls;
        r.messages = logger.messages;
        r.errors = logger.errors;
        r.result_code = interp.result_code();
        return r;
    }
    std::string dir_, extra_;
    std::vector<std::string> files_;
};

TEST_F(SubroutineFolder, CallRunsTheFileBesideTheProgram)
{
    write(dir_, "shift.ngc", "(moves by its argument)\no<shift> sub\nG91 G0 X#1\nG90\no<shift> endsub [#1*10]\nM2\n");
    const RunResult r = run("o<shift> call [2]\no<SHIFT> call [3]\nG0 X#<_value>\nM2\n");
    // Moves of the file are shown at the calling line.
    EXPECT_EQ(x_moves(r), (std::vector<std::string>{"1:2", "2:5", "3:30"}));
    EXPECT_EQ(r.all_messages(), std::vector<std::string>{});
    EXPECT_EQ(r.result_code, RESULT_END_M2);
}

// A loop of a subroutine file and one of the program at the same places in
// their texts keep their lines apart.
TEST_F(SubroutineFolder, LoopsOfTwoFilesKeepTheirOwnLines)
{
    write(dir_, "inner.ngc",
          "o<inner> sub\n#3=0\no9 while [#3 lt 2]\nG0 X[50+#3]\n#3=[#3+1]\no9 endwhile\no<inner> endsub\n");
    const RunResult r = run("o<inner> call\n#1=0\no9 while [#1 lt 2]\nG0 X#1\n#1=[#1+1]\no9 endwhile\n"
                            "o<inner> call\nM2\n");
    EXPECT_EQ(x_moves(r), (std::vector<std::string>{"1:50", "1:51", "4:0", "4:1", "7:50", "7:51"}));
    EXPECT_EQ(r.all_messages(), std::vector<std::string>{});
}

TEST_F(SubroutineFolder, MessagesNameTheFileAndItsLine)
{
    write(dir_, "bad.ngc", "o<bad> sub\nG0 X1 X2\no<inner> call\no<bad> endsub\n");
    write(dir_, "inner.ngc", "o<inner> sub\nG1 X1\no<inner> endsub\n");
    const RunResult r = run("G0 X0\no<bad> call\nM2\n");
    EXPECT_EQ(r.errors_text(),
              (std::vector<std::string>{"2: File: bad.ngc, line 2: Multiply word X is defened",
                                        "2: File: inner.ngc, line 2: Cannot feed with zero feed rate"}));
}

TEST_F(SubroutineFolder, ConfiguredFoldersAreSearchedAfterTheProgramFolder)
{
    char templ[] = "/tmp/brelvo_lib_XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    extra_ = templ;
    write(extra_, "lib.ngc", "o<lib> sub\nG0 X#1\no<lib> endsub\n");
    const RunResult missing = run("o<lib> call [4]\nM2\n");
    EXPECT_EQ(missing.errors_text(), std::vector<std::string>{"1: Can not find subroutinue: <lib>"});
    InterpreterOptions options;
    options.subroutine_folders.push_back(extra_);
    const RunResult found = run("o<lib> call [4]\nM2\n", options);
    EXPECT_EQ(x_moves(found), std::vector<std::string>{"1:4"});
    EXPECT_EQ(found.errors, 0);
}

// A subroutine file is decoded as the program is: UTF-16 with CR line ends.
TEST_F(SubroutineFolder, SubroutineFileInAnotherEncoding)
{
    std::string bytes;
    ASSERT_TRUE(
        EncodeFileBytes("o<wide> sub\rG0 X#1 (caf\xC3\xA9)\ro<wide> endsub\r", {TextEncoding::Utf16LE, true}, bytes));
    write(dir_, "wide.ngc", bytes);
    const RunResult r = run("o<wide> call [4]\nM2\n");
    EXPECT_EQ(x_moves(r), std::vector<std::string>{"1:4"});
    EXPECT_EQ(r.all_messages(), std::vector<std::string>{});
}

TEST_F(SubroutineFolder, FileWithoutTheDefinition)
{
    write(dir_, "empty.ngc", "G0 X1\nM2\n");
    const RunResult r = run("o<empty> call\nM2\n");
    EXPECT_EQ(r.errors_text(), std::vector<std::string>{"1: File empty.ngc does not define o<empty>"});
    EXPECT_TRUE(r.calls.size() == 1u); // set_end_programm only
}

} // namespace

namespace {

// A folder held in memory that changes one file after a number of looks.
class ChangingFolder : public ISubroutineFiles {
public:
    bool probe(const std::string& path, FileStamp& stamp) override
    {
        if (path != "/mem/s.ngc")
            return false;
        if (++probes == change_at)
            text = "o<s> sub\nG0 X2\no<s> endsub\n";
        stamp.size = static_cast<int64_t>(text.size());
        stamp.modified_ns = probes >= change_at ? 2 : 1;
        return true;
    }
    bool read(const std::string&, std::string& bytes) override
    {
        ++reads;
        bytes = text;
        return true;
    }
    std::chrono::nanoseconds look_again_after() const override { return look_again; }
    std::string text = "o<s> sub\nG0 X1\no<s> endsub\n";
    int probes = 0, reads = 0, change_at = 1 << 30;
    std::chrono::nanoseconds look_again{0}; // every call looks
};

RunResult run_with_folder(ChangingFolder& folder, const std::string& program)
{
    EnvironmentSimple env;
    RecordingLogger logger;
    RecordingExecutor executor(&logger);
    GCodeInterpreter interp(&env, &executor, &logger);
    interp.set_subroutine_files(&folder);
    interp.open_bytes("/mem/main.ngc", program);
    interp.execute_file();
    RunResult r;
    r.calls = executor.calls;
    r.messages = logger.messages;
    return r;
}

} // namespace

// A subroutine file is read and decoded once per run, however often it is
// called, and again when its stamp changes; looks at the file are spaced.
TEST(SubroutineFileCache, EachFileIsReadOncePerRunWhileItStaysTheSame)
{
    ChangingFolder folder;
    const RunResult r = run_with_folder(folder, "o1 repeat [1000]\no<s> call\no1 endrepeat\nM2\n");
    EXPECT_EQ(folder.probes, 1000);
    EXPECT_EQ(folder.reads, 1);
    EXPECT_EQ(x_moves(r).size(), 1000u);
    EXPECT_TRUE(r.messages.empty());

    ChangingFolder seldom;
    seldom.look_again = std::chrono::hours(1);
    run_with_folder(seldom, "o1 repeat [1000]\no<s> call\no1 endrepeat\nM2\n");
    EXPECT_EQ(seldom.probes, 1);
    EXPECT_EQ(seldom.reads, 1);

    ChangingFolder changing;
    changing.change_at = 3;
    const RunResult c = run_with_folder(changing, "o1 repeat [4]\no<s> call\no1 endrepeat\nM2\n");
    EXPECT_EQ(changing.reads, 2);
    EXPECT_EQ(x_moves(c), (std::vector<std::string>{"2:1", "2:1", "2:2", "2:2"}));
}
