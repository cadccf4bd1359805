#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "gcmc/childprocess.h"
#include "gcmc/gcmcrun.h"
#include "gcmc/privatetempdir.h"
#include "gcmc_test_support.h"

namespace {

// Stands in for the translation function, returning each text unchanged, so expected messages are
// compared in English.
std::string English(const char* text)
{
    return text;
}

class GcmcRunTest : public testing::Test {
protected:
    // Writes the source with the stand-in compiler's directives.
    std::string Source(const std::string& name, const std::string& directives)
    {
        // Writes the directives as the source file and returns its full path.
        WriteFileText(m_dir / name, directives);
        return m_dir / name;
    }
    GcmcCommandRequest Request(const std::string& source, const std::string& output)
    {
        // All other request fields keep their defaults, so no include, defines, prologue or
        // epilogue arguments are passed.
        GcmcCommandRequest r;
        r.compiler = FakeCompiler();
        r.source = source;
        r.output = output;
        return r;
    }
    // Files of the scratch folder other than the given ones.
    int TemporaryFiles() const { return std::system(("ls -A '" + m_dir.Path() + "' | grep -q '^\\.'").c_str()) == 0; }

    // Wait's receiver: every message into m_messages.
    std::function<void(const GcmcMessage&)> Collect()
    {
        // Appends into the fixture's vector, which outlives every Wait call made in a test.
        return [this](const GcmcMessage& m) { m_messages.push_back(m); };
    }

    ScratchDir m_dir;
    std::vector<GcmcMessage> m_messages;
};

TEST_F(GcmcRunTest, SuccessReplacesTheOutputAndReportsEveryLine)
{
    // The fourth directive prints a line without a location, so it continues the runtime message
    // before it.
    const std::string src = Source("part.gcmc", "//! gcode G0 X1\n"
                                                "//! stderr part.gcmc:2:3: warning: careful\n"
                                                "//! stdout part.gcmc:3:1: Runtime message(): hi\n"
                                                "//! stdout second line\n");
    // An older output with mode 0640 exists, so the test can check that the replacement keeps that
    // mode.
    WriteFileText(m_dir / "part.nc", "old\n");
    ::chmod((m_dir / "part.nc").c_str(), 0640);
    GcmcRun run;
    std::string error;
    ASSERT_TRUE(run.Start(Request(src, m_dir / "part.nc"), English, &error)) << error;
    EXPECT_TRUE(run.Wait(Collect(), English));
    EXPECT_EQ(ReadFileText(m_dir / "part.nc"), "G0 X1\n");
    EXPECT_EQ(ModeOf(m_dir / "part.nc"), 0640u);
    EXPECT_FALSE(TemporaryFiles());
    // The two streams interleave as they come; each keeps its own order.
    ASSERT_EQ(m_messages.size(), 3u);
    // In this source only the stderr line is a warning (level 1), so splitting by level separates
    // the two streams.
    std::vector<GcmcMessage> out, err;
    for (const GcmcMessage& m : m_messages)
        (m.level == 1 ? err : out).push_back(m);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].level, 3);
    EXPECT_EQ(out[0].line, 3);
    EXPECT_EQ(out[1].text, "second line");
    EXPECT_EQ(out[1].level, 3);
    // The continuation line takes the level and line number of the message it continues.
    EXPECT_EQ(out[1].line, 3);
    ASSERT_EQ(err.size(), 1u);
    EXPECT_EQ(err[0].line, 2);
    EXPECT_EQ(err[0].text, "File: part.gcmc:  careful");
    // The compiler wrote a temporary file beside the output.
    const std::vector<std::string>& args = run.Command().arguments;
    EXPECT_EQ(args[1], "-o");
    // The compiler is given a hidden temporary name beside the output, starting ".part.nc.", and
    // runs in the output's folder.
    EXPECT_EQ(args[2].compare(0, 9, ".part.nc."), 0) << args[2];
    EXPECT_EQ(run.Command().workingDir, m_dir.Path());
}

