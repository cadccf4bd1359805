/*
 * Tests how a GCMC compile request becomes a command to run. The argument vector and working
 * folder are built from a request, and the shell rendering of the arguments is checked by running
 * it through /bin/sh. The output path is derived from the source name. The compiler lookup and run
 * preparation tests use a scratch folder with prog, bin1 and bin2 subfolders, where small shell
 * scripts stand in as candidate compilers.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gcmc/compilerlookup.h"
#include "gcmc/gcmccommand.h"
#include "gcmc/gcmcrequest.h"
#include "gcmc_test_support.h"
#include "prefs/postprocessingdefinition.h"

namespace {

using Args = std::vector<std::string>;

TEST(GcmcCommand, ArgumentVector)
{
    // The output sits in the source's folder, so both are expected by bare name relative to the
    // working folder, which is that folder. Defines, prologue and epilogue are empty and give no
    // arguments.
    GcmcCommandRequest r;
    r.compiler = "/opt/gcmc/bin/gcmc";
    r.source = "/work/my parts/part.gcmc";
    r.output = "/work/my parts/part.nc";
    r.includeDir = "/usr/share/brelvo/library";
    GcmcCommand c = BuildGcmcCommand(r);
    EXPECT_EQ(c.workingDir, "/work/my parts");
    EXPECT_EQ(c.arguments, (Args{"/opt/gcmc/bin/gcmc", "-o", "part.nc", "-q", "--include=/usr/share/brelvo/library",
                                 "--precision=4", "part.gcmc"}));

    // An output in another folder is expected as its full path. The defines stay one argument,
    // with their blanks and quotes kept.
    r.output = "/elsewhere/part.ngc";
    r.defines = "width=10; name=\"a b\"";
    r.precision = 6;
    r.prologue = "/tmp/brelvo-x/prologue.nc";
    r.epilogue = "/tmp/brelvo-x/epilogue.nc";
    c = BuildGcmcCommand(r);
    EXPECT_EQ(c.arguments,
              (Args{"/opt/gcmc/bin/gcmc", "-o", "/elsewhere/part.ngc", "--define=width=10; name=\"a b\"", "-q",
                    "--include=/usr/share/brelvo/library", "--precision=6", "--prologue=/tmp/brelvo-x/prologue.nc",
                    "--epilogue=/tmp/brelvo-x/epilogue.nc", "part.gcmc"}));

    // A source whose name looks like an option is still the source.
    r.source = "/w/-Dx.gcmc";
    // With the include folder cleared there is no --include= argument, so the precision moves up
    // to index 5: compiler, -o, output, --define, -q, --precision=6.
    r.includeDir.clear();
    // The leading "./" keeps a source name beginning with '-' from being read as an option.
    EXPECT_EQ(BuildGcmcCommand(r).arguments.back(), "./-Dx.gcmc");
    EXPECT_EQ(BuildGcmcCommand(r).arguments[5], "--precision=6");
}

// The shown command line, run by a shell, gives back the same arguments.
TEST(GcmcCommand, ShellRenderingRoundTrips)
{
    // Each argument holds something a shell would split, expand or substitute if left bare:
    // blanks, a quote, $ and backticks, a tab, a backslash, non-ASCII letters, a glob star and a
    // tilde.
    const Args args = {"/opt/my gcmc/gcmc",
                       "-o",
                       "it's.nc",
                       "--define=a=1;b=\"x y\"",
                       "--include=/a/$HOME/`x`",
                       "tab\there",
                       "back\\slash",
                       "ünï",
                       "plain-file_1.gcmc",
                       "*",
                       "~"};
    const std::string line = ShellCommandLine(args);
    // Plain words and option-like words pass unquoted. An empty word becomes ''. A single quote
    // closes the quoting, is escaped, and reopens it.
    EXPECT_EQ(ShellQuoted("plain-file_1.gcmc"), "plain-file_1.gcmc");
    EXPECT_EQ(ShellQuoted("--precision=4"), "--precision=4");
    EXPECT_EQ(ShellQuoted(""), "''");
    EXPECT_EQ(ShellQuoted("it's"), "'it'\\''s'");

    // printf '%s\n' prints each argument on its own line, so the output equals the arguments
    // joined by newlines only if the shell got every argument back unchanged. The whole script is
    // quoted once more for sh -c.
    const std::string script = "printf '%s\\n' " + line;
    FILE* p = ::popen(("/bin/sh -c " + ShellQuoted(script)).c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buffer[256];
    // fgets reads at most 255 bytes at a time; the pieces are appended, so longer lines still
    // arrive whole.
    while (std::fgets(buffer, sizeof buffer, p))
        out += buffer;
    ::pclose(p);
    std::string expected;
    for (const std::string& a : args)
        expected += a + "\n";
    EXPECT_EQ(out, expected);
}

TEST(GcmcCommand, OutputPath)
{
    // Only the part after the last dot of the file name is replaced, as a.b.gcmc shows.
    EXPECT_EQ(GcmcOutputPath("/w/a.gcmc", "ngc"), "/w/a.ngc");
    EXPECT_EQ(GcmcOutputPath("/w/a.b.gcmc", "nc"), "/w/a.b.nc");
    // A dot in a folder name, or the leading dot of a hidden name, is not taken as an extension,
    // so the new one is appended.
    EXPECT_EQ(GcmcOutputPath("/w.d/noext", "nc"), "/w.d/noext.nc");
    EXPECT_EQ(GcmcOutputPath("/w/.hidden", "nc"), "/w/.hidden.nc");
}

class CompilerLookupTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The results of mkdir are not checked; a missing folder shows up later as a failed
        // lookup.
        for (const char* dir : {"prog", "bin1", "bin2"})
            ::mkdir((m_dir / dir).c_str(), 0755);
    }
    // Executable writes a one-line shell script, sets its mode and returns its full path. A mode
    // such as 0644 leaves it not executable.
    std::string Executable(const std::string& path, mode_t mode = 0755)
    {
        WriteFileText(m_dir / path, "#!/bin/sh\n");
        ::chmod((m_dir / path).c_str(), mode);
        return m_dir / path;
    }
    ScratchDir m_dir;
};

TEST_F(CompilerLookupTest, SettingThenBesideTheProgramThenPath)
{
    // The PATH value puts a relative entry between two absolute folders.
    const std::string path = m_dir / "bin1" + ":relative:" + m_dir / "bin2";
    // With no compiler anywhere, the lookup fails but still reports the beside-the-program
    // candidate as its path.
    CompilerLookup r = FindGcmcCompiler("", m_dir / "prog", path);
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.path, m_dir / "prog/gcmc");

    Executable("bin2/gcmc");
    r = FindGcmcCompiler("", m_dir / "prog", path);
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.path, m_dir / "bin2/gcmc");

    // Lookup order: the setting first, then the program's folder, then PATH in order. A file
    // without the execute bit is passed over, even in an earlier PATH folder.
    Executable("bin1/gcmc", 0644); // not executable: skipped
    EXPECT_EQ(FindGcmcCompiler("", m_dir / "prog", path).path, m_dir / "bin2/gcmc");

    Executable("prog/gcmc");
    EXPECT_EQ(FindGcmcCompiler("", m_dir / "prog", path).path, m_dir / "prog/gcmc");

    const std::string chosen = Executable("bin1/my-gcmc");
    r = FindGcmcCompiler(chosen, m_dir / "prog", path);
    EXPECT_TRUE(r.found);
    EXPECT_TRUE(r.fromSetting);
    EXPECT_EQ(r.path, chosen);

    // A setting naming nothing usable is not replaced by another compiler.
    r = FindGcmcCompiler(m_dir / "bin1/missing", m_dir / "prog", path);
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.path, m_dir / "bin1/missing");
    EXPECT_FALSE(FindGcmcCompiler(m_dir.Path(), "", "").found); // a folder
}

TEST_F(CompilerLookupTest, PreparationReportsWhatIsMissing)
{
    // The definition is left default-built: not loaded, with no prologue file.
    const PostprocessingDefinition def;
    GcmcEnvironment env;
    env.programDir = m_dir / "prog";
    // The source is missing and so is the compiler, yet only the missing source is reported.
    GcmcPreparation p = PrepareGcmcRun(m_dir / "a.gcmc", m_dir / "a.nc", "", true, env, def, "Set the compiler.");
    EXPECT_FALSE(p.ok);
    ASSERT_EQ(p.problems.size(), 1u);
    EXPECT_EQ(p.problems[0].text, "File " + m_dir / "a.gcmc" + " not found.");

    WriteFileText(m_dir / "a.gcmc", "");
    // Once the source exists, the missing compiler gives a level-2 problem naming the candidate
    // path, followed by the caller's hint text as its own problem.
    p = PrepareGcmcRun(m_dir / "a.gcmc", m_dir / "a.nc", "", true, env, def, "Set the compiler.");
    EXPECT_FALSE(p.ok);
    EXPECT_TRUE(p.compilerMissing);
    ASSERT_EQ(p.problems.size(), 2u);
    EXPECT_EQ(p.problems[0].text, "File " + m_dir / "prog/gcmc" + " not found.");
    EXPECT_EQ(p.problems[0].level, 2);
    EXPECT_EQ(p.problems[1].text, "Set the compiler.");

    Executable("prog/gcmc");
    PostprocessingDefinition loaded;
    loaded.precision = 3;
    loaded.prologueFile = "/p/prologue.nc";
    // The loaded definition supplies precision and prologue, and the defines text passes through
    // unchanged.
    p = PrepareGcmcRun(m_dir / "a.gcmc", m_dir / "a.nc", "x=1", true, env, loaded, "");
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.request.compiler, m_dir / "prog/gcmc");
    EXPECT_EQ(p.request.precision, 3);
    EXPECT_EQ(p.request.prologue, "/p/prologue.nc");
    EXPECT_EQ(p.request.defines, "x=1");
    // With the fourth argument false, the definition's prologue is left out of the request.
    p = PrepareGcmcRun(m_dir / "a.gcmc", m_dir / "a.nc", "", false, env, loaded, "");
    EXPECT_TRUE(p.request.prologue.empty());
}

} // namespace
