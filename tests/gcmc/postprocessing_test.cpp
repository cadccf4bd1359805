/*
 * Tests the postprocessing definitions. ReadDefinitionToken splits values into tokens, the reader
 * turns key=value lines into a PostprocessingDefinition, and the loader writes the start and end
 * texts as prologue and epilogue files in a PrivateTempDir, reporting failures through
 * IPrefsReporter. The last test loads the definition named by the shipped preferences from the
 * source data folder.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include <wx/filename.h>

#include "gcmc/postprocessingloader.h"
#include "gcmc/postprocessingreader.h"
#include "gcmc/privatetempdir.h"
#include "gcmc_test_support.h"
#include "prefs/apppaths.h"
#include "prefs/postprocessingdefinition.h"
#include "prefs/preferences.h"
#include "prefs/prefsreporter.h"

namespace {

// Records each reported message and caption pair, so tests can count them and compare their texts.
struct Reports : IPrefsReporter {
    std::vector<std::pair<wxString, wxString>> seen;
    void ReportFileProblem(const wxString& message, const wxString& caption) override
    {
        seen.emplace_back(message, caption);
    }
};

// Parses definition text from memory, starting from a default-built definition.
PostprocessingDefinition Read(const std::string& text)
{
    PostprocessingDefinition def;
    std::istringstream in(text);
    ReadPostprocessingDefinition(in, def);
    return def;
}

TEST(PostprocessingReader, Tokens)
{
    // Per these cases, a token is the first blank-separated word. If a quote appears, the token is
    // the quoted part, closed by the next quote or by the end of the line.
    const std::pair<const char*, const char*> cases[] = {
        {"START", "START"},
        {"  START  ", "START"},
        {"\tab cd", "ab"},
        {"\"G90 G80 G21 G49\"", "G90 G80 G21 G49"},
        {"xy\"quoted part\"tail", "quoted part"},
        {"\"open quote to the end", "open quote to the end"},
        {"\"two\r\nlines\"", "two"},
        {"abc\r\n", "abc"},
        {"", ""},
        {"   ", ""},
        {"\"\"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadDefinitionToken(c.first), c.second) << c.first;
}

TEST(PostprocessingReader, KeysAndValues)
{
    // A line starting with ';' is ignored, keys are case-sensitive, and lines without '=' or with
    // unknown keys are skipped. Repeated START lines are each appended with a newline. PRECISION
    // takes the leading digits of "3mm".
    const PostprocessingDefinition def = Read("; a comment: DESCRIPTION=not this\n"
                                              "DESCRIPTION=\"My mill, metric\"\n"
                                              "FILE_EXTENSION=ngc\r\n"
                                              "PRECISION=3mm\n"
                                              "no equals sign here\n"
                                              "description=lower case is another key\n"
                                              "START=\"G90 G80 G21 G49\"\n"
                                              " START = G17\n"
                                              "UNKNOWN=1\n"
                                              "END=\"M5 M9\"\n");
    EXPECT_EQ(def.description, "My mill, metric");
    EXPECT_EQ(def.fileExtension, "ngc");
    EXPECT_EQ(def.precision, 3);
    EXPECT_EQ(def.startText, "G90 G80 G21 G49\nG17\n");
    EXPECT_EQ(def.endText, "M5 M9\n");
    // Reading alone never marks the definition loaded.
    EXPECT_FALSE(def.loaded);
}

TEST(PostprocessingReader, MissingKeysKeepTheBuiltInValues)
{
    const PostprocessingDefinition builtIn;
    // "x5" has no leading digits, so the precision keeps its built-in value. Keys not present keep
    // theirs too.
    const PostprocessingDefinition def = Read("PRECISION=x5\nEND=M2\n");
    EXPECT_EQ(def.precision, builtIn.precision);
    EXPECT_EQ(def.startText, builtIn.startText);
    EXPECT_EQ(def.endText, "M2\n");
    EXPECT_EQ(def.description, builtIn.description);
    EXPECT_EQ(def.fileExtension, builtIn.fileExtension);
}

TEST(PostprocessingReader, LongLinesAreCut)
{
    const std::string value(600, 'x');
    // The line is cut at 511 characters, "START=" included, leaving 505 x's. Its rest is dropped
    // rather than read as a new line, so the next START still arrives as G0.
    const PostprocessingDefinition def = Read("START=" + value + "\nSTART=G0\n");
    EXPECT_EQ(def.startText, wxString(std::string(511 - 6, 'x')) + "\nG0\n");
}

class PostprocessingLoaderTest : public testing::Test {
protected:
    ScratchDir m_prefs;
    PrivateTempDir m_temp;
    Reports m_reports;
    PostprocessingDefinition m_def;

    // The scratch folder serves as the folder the definition file is looked up in.
    bool Load(const wxString& name) { return LoadPostprocessing(m_prefs.Path(), name, m_def, m_temp, m_reports); }
};

TEST_F(PostprocessingLoaderTest, WritesPrologueAndEpilogueIntoThePrivateFolder)
{
    // The file has no END key, so the epilogue holds the built-in "M30". Both files are written
    // with mode 0600.
    WriteFileText(m_prefs / "mill.pp", "START=\"G21 G90\"\nSTART=G17\nPRECISION=5\n");
    ASSERT_TRUE(Load("mill.pp"));
    EXPECT_TRUE(m_def.loaded);
    EXPECT_EQ(m_def.precision, 5);
    EXPECT_EQ(m_def.prologueFile, m_temp.FilePath("prologue.nc"));
    EXPECT_EQ(m_def.epilogueFile, m_temp.FilePath("epilogue.nc"));
    EXPECT_EQ(ReadFileText(m_temp.FilePath("prologue.nc")), "G21 G90\nG17\n");
    EXPECT_EQ(ReadFileText(m_temp.FilePath("epilogue.nc")), "M30\n");
    EXPECT_EQ(ModeOf(m_temp.FilePath("prologue.nc")), 0600u);
    EXPECT_TRUE(m_reports.seen.empty());
}

TEST_F(PostprocessingLoaderTest, MissingFileIsReportedWithItsNameAndLeavesTheRecordUnloaded)
{
    // The precision is set before the load to show that a failed load leaves the record untouched.
    m_def.precision = 7;
    EXPECT_FALSE(Load("absent.pp"));
    EXPECT_FALSE(m_def.loaded);
    EXPECT_EQ(m_def.precision, 7);
    ASSERT_EQ(m_reports.seen.size(), 1u);
    EXPECT_EQ(m_reports.seen[0].first, "Can not open file absent.pp");
    EXPECT_EQ(m_reports.seen[0].second, "Error opening file");
    // Each later use tries again.
    EnsurePostprocessing(m_prefs.Path(), "absent.pp", m_def, m_temp, m_reports);
    EXPECT_EQ(m_reports.seen.size(), 2u);
}

TEST_F(PostprocessingLoaderTest, EmptyPreferenceKeepsTheBuiltInDefinitionWithoutFiles)
{
    // An empty name loads nothing: the built-in precision of 4 stays and no files are written.
    EnsurePostprocessing(m_prefs.Path(), wxString(), m_def, m_temp, m_reports);
    EXPECT_FALSE(m_def.loaded);
    EXPECT_EQ(m_def.precision, 4);
    EXPECT_TRUE(m_def.prologueFile.empty());
    EXPECT_TRUE(m_def.epilogueFile.empty());
}

TEST_F(PostprocessingLoaderTest, EmptyStartTextWritesNoPrologue)
{
    // With the start text cleared and no START key in the file, no prologue is written. The
    // epilogue still comes from the built-in end text.
    m_def.startText.clear();
    WriteFileText(m_prefs / "p.pp", "DESCRIPTION=x\n");
    ASSERT_TRUE(Load("p.pp"));
    EXPECT_TRUE(m_def.prologueFile.empty());
    EXPECT_FALSE(m_def.epilogueFile.empty());
}

TEST_F(PostprocessingLoaderTest, UnwritableFolderIsReported)
{
    // The folder is removed right after it is made, so neither file can be written. The load still
    // succeeds, with one report for each file.
    PrivateTempDir gone;
    const std::string path = gone.Path();
    ASSERT_EQ(::rmdir(path.c_str()), 0);
    WriteFileText(m_prefs / "p.pp", "START=G0\n");
    EXPECT_TRUE(LoadPostprocessing(m_prefs.Path(), "p.pp", m_def, gone, m_reports));
    EXPECT_TRUE(m_def.prologueFile.empty());
    EXPECT_TRUE(m_def.epilogueFile.empty());
    ASSERT_EQ(m_reports.seen.size(), 2u);
    EXPECT_TRUE(m_reports.seen[0].first.StartsWith("Can not open create file "));
    EXPECT_EQ(m_reports.seen[0].second, "Error opening file");
}

// A private folder that could not be made is named with the reason, not
// taken for a file at the root ("/prologue.nc").
TEST_F(PostprocessingLoaderTest, AFolderThatCouldNotBeMadeIsNamedWithTheReason)
{
    // Pointing TMPDIR at a missing folder makes PrivateTempDir creation fail with an empty path.
    // The old value is restored at once, before any assertion can end the test.
    const char* previous = getenv("TMPDIR");
    const std::string saved = previous ? previous : "";
    setenv("TMPDIR", (m_prefs / "absent").c_str(), 1);
    PrivateTempDir none;
    if (previous)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    ASSERT_TRUE(none.Path().empty());
    WriteFileText(m_prefs / "p.pp", "START=G0\n");
    EXPECT_TRUE(LoadPostprocessing(m_prefs.Path(), "p.pp", m_def, none, m_reports));
    EXPECT_TRUE(m_def.prologueFile.empty());
    ASSERT_FALSE(m_reports.seen.empty());
    // The report names the folder that was tried, together with the system's reason.
    EXPECT_EQ(m_reports.seen[0].first,
              "Can not create a temporary folder in " + m_prefs / "absent" + ": No such file or directory");
}

// The shipped preferences name the shipped plain RS274 definition.
TEST(ShippedPostprocessing, DefaultPreferenceNamesTheShippedDefinition)
{
    // XDG_CONFIG_HOME points into a scratch folder so no user configuration is read. Both data
    // paths point at the source tree's data folder.
    ScratchDir config;
    setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    AppPaths paths(BRELVO_SOURCE_DATA_DIR, BRELVO_SOURCE_DATA_DIR, wxString());
    Reports reports;
    Preferences prefs(paths, reports);
    ASSERT_TRUE(prefs.LoadPreferences());
    const wxString name = prefs.Common().postprocessing;
    ASSERT_FALSE(name.empty());
    PrivateTempDir temp;
    PostprocessingDefinition def;
    ASSERT_TRUE(LoadPostprocessing(paths.GetPreferencesPath(), name, def, temp, reports));
    EXPECT_EQ(def.precision, 4);
    EXPECT_EQ(def.fileExtension, "nc");
    EXPECT_EQ(def.startText, "G90 G80 G21 G49\n");
    EXPECT_EQ(def.endText, "M30\n");
    EXPECT_EQ(def.description, "Plain RS274 G-code");
    EXPECT_TRUE(reports.seen.empty());
    unsetenv("XDG_CONFIG_HOME");
}

} // namespace
