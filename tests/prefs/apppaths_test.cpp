// Choosing the data folders and building paths from them.
#include <gtest/gtest.h>
#include <wx/filename.h>

#include "prefs/apppaths.h"
#include "prefs_fixture.h"

namespace {

class AppPathsTest : public testing::Test {
protected:
    AppPathsTest()
    {
        for (const char* dir : {"work", "bin", "share"})
            wxFileName::Mkdir(root / dir);
    }
    void AddPreferences(const char* dir) { wxFileName::Mkdir(root / dir + "/preferences"); }
    AppPaths Make() const { return AppPaths(root / "work", root / "bin", root / "share"); }

    TempDir root;
};

} // namespace

TEST_F(AppPathsTest, BaseDirectoryIsTheFirstThatHoldsPreferences)
{
    const struct {
        std::vector<const char*> withPreferences;
        const char* base;
    } cases[] = {
        {{"work", "bin", "share"}, "work"},
        {{"bin", "share"}, "bin"},
        {{"share"}, "share"},
        {{}, "bin"}, // nothing found: beside the executable
    };
    for (const auto& c : cases) {
        TempDir dir;
        for (const char* sub : {"work", "bin", "share"})
            wxFileName::Mkdir(dir / sub);
        for (const char* sub : c.withPreferences)
            wxFileName::Mkdir(dir / sub + "/preferences");
        const AppPaths paths(dir / "work", dir / "bin", dir / "share");
        EXPECT_EQ(paths.GetBaseDir(), dir / c.base) << c.base;
    }
    // A plain file named "preferences" counts as well.
    WriteFile(root / "work/preferences", "");
    EXPECT_EQ(Make().GetBaseDir(), root / "work");
}

TEST_F(AppPathsTest, PathsBelowTheBaseDirectory)
{
    AddPreferences("work");
    AppPaths paths = Make();
    const wxString base = root / "work";
    EXPECT_EQ(paths.GetPreferencesPath(), base + "/preferences");
    EXPECT_EQ(paths.GetPreferencesPath("Default Preferences.json"),
              base + "/preferences/Default Preferences.json");
    EXPECT_EQ(paths.GetProgramDirPath("gcmc_vc.exe"), root / "bin/gcmc_vc.exe");
    EXPECT_EQ(paths.GetProgramDirPath(), root / "bin");

    // No language: no language folder anywhere.
    EXPECT_EQ(paths.GetResourcePath("code_defs.ini"), base + "/resources/code_defs.ini");
    EXPECT_EQ(paths.GetMacrosPath("m.xml", true), base + "/macroses/m.xml");

    paths.SetLanguageCode("ru");
    EXPECT_EQ(paths.GetLanguageCode(), "ru");
    EXPECT_EQ(paths.GetResourcePath(), base + "/resources/ru");
    // A localised file that does not exist falls back to the common one...
    EXPECT_EQ(paths.GetResourcePath("code_defs.ini"), base + "/resources/code_defs.ini");
    // ...and is taken when it does.
    WriteFile(base + "/resources/ru/code_defs.ini", "");
    EXPECT_EQ(paths.GetResourcePath("code_defs.ini"), base + "/resources/ru/code_defs.ini");
    // Macros have a language folder only when asked, and no fallback.
    EXPECT_EQ(paths.GetMacrosPath("m.xml"), base + "/macroses/m.xml");
    EXPECT_EQ(paths.GetMacrosPath("m.xml", true), base + "/macroses/ru/m.xml");
    EXPECT_EQ(paths.GetMacrosPath(wxString(), true), base + "/macroses/ru");
}

TEST_F(AppPathsTest, UserConfigurationDirectoryFollowsXdg)
{
    ScopedEnv home("HOME", root / "home");
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", root / "xdg");
        EXPECT_EQ(AppPaths::GetUserConfigDir(), root / "xdg/Brelvo");
    }
    {
        ScopedEnv xdg("XDG_CONFIG_HOME");
        EXPECT_EQ(AppPaths::GetUserConfigDir(), root / "home/.config/Brelvo");
    }
    for (const char* ignored : {"", "relative/dir"}) {
        ScopedEnv xdg("XDG_CONFIG_HOME", ignored);
        EXPECT_EQ(AppPaths::GetUserConfigDir(), root / "home/.config/Brelvo") << ignored;
    }
}

TEST(AppPathsProcess, ExecutableDirectoryIsFound)
{
    const AppPaths paths;
    EXPECT_TRUE(wxFileName::FileExists(paths.GetProgramDirPath("brelvo_prefs_tests")))
        << paths.GetProgramDirPath().utf8_str();
}
