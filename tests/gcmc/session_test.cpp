#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "gcmc/gcmcsession.h"
#include "gcmc_test_support.h"
#include "prefs/postprocessingdefinition.h"

namespace {

using namespace std::chrono;

struct Line {
    int level;
    std::string text;
    int line;
};

class RecordingHost : public IGcmcSessionHost {
public:
    std::vector<Line> lines;
    int busy = 0;
    int clears = 0;
    int questions = 0;
    bool answer = false;
    std::vector<std::pair<int, std::string>> used;
    std::function<void()> duringQuestion;

    void ClearOutput() override
    {
        ++clears;
        lines.clear();
    }
    void AppendOutput(int level, const std::string& text, int line) override { lines.push_back({level, text, line}); }
    void StartBusy() override { ++busy; }
    void StopBusy() override { --busy; }
    bool AskKillCompiler() override
    {
        ++questions;
        if (duringQuestion)
            duringQuestion();
        return answer;
    }
    void UseOutput(GcmcRunMode mode, const std::string& output) override { used.emplace_back(mode, output); }
    void RunFailed(GcmcRunMode mode) override { failed.push_back(mode); }
    std::vector<int> failed;
    std::string Translate(const char* english) override { return english; }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const Line& l : lines)
            texts.push_back(l.text);
        return texts;
    }
};

class GcmcSessionTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_env.compilerSetting = FakeCompiler();
        m_env.includeDir = "/usr/share/brelvo/library";
    }
    std::string Source(const std::string& directives)
    {
        WriteFileText(m_dir / "part.gcmc", directives);
        return m_dir / "part.gcmc";
    }
    void Execute(int mode, const std::string& source)
    {
        m_session.Execute(source, m_dir / "part.nc", "", static_cast<GcmcRunMode>(mode), true, m_env, m_def, "hint");
    }
    // Ticks (each 100 ms of the given clock) until the process is gone.
    void RunToEnd()
    {
        for (int i = 0; i < 3000 && m_session.HasProcess(); ++i) {
            m_now += milliseconds(100);
            m_session.Tick();
            usleep(2000);
        }
        ASSERT_FALSE(m_session.HasProcess());
    }

    ScratchDir m_dir;
    GcmcEnvironment m_env;
    PostprocessingDefinition m_def;
    RecordingHost m_host;
    steady_clock::time_point m_now{};
    GcmcSession m_session{m_host, [this] { return m_now; }};
};

// Start line, summary and use of the output of each mode.
TEST_F(GcmcSessionTest, ModesStartAndEndWithTheirLines)
{
    const struct {
        int mode;
        const char* start;
        const char* success;
        const char* failure;
    } modes[] = {
        {0, "Start checking...", "Checking completed with no error", "Checking completed with errors"},
        {1, "Start converting...", "Converting completed with no error", "Converting completed with errors"},
        {2, "Start converting...", "Converting completed with no error", "Converting completed with errors"},
        {3, "Start checking...", "Checking completed with no error", "Checking completed with errors"},
        {4, "Start converting...", "Converting completed with no error", "Converting completed with errors"},
    };
    for (const auto& m : modes) {
        for (bool fails : {false, true}) {
            m_host.used.clear();
            m_host.failed.clear();
            Execute(m.mode, Source(fails ? "//! stderr part.gcmc:2:1: error: no\n//! exit 1\n" : "//! gcode G0 X1\n"));
            ASSERT_TRUE(m_session.HasProcess());
            EXPECT_EQ(m_host.busy, 1);
            EXPECT_EQ(m_host.lines.at(0).text, m.start);
            // The output the user gets, not the temporary file written first.
            EXPECT_EQ(m_host.lines.at(1).text.rfind(FakeCompiler() + " -o part.nc ", 0), 0u) << m_host.lines.at(1).text;
            RunToEnd();
            EXPECT_EQ(m_host.busy, 0);
            EXPECT_FALSE(m_session.WatchdogRunning());
            const Line& last = m_host.lines.back();
            if (fails) {
                EXPECT_EQ(last.text, m.failure);
                EXPECT_EQ(last.level, 5);
                EXPECT_TRUE(m_host.used.empty());
                EXPECT_EQ(m_host.failed, std::vector<int>{m.mode});
                EXPECT_EQ(m_host.lines.at(2).line, 2);
            } else {
                EXPECT_EQ(last.text, m.success);
                EXPECT_EQ(last.level, 3);
                EXPECT_TRUE(m_host.failed.empty());
                ASSERT_EQ(m_host.used.size(), 1u);
                EXPECT_EQ(m_host.used[0].first, m.mode);
                EXPECT_EQ(m_host.used[0].second, m_dir / "part.nc");
                EXPECT_EQ(ReadFileText(m_dir / "part.nc"), "G0 X1\n");
            }
        }
    }
}

