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

// The full order: working directory, beside the executable, the installation
// the executable belongs to (<bin>/../share/brelvo), the configured prefix,
// and for a program of the build tree the source data.
TEST(AppPathsOrder, EachPlaceIsTakenOnlyWhenTheEarlierOnesHoldNoData)
{
    const char* const all[] = {"work", "prefix/bin", "prefix/share/brelvo", "configured", "src/data"};
    const struct {
        std::vector<const char*> withPreferences;
        const char* programDir;
        const char* base;
    } cases[] = {
        {{"work", "prefix/bin", "prefix/share/brelvo", "configured", "src/data"}, "prefix/bin", "work"},
        {{"prefix/bin", "prefix/share/brelvo", "configured"}, "prefix/bin", "prefix/bin"},
        {{"prefix/share/brelvo", "configured", "src/data"}, "prefix/bin", "prefix/share/brelvo"},
        {{"configured", "src/data"}, "prefix/bin", "configured"},
        // The source data only for a program inside the build tree...
        {{"src/data"}, "build/tools", "src/data"},
        {{"src/data"}, "prefix/bin", "prefix/bin"},
        // ...after the configured prefix.
        {{"configured", "src/data"}, "build/tools", "configured"},
        {{}, "build/tools", "build/tools"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        for (const char* sub : all)
            wxFileName::Mkdir(dir / sub, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFileName::Mkdir(dir / "build/tools", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        for (const char* sub : c.withPreferences)
            wxFileName::Mkdir(dir / sub + "/preferences");
        AppPaths::Places places;
        places.workingDir = dir / "work";
        places.programDir = dir / c.programDir;
        places.installedDataDir = dir / "configured";
        places.buildDir = dir / "build";
        places.sourceDataDir = dir / "src/data";
        const AppPaths paths(places);
        EXPECT_EQ(paths.GetBaseDir(), dir / c.base) << c.programDir << " -> " << c.base;
    }
}

// A directory whose name only begins with the build directory's name is not
// inside the build tree.
TEST(AppPathsOrder, BuildTreeIsMatchedByWholeFolderNames)
{
    TempDir dir;
    wxFileName::Mkdir(dir / "build-other", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(dir / "work", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(dir / "data/preferences", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    AppPaths::Places places;
    places.workingDir = dir / "work";
    places.programDir = dir / "build-other";
    places.buildDir = dir / "build";
    places.sourceDataDir = dir / "data";
    EXPECT_EQ(AppPaths(places).GetBaseDir(), dir / "build-other");
}

TEST_F(AppPathsTest, PathsBelowTheBaseDirectory)
{
    AddPreferences("work");
    AppPaths paths = Make();
    const wxString base = root / "work";
    EXPECT_EQ(paths.GetPreferencesPath(), base + "/preferences");
    EXPECT_EQ(paths.GetPreferencesPath("Default Preferences.json"), base + "/preferences/Default Preferences.json");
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

// This test program lives in the build tree: started from a folder without
// data it finds the source tree's data.
TEST(AppPathsProcess, ProgramOfTheBuildTreeFindsTheSourceData)
{
    TempDir elsewhere;
    AppPaths::Places places = AppPaths::ProcessPlaces();
    places.workingDir = elsewhere.Path();
    places.installedDataDir = elsewhere / "nothing-installed";
    EXPECT_EQ(AppPaths(places).GetBaseDir(), BRELVO_SOURCE_DATA_DIR);
}