// The real compiler empties its output before compiling: a failed, crashed
// or killed run must leave the last good output untouched.
TEST_F(GcmcRunTest, FailedCrashedOrKilledRunKeepsTheOldOutput)
{
    // The first case exits with status 1. The second crashes, and Wait then adds a level-2 line
    // naming the signal.
    const struct {
        const char* directives;
        const char* lastLine;
    } cases[] = {
        {"//! gcode G1 X9\n//! stderr part.gcmc:4:1: error: bad\n//! exit 1\n", nullptr},
        {"//! gcode G1 X9\n//! crash\n", "The GCMC compiler was ended by SIGSEGV."},
    };
    for (const auto& c : cases) {
        // The good output is rewritten for each case, so each case is checked against it alone.
        WriteFileText(m_dir / "part.nc", "good\n");
        const std::string src = Source("part.gcmc", c.directives);
        GcmcRun run;
        m_messages.clear();
        ASSERT_TRUE(run.Start(Request(src, m_dir / "part.nc"), English, nullptr));
        EXPECT_FALSE(run.Wait(Collect(), English));
        EXPECT_EQ(ReadFileText(m_dir / "part.nc"), "good\n");
        EXPECT_FALSE(TemporaryFiles());
        if (c.lastLine) {
            ASSERT_FALSE(m_messages.empty());
            EXPECT_EQ(m_messages.back().text, c.lastLine);
            EXPECT_EQ(m_messages.back().level, 2);
        }
    }
}

TEST_F(GcmcRunTest, StopEndsTheWholeProcessGroupAndIsNoError)
{
    // The child directive forks a grandchild; both pause forever, so only a kill of the whole
    // group ends them.
    const std::string src = Source("part.gcmc", "//! stdout started\n//! child\n");
    GcmcRun run;
    ASSERT_TRUE(run.Start(Request(src, m_dir / "part.nc"), English, nullptr));
    // Wait for the first line, so the grandchild exists.
    while (m_messages.empty())
        run.ReadPendingOutput(m_messages);
    // After Stop, Wait reports failure, and Stopped() tells it apart from a crash.
    run.Stop();
    EXPECT_FALSE(run.Wait(Collect(), English));
    EXPECT_TRUE(run.Stopped());
    // Only the compiler's own line: no "ended by SIGKILL" for a stop asked for.
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages.back().text, "started");
    // There was no earlier output, and a stopped run creates none.
    EXPECT_FALSE(PathExists(m_dir / "part.nc"));
    EXPECT_FALSE(TemporaryFiles());
}

// A compiler that writes without end, runs without end or floods its
// output is ended with its own error; the old output stays.
TEST_F(GcmcRunTest, LimitsEndTheCompilerWithAnError)
{
    // Per the expected texts, the first limit is a byte count (1u << 20 gives "1 MB") and the
    // second is seconds. Bloat 3000 writes 3000 lines of 1024 bytes, about 3 MB.
    const struct {
        const char* directives;
        GcmcLimits limits;
        const char* lastLine;
    } cases[] = {
        {"//! bloat 3000\n//! hang\n", {1u << 20, 0}, "The GCMC compiler wrote more than 1 MB and was stopped."},
        // Written before the first look and ended well: still too large.
        {"//! bloat 3000\n", {1u << 20, 0}, "The GCMC compiler wrote more than 1 MB and was stopped."},
        {"//! stdout waiting\n//! hang\n", {0, 1}, "The GCMC compiler ran longer than 1 s and was stopped."},
    };
    for (const auto& c : cases) {
        WriteFileText(m_dir / "part.nc", "good\n");
        const std::string src = Source("part.gcmc", c.directives);
        GcmcRun run;
        m_messages.clear();
        ASSERT_TRUE(run.Start(Request(src, m_dir / "part.nc"), English, nullptr, c.limits));
        EXPECT_FALSE(run.Wait(Collect(), English)) << c.directives;
        // A run ended by a limit is not counted as a stop the user asked for.
        EXPECT_FALSE(run.Stopped());
        ASSERT_FALSE(m_messages.empty());
        EXPECT_EQ(m_messages.back().text, c.lastLine);
        EXPECT_EQ(m_messages.back().level, 2);
        EXPECT_EQ(ReadFileText(m_dir / "part.nc"), "good\n");
        EXPECT_FALSE(TemporaryFiles());
    }
}

TEST_F(GcmcRunTest, TheCommandLineShowsTheRealOutputAndLinesOfOtherFilesHaveNone)
{
    // The lines are an error in the user's own file, a runtime error in another file, and raw
    // control and high bytes.
    const std::string src = Source("part.gcmc", "//! stderr part.gcmc:2:1: error: own\n"
                                                "//! stderr lib/circ.inc.gcmc:35:2: Runtime error(): theirs\n"
                                                "//! stderr \x01\xff\n");
    GcmcRun run;
    // Tells the run which file is the user's, so that only its lines keep a line number.
    run.SetUserSource(src);
    ASSERT_TRUE(run.Start(Request(src, m_dir / "part.nc"), English, nullptr));
    // The shown command names the real output, not the hidden temporary the compiler is actually
    // given.
    EXPECT_NE(run.CommandLine().find(" -o part.nc "), std::string::npos) << run.CommandLine();
    run.Wait(Collect(), English);
    ASSERT_EQ(m_messages.size(), 3u);
    EXPECT_EQ(m_messages[0].line, 2);
    EXPECT_EQ(m_messages[1].line, -1);
    // A line from another file gets line -1 and carries its line number in the text instead.
    EXPECT_EQ(m_messages[1].text, "File: circ.inc.gcmc, line 35:  theirs");
    // Bytes that are not printable text are shown as \x escapes with upper-case hex digits.
    EXPECT_EQ(m_messages[2].text, "\\x01\\xFF");
}

