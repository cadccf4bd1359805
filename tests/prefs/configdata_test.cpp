// The persistent settings, through a real file in a temporary home directory.
#include <memory>

#include <gtest/gtest.h>
#include <wx/filename.h>

#include "prefs/configdata.h"
#include "prefs/configkeys.h"
#include "prefs/configpathguard.h"
#include "prefs_fixture.h"

using namespace ConfigKeys;

namespace {

// The constructor's initializer list uses root.Path() for home, so root must stay declared before
// home. Members are built in declaration order, so the temporary directory exists before HOME
// points at it.
class ConfigDataTest : public testing::Test {
protected:
    ConfigDataTest() : home("HOME", root.Path()), xdg("XDG_CONFIG_HOME") {}

    // The settings file is expected under HOME/.config when XDG_CONFIG_HOME is not set to a folder
    // by the test itself.
    wxString FilePath() const { return root / ".config/Brelvo/Brelvo.conf"; }

    TempDir root;
    ScopedEnv home;
    ScopedEnv xdg;
};

// Names count from 1: Numbered("/r", 3) gives "/r1.ngc", "/r2.ngc" and "/r3.ngc".
std::vector<wxString> Numbered(const char* prefix, int count)
{
    std::vector<wxString> v;
    for (int i = 1; i <= count; ++i)
        v.push_back(wxString::Format("%s%d.ngc", prefix, i));
    return v;
}

} // namespace

TEST_F(ConfigDataTest, FreshInstallation)
{
    ConfigData config;
    EXPECT_EQ(ConfigData::LocalFilePath(), FilePath());
    EXPECT_EQ(config.GetThemeId(), "BLACK");
    EXPECT_TRUE(config.GetRecentFiles().empty());
    EXPECT_EQ(config.Get3DStyle(), 1);
    EXPECT_EQ(config.GetFindSettings().flags, FindSettings::DOWN); // a fresh start searches down
    EXPECT_TRUE(config.GetFindSettings().findText.empty());
    EXPECT_FALSE(config.HasLanguage());
    EXPECT_EQ(config.ReadLanguage(kLanguageUnknown), kLanguageUnknown);
    // An empty path means the object starts in the top group, with no guard active.
    EXPECT_EQ(config.GetPath(), "");
}

// The inner block destroys the first object before a second one reads the same file. Everything
// checked after the block must therefore be on disk by the time the first object is destroyed.
TEST_F(ConfigDataTest, EveryKeySurvivesARestart)
{
    {
        ConfigData config;
        config.StoreThemeId("WHITE");
        config.StoreLanguage(159);
        // Theme and language are on disk at once.
        const std::string early = ReadFile(FilePath());
        EXPECT_NE(early.find("Theme=WHITE"), std::string::npos) << early;
        EXPECT_NE(early.find("Language=159"), std::string::npos) << early;

        // The second object below expects these two flags to read back as the number 5.
        config.GetFindSettings() = {FindSettings::DOWN | FindSettings::MATCH_CASE, "G0 X", "G1 X"};
        config.GetRecentFiles() = {"/jobs/a.ngc", wxString::FromUTF8("/jobs/деталь.gcmc")};
        config.Set3DStyle(3);

        // The guard moves the path into the math group until it goes out of scope. The nested
        // guard below must hand the path back to this group, not to the top.
        ConfigPathGuard group(config, kMathGroup);
        config.Write(kMinValue, -12.5);
        config.Write(kMaxValue, 1e6);
        config.Write(kInSelected, true);
        config.Write(kToNewFile, false);
        config.Write(kOperation, 3L);
        config.Write(kOperand, 0.125);
        config.Write(kAngle, 22.5);
        config.Write(kPlane, 2L);
        config.Write(kRotateX, 1.5);
        config.Write(kRotateY, -2.25);
        config.Write(kRotateZ, 0.0);
        // Keys count from the index given. For the math params "3" and "17" are stored under
        // numbers 1 and 2. The folders below start at 0, so their keys run from Path0 to Path11.
        config.RewriteList(kMathParamsGroup, kMathParamTemplate, 1, {"3", "17"});
        config.RewriteEntries(kExpressionsGroup, {{"23", "x+1"}, {"24", "y*2"}});
        config.RewriteList(kDirPathsGroup, kDirPathTemplate, 0, Numbered("/folder", 12));
        EXPECT_EQ(config.GetPath(), kMathGroup);
        {
            ConfigPathGuard pane(config, kDirPaneGroup);
            config.Write(kDirVisible, false);
        }
    }
    // The file must exist once the first object is destroyed.
    ASSERT_TRUE(wxFileName::FileExists(FilePath()));

    ConfigData config;
    EXPECT_EQ(config.GetThemeId(), "WHITE");
    EXPECT_EQ(config.ReadLanguage(kLanguageUnknown), 159);
    EXPECT_EQ(config.GetFindSettings().flags, 5);
    EXPECT_EQ(config.GetFindSettings().findText, "G0 X");
    EXPECT_EQ(config.GetFindSettings().replaceText, "G1 X");
    const std::vector<wxString> recent = {"/jobs/a.ngc", wxString::FromUTF8("/jobs/деталь.gcmc")};
    EXPECT_EQ(config.GetRecentFiles(), recent);
    EXPECT_EQ(config.GetRecentFilesCount(), 2u);
    EXPECT_EQ(config.Get3DStyle(), 3);

    ConfigPathGuard group(config, kMathGroup);
    EXPECT_EQ(config.ReadDouble(kMinValue, 0), -12.5);
    EXPECT_EQ(config.ReadDouble(kMaxValue, 0), 1e6);
    EXPECT_TRUE(config.ReadBool(kInSelected, false));
    EXPECT_FALSE(config.ReadBool(kToNewFile, true));
    EXPECT_EQ(config.ReadLong(kOperation, 0), 3);
    EXPECT_EQ(config.ReadDouble(kOperand, 0), 0.125);
    EXPECT_EQ(config.ReadDouble(kAngle, 0), 22.5);
    EXPECT_EQ(config.ReadLong(kPlane, 1), 2);
    EXPECT_EQ(config.ReadDouble(kRotateX, 0), 1.5);
    EXPECT_EQ(config.ReadDouble(kRotateY, 0), -2.25);
    EXPECT_EQ(config.ReadDouble(kRotateZ, 9), 0.0);
    const std::vector<wxString> params = {"3", "17"};
    EXPECT_EQ(config.ReadList(kMathParamsGroup), params);
    const std::vector<std::pair<wxString, wxString>> expressions = {{"23", "x+1"}, {"24", "y*2"}};
    EXPECT_EQ(config.ReadEntries(kExpressionsGroup), expressions);
    // More than ten folders come back in their order, not sorted as text.
    const std::vector<std::pair<wxString, wxString>> folders = config.ReadEntries(kDirPathsGroup);
    ASSERT_EQ(folders.size(), 12u);
    // With keys counted from 0, the third entry is Path2 holding "/folder3.ngc". Sorting as text
    // would put Path10 and Path11 before Path2.
    EXPECT_EQ(folders[2], std::make_pair(wxString("Path2"), wxString("/folder3.ngc")));
    EXPECT_EQ(config.ReadList(kDirPathsGroup), Numbered("/folder", 12));
    // Reading inside the nested guard, like writing, leaves the path back in the math group.
    EXPECT_EQ(config.GetPath(), kMathGroup);
    {
        ConfigPathGuard pane(config, kDirPaneGroup);
        EXPECT_FALSE(config.ReadBool(kDirVisible, true));
    }
    // Numbers are written in the C locale.
    EXPECT_NE(ReadFile(FilePath()).find("MinValue=-12.5"), std::string::npos);
}