// A macro's values that fail in the library: its messages name the macro and
// the library file, and point at no line of the page's document.
TEST_F(GcmcSessionTest, MessagesAboutAMacroNameItAndPointAtNoLine)
{
    m_session.Execute(Source("//! stderr /usr/share/brelvo/library/cc_slot.gcmc:40:5: error: too narrow\n"
                             "//! stderr a banner\n//! exit 1\n"),
                      m_dir / "part.nc", "w=2;", kGcmcMacro, false, m_env, m_def, "hint", "Slot");
    RunToEnd();
    ASSERT_GE(m_host.lines.size(), 5u);
    EXPECT_EQ(m_host.lines[2].text, "Macro \"Slot\": File: cc_slot.gcmc, line 40:  too narrow");
    EXPECT_EQ(m_host.lines[3].text, "Macro \"Slot\": a banner");
    for (size_t i = 2; i < 4; ++i) {
        EXPECT_EQ(m_host.lines[i].level, 2);
        EXPECT_EQ(m_host.lines[i].line, -1);
    }
    EXPECT_EQ(m_host.failed, std::vector<int>{2});

    // The page's own document keeps its line numbers.
    Execute(2, Source("//! stderr part.gcmc:3:1: error: no\n//! exit 1\n"));
    RunToEnd();
    EXPECT_EQ(m_host.lines.at(2).text, "File: part.gcmc:  no");
    EXPECT_EQ(m_host.lines.at(2).line, 3);
}

TEST_F(GcmcSessionTest, KillQuestionAfterAMinuteAndAgainAfterNo)
{
    Execute(1, Source("//! hang\n"));
    ASSERT_TRUE(m_session.HasProcess());
    for (int i = 0; i < 599; ++i) {
        m_now += milliseconds(100);
        m_session.Tick();
    }
    EXPECT_EQ(m_host.questions, 0);
    m_now += milliseconds(100);
    m_session.Tick();
    EXPECT_EQ(m_host.questions, 1); // answered No
    for (int i = 0; i < 599; ++i) {
        m_now += milliseconds(100);
        m_session.Tick();
    }
    EXPECT_EQ(m_host.questions, 1);
    m_host.answer = true;
    m_now += milliseconds(100);
    m_session.Tick();
    EXPECT_EQ(m_host.questions, 2);
    RunToEnd();
    EXPECT_EQ(m_host.questions, 2);
    // Killed because the user said so: no error.
    EXPECT_EQ(m_host.Texts().back(), "Converting stopped.");
    EXPECT_EQ(m_host.lines.back().level, 3);
    EXPECT_EQ(m_host.lines.size(), 3u);
    EXPECT_TRUE(m_host.used.empty());
}

// The question's own event loop keeps the timer ticking: the compiler may
// end while the question is open, and the answer then kills nothing.
TEST_F(GcmcSessionTest, CompilerEndingWhileTheQuestionIsOpen)
{
    Execute(1, Source("//! sleep 300\n//! gcode G0\n"));
    m_host.answer = true;
    m_host.duringQuestion = [this] {
        for (int i = 0; i < 300 && m_session.HasProcess(); ++i) {
            usleep(10000);
            m_session.Tick();
        }
    };
    m_now += seconds(61);
    m_session.Tick();
    EXPECT_EQ(m_host.questions, 1);
    EXPECT_FALSE(m_session.HasProcess());
    EXPECT_EQ(m_host.Texts().back(), "Converting completed with no error");
    EXPECT_EQ(m_host.used.size(), 1u);
}

// Stop kills the compiler but leaves its slot to the end handling, so a
// second Convert right after is refused; the stopped run then ends with its
// own line and the old output untouched.
TEST_F(GcmcSessionTest, SecondRunWhileTheKilledOneHasNotEnded)
{
    WriteFileText(m_dir / "part.nc", "last good\n");
    const std::string src = Source("//! gcode new\n//! hang\n");
    Execute(1, src);
    m_session.Kill();
    EXPECT_FALSE(m_session.WatchdogRunning());
    EXPECT_TRUE(m_session.HasProcess());
    Execute(1, src);
    EXPECT_EQ(m_host.Texts(), (std::vector<std::string>{"gcmc already running"}));
    RunToEnd();
    EXPECT_EQ(m_host.Texts().back(), "Converting stopped.");
    EXPECT_EQ(ReadFileText(m_dir / "part.nc"), "last good\n");
    EXPECT_EQ(m_host.busy, 0);
}

