/*
 * Checks how a macro's picture and source paths are picked under a fresh temporary base folder: a
 * picture in the current language's folder wins once it exists, the source always comes from the
 * common folder, and an empty image name gives an empty path.
 */
#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filename.h>

#include "macros/macropaths.h"
#include "prefs/apppaths.h"

namespace {

void Touch(const wxString& path)
{
    // Creates every missing parent folder first, so a file two levels down such as
    // macroses/ru/pocket.png can be written.
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFFile(path, "w").Write("x");
}

} // namespace

TEST(MacroPaths, ThePictureOfTheLanguageFolderComesFirst)
{
    char pattern[] = "/tmp/brelvo-macropaths-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const wxString base = pattern;
    AppPaths paths(base, base, base);
    paths.SetLanguageCode("ru");
    Macro macro;
    macro.gcmc = "pocket.gcmc";
    macro.image = "pocket.png";
    Touch(base + "/macroses/pocket.png");
    EXPECT_EQ(MacroImagePath(paths, macro), base + "/macroses/pocket.png");
    Touch(base + "/macroses/ru/pocket.png");
    EXPECT_EQ(MacroImagePath(paths, macro), base + "/macroses/ru/pocket.png");
    // The source never comes from the language folder.
    Touch(base + "/macroses/ru/pocket.gcmc");
    EXPECT_EQ(MacroSourcePath(paths, macro), base + "/macroses/pocket.gcmc");
    // English has no language folder.
    paths.SetLanguageCode("");
    EXPECT_EQ(MacroImagePath(paths, macro), base + "/macroses/pocket.png");
    macro.image.clear();
    EXPECT_EQ(MacroImagePath(paths, macro), "");
    wxFileName::Rmdir(base, wxPATH_RMDIR_RECURSIVE);
}