// Twelve names go in, but only nine keys are written, File1 to File9. Rereading therefore gives
// "/r1.ngc" to "/r9.ngc".
TEST_F(ConfigDataTest, OnlyTheFirstNineRecentFilesAreStored)
{
    {
        ConfigData config;
        config.GetRecentFiles() = Numbered("/r", 12);
    }
    {
        ConfigData config;
        const std::vector<std::pair<wxString, wxString>> stored = config.ReadEntries(kRecentFilesGroup);
        ASSERT_EQ(stored.size(), 9u);
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(stored[i].first, wxString::Format("File%d", i + 1));
            EXPECT_EQ(stored[i].second, wxString::Format("/r%d.ngc", i + 1));
        }
        EXPECT_EQ(config.GetRecentFiles(), Numbered("/r", 9));
        // A shorter history must not bring back old entries.
        config.GetRecentFiles().resize(2);
    }
    ConfigData config;
    EXPECT_EQ(config.GetRecentFiles(), Numbered("/r", 2));
}

// Keys named File plus a number come first, in number order. The hand-written key Mine follows
// after them. Groups other than Files in the same file are still read.
TEST_F(ConfigDataTest, HandEditedRecentFileKeyIsARecentFileToo)
{
    WriteFile(FilePath(), "[QUORVEL]\nTheme=WHITE\n[QUORVEL/Files]\nFile1=/a.ngc\nMine=/b.gcmc\nFile2=/c.nc\n"
                          "[QUORVEL/Find]\nFind=G0\n");
    ConfigData config;
    const std::vector<wxString> expected = {"/a.ngc", "/c.nc", "/b.gcmc"};
    EXPECT_EQ(config.GetRecentFiles(), expected);
    EXPECT_EQ(config.GetThemeId(), "WHITE");
    EXPECT_EQ(config.GetFindSettings().findText, "G0");
    EXPECT_EQ(config.GetFindSettings().flags, FindSettings::DOWN); // "Flag" missing: down
}

// This guard replaces the fixture's XDG_CONFIG_HOME for this test only. The file then lands in the
// folder it names, with no file under HOME.
TEST_F(ConfigDataTest, FileGoesToXdgConfigHome)
{
    ScopedEnv xdgHere("XDG_CONFIG_HOME", root / "xdg");
    {
        ConfigData config;
        config.Set3DStyle(2);
    }
    EXPECT_TRUE(wxFileName::FileExists(root / "xdg/Brelvo/Brelvo.conf"));
    EXPECT_FALSE(wxFileName::FileExists(FilePath()));
}