// A flood of messages is shown up to the pane's caps, then one line says
// the rest is not shown; the run's end is still reported.
TEST_F(GcmcSessionTest, AFloodIsCappedInThePane)
{
    const struct {
        const char* flood;
        std::size_t shown; // messages before the cap line
    } cases[] = {
        {"//! flood 5000 part.gcmc:1:1: error: e\n//! exit 1\n", GcmcSession::kShownErrors},
        {"//! flood 5000 part.gcmc:1:1: warning: w\n", GcmcSession::kShownWarnings},
        {"//! flood 5000 part.gcmc:1:1: Runtime message(): m\n", GcmcSession::kShownMessages},
    };
    for (const auto& c : cases) {
        Execute(1, Source(c.flood));
        RunToEnd();
        const std::vector<std::string> texts = m_host.Texts();
        ASSERT_EQ(texts.size(), 2 + c.shown + 2) << c.flood; // start, command, ..., cap, summary
        const std::string last = " " + std::to_string(c.shown - 1);
        const std::string& shownLast = texts[2 + c.shown - 1];
        EXPECT_EQ(shownLast.substr(shownLast.size() - last.size()), last);
        EXPECT_EQ(texts[2 + c.shown], "Further output of the compiler is not shown.");
    }
}

// A tick reads a slice of a flood, not all of it, so that the window's
// thread goes back to its events.
TEST_F(GcmcSessionTest, ATickReadsASliceOfAFlood)
{
    Execute(1, Source("//! flood 200000 part.gcmc:1:1: Runtime message(): m\n"));
    // Once the flood has begun, the pipe is full again at every tick, and
    // a tick that empties it expects more.
    for (int i = 0; i < 500 && m_host.lines.size() <= 2; ++i) {
        usleep(10000);
        m_session.Tick();
    }
    usleep(100000);
    EXPECT_TRUE(m_session.Tick()); // more is waiting: tick again soon
    EXPECT_TRUE(m_session.HasProcess());
    RunToEnd();
    EXPECT_EQ(m_host.Texts().back(), "Converting completed with no error");
}

TEST_F(GcmcSessionTest, MissingSourceCompilerOrUnstartableCompiler)
{
    Execute(1, m_dir / "absent.gcmc");
    EXPECT_EQ(m_host.Texts(), (std::vector<std::string>{"File " + m_dir / "absent.gcmc" + " not found."}));
    EXPECT_EQ(m_host.lines[0].level, 2);

    const std::string src = Source("");
    m_env.compilerSetting = m_dir / "no-gcmc";
    Execute(1, src);
    EXPECT_EQ(m_host.Texts(), (std::vector<std::string>{"File " + m_dir / "no-gcmc" + " not found.", "hint"}));

    // Executable by its mode but not a program: it cannot be started.
    WriteFileText(m_dir / "no-gcmc", "not a program");
    ::chmod((m_dir / "no-gcmc").c_str(), 0755);
    Execute(1, src);
    ASSERT_EQ(m_host.lines.size(), 3u);
    EXPECT_EQ(m_host.lines[2].text.rfind("Can not start the GCMC compiler: ", 0), 0u);
    EXPECT_FALSE(m_session.HasProcess());
    EXPECT_FALSE(m_session.WatchdogRunning());
    EXPECT_EQ(m_host.busy, 0);
    EXPECT_EQ(m_host.clears, 3);
}

TEST_F(GcmcSessionTest, CrashGivesTheSignalAndTheErrorsSummary)
{
    WriteFileText(m_dir / "part.nc", "last good\n");
    Execute(3, Source("//! gcode partial\n//! crash\n"));
    RunToEnd();
    const std::vector<std::string> texts = m_host.Texts();
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[texts.size() - 2], "The GCMC compiler was ended by SIGSEGV.");
    EXPECT_EQ(texts.back(), "Checking completed with errors");
    EXPECT_EQ(ReadFileText(m_dir / "part.nc"), "last good\n");
}

// Closing the page destroys the session: the compiler and its children die
// and nothing is reported any more.
TEST_F(GcmcSessionTest, DestroyedWhileRunning)
{
    RecordingHost host;
    pid_t group = -1;
    {
        GcmcSession session(host);
        session.Execute(Source("//! child\n"), m_dir / "part.nc", "", kGcmcConvert, true, m_env, m_def, "");
        ASSERT_TRUE(session.HasProcess());
        for (int i = 0; i < 100 && host.lines.size() < 2; ++i)
            usleep(1000);
        // The compiler's group id is its own pid; find it from the process list.
        FILE* p = ::popen(("pgrep -f -o '^" + FakeCompiler() + " '").c_str(), "r");
        char buffer[32] = {0};
        if (p && std::fgets(buffer, sizeof buffer, p))
            group = std::atoi(buffer);
        if (p)
            ::pclose(p);
        usleep(100000); // let the child start its own child
    }
    const std::size_t reported = host.lines.size();
    ASSERT_GT(group, 0);
    bool gone = false;
    for (int i = 0; i < 200 && !gone; ++i) {
        gone = ::kill(-group, 0) != 0;
        usleep(10000);
    }
    EXPECT_TRUE(gone);
    EXPECT_EQ(host.lines.size(), reported);
    EXPECT_EQ(host.busy, 1); // the page is gone: nobody to stop it for
}

} // namespace