TEST(ChildProcess, KillReachesChildrenOfTheChild)
{
    ScratchDir dir;
    WriteFileText(dir / "s.gcmc", "//! child\n");
    ChildProcess process;
    std::string error;
    // Start takes the argument vector, the working folder and an optional place for an error
    // message.
    ASSERT_TRUE(process.Start({FakeCompiler(), "s.gcmc"}, dir.Path(), &error)) << error;
    const pid_t group = process.Pid();
    // The child leads a process group of its own, separate from the test's group.
    EXPECT_EQ(getpgid(group), group); // a group of its own
    EXPECT_NE(getpgid(0), group);
    // Wait until the grandchild is in the group.
    for (int i = 0;
         i < 200 && std::system(("test $(pgrep -g " + std::to_string(group) + " | wc -l) -ge 2").c_str()) != 0; ++i)
        usleep(10000);
    // KillGroup sends SIGKILL to the whole group, and WaitExit reports the child as ended by that
    // signal.
    process.KillGroup();
    const ChildExit exit = process.WaitExit();
    EXPECT_TRUE(exit.signalled);
    EXPECT_EQ(exit.signal, SIGKILL);
    bool groupGone = false;
    // kill with a negative pid and signal 0 only checks whether any process of the group remains.
    // It is polled for up to about 2 s.
    for (int i = 0; i < 200 && !groupGone; ++i) {
        groupGone = ::kill(-group, 0) != 0;
        if (!groupGone)
            usleep(10000);
    }
    EXPECT_TRUE(groupGone) << "a process of the group survived";
}

TEST(ChildProcess, ReadsOneLineAtATimeAndTheUnterminatedLast)
{
    ScratchDir dir;
    ChildProcess process;
    // The output has a CRLF line and an unterminated last line. stderr is read separately from
    // stdout.
    ASSERT_TRUE(process.Start({"/bin/sh", "-c", "printf 'a\\nb\\r\\nc'; printf 'e1\\n' >&2"}, dir.Path(), nullptr));
    // The child is reaped before reading, so what it wrote must stay readable after it has ended.
    process.WaitExit();
    std::string line;
    std::vector<std::string> out;
    while (process.ReadLine(ChildProcess::kStdout, line))
        out.push_back(line);
    EXPECT_EQ(out, (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_TRUE(process.ReadLine(ChildProcess::kStderr, line));
    EXPECT_EQ(line, "e1");
    // Once a stream has ended and is drained, ReadLine returns false and StreamDone is true.
    EXPECT_FALSE(process.ReadLine(ChildProcess::kStderr, line));
    EXPECT_TRUE(process.StreamDone(ChildProcess::kStdout));
}

// Whatever the child writes, a line is read in linear time and at most a
// line's length of it is held.
TEST(ChildProcess, AnOverlongLineIsCutAndItsRestDropped)
{
    ScratchDir dir;
    // A 3000000-byte line is followed by a normal one, to check that the cut keeps the following
    // line intact.
    WriteFileText(dir / "s.gcmc", "//! longline 3000000\n//! stdout next\n");
    ChildProcess process;
    ASSERT_TRUE(process.Start({FakeCompiler(), "s.gcmc"}, dir.Path(), nullptr));
    std::vector<std::string> lines;
    std::string line;
    // Reads while lines are ready and otherwise waits up to 50 ms for more, until stdout ends.
    while (!process.StreamDone(ChildProcess::kStdout)) {
        if (process.ReadLine(ChildProcess::kStdout, line))
            lines.push_back(line);
        else
            process.WaitForOutput(50);
    }
    ASSERT_EQ(lines.size(), 2u);
    // The first line is cut to kMaxLineBytes, marked with kCutMark, and the rest of it is dropped.
    EXPECT_EQ(lines[0], std::string(ChildProcess::kMaxLineBytes, 'x') + ChildProcess::kCutMark);
    EXPECT_EQ(lines[1], "next");
}

TEST(ChildProcess, WorkingFolderAndStatus)
{
    ScratchDir dir;
    ChildProcess process;
    // pwd shows the working folder, and exit 3 gives a normal, unsignalled exit with code 3.
    ASSERT_TRUE(process.Start({"/bin/sh", "-c", "pwd; exit 3"}, dir.Path(), nullptr));
    const ChildExit exit = process.WaitExit();
    EXPECT_FALSE(exit.signalled);
    EXPECT_EQ(exit.code, 3);
    std::string line;
    ASSERT_TRUE(process.ReadLine(ChildProcess::kStdout, line));
    EXPECT_EQ(line, dir.Path());
}

TEST_F(GcmcRunTest, CompilerThatCannotStartGivesOneLine)
{
    const std::string src = Source("part.gcmc", "");
    // Both a text file with the execute bit and a missing path are expected to fail to start. Each
    // gives one message with the same prefix and leaves no temporary file.
    WriteFileText(m_dir / "not-a-program", "just text");
    ::chmod((m_dir / "not-a-program").c_str(), 0755);
    GcmcCommandRequest r = Request(src, m_dir / "part.nc");
    for (const std::string& compiler : {m_dir / "not-a-program", m_dir / "absent"}) {
        r.compiler = compiler;
        GcmcRun run;
        std::string error;
        EXPECT_FALSE(run.Start(r, English, &error));
        EXPECT_EQ(error.rfind("Can not start the GCMC compiler: ", 0), 0u) << error;
        EXPECT_FALSE(run.IsRunning());
        EXPECT_FALSE(TemporaryFiles());
    }
    r.compiler = FakeCompiler();
    // With the output's folder missing, start fails at creating the output, with a different
    // message.
    r.output = m_dir / "no-such-folder/part.nc";
    GcmcRun run;
    std::string error;
    EXPECT_FALSE(run.Start(r, English, &error));
    EXPECT_EQ(error.rfind("Can not create the output file: ", 0), 0u) << error;
}

TEST_F(GcmcRunTest, DestroyingARunningRunKillsItAndRemovesTheTemporary)
{
    // The run is destroyed while its compiler hangs. The temporary exists during the run and is
    // gone after the destructor.
    const std::string src = Source("part.gcmc", "//! hang\n");
    {
        GcmcRun run;
        ASSERT_TRUE(run.Start(Request(src, m_dir / "part.nc"), English, nullptr));
        EXPECT_TRUE(TemporaryFiles());
    }
    EXPECT_FALSE(TemporaryFiles());
}

TEST(PrivateTempDir, OwnerOnlyAndRemovedWithItsFiles)
{
    std::string path;
    ScratchDir outside;
    WriteFileText(outside / "file", "keep");
    {
        // The folder is owner-only (0700), and WriteFile reports kWritten on success.
        PrivateTempDir dir;
        path = dir.Path();
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(ModeOf(path), 0700u);
        EXPECT_EQ(dir.WriteFile("prologue.nc", "G0\n"), PrivateTempDir::kWritten);
        EXPECT_EQ(ReadFileText(dir.FilePath("prologue.nc")), "G0\n");
        // A link planted under the name is replaced, never followed.
        ScratchDir other;
        WriteFileText(other / "victim", "keep");
        // A link to a file elsewhere is placed under the epilogue's name. The write replaces the
        // link, and the linked file keeps its text.
        ASSERT_EQ(::symlink((other / "victim").c_str(), dir.FilePath("epilogue.nc").c_str()), 0);
        EXPECT_EQ(dir.WriteFile("epilogue.nc", "M30\n"), PrivateTempDir::kWritten);
        EXPECT_EQ(ReadFileText(other / "victim"), "keep");
        EXPECT_EQ(ReadFileText(dir.FilePath("epilogue.nc")), "M30\n");
        // Each PrivateTempDir gets a folder of its own.
        PrivateTempDir second;
        EXPECT_NE(second.Path(), path);
        // A folder of a page's own, owner only, gone with the rest; a link
        // planted under a folder's name is not taken for it.
        const std::string page = dir.SubFolder("page1");
        ASSERT_EQ(page, dir.FilePath("page1"));
        EXPECT_EQ(ModeOf(page), 0700u);
        EXPECT_EQ(dir.SubFolder("page1"), page);
        WriteFileText(page + "/part.nc", "G0\n");
        ASSERT_EQ(::symlink((outside / "").c_str(), dir.FilePath("page2").c_str()), 0);
        EXPECT_EQ(dir.SubFolder("page2"), "");
    }
    // The whole folder is removed with its files and subfolders, without following the link into
    // the outside folder.
    EXPECT_FALSE(PathExists(path));
    EXPECT_EQ(ReadFileText(outside / "file"), "keep");
}

} // namespace
