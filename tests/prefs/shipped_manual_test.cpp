// The offline user manual that comes with the program: every language has
// the same pages, every local link and picture of a page exists, and the
// paths of the program find the page of the interface language.
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include "prefs/apppaths.h"
#include "prefs_fixture.h"

namespace {

const wxString kDataDir = BRELVO_SOURCE_DATA_DIR;
const wxString kEnglish = kDataDir + "/resources/manual";
const wxString kRussian = kDataDir + "/resources/ru/manual";

std::set<wxString> Pages(const wxString& dir)
{
    wxArrayString files;
    wxDir::GetAllFiles(dir, &files, "*.html", wxDIR_FILES);
    std::set<wxString> names;
    for (const wxString& f : files)
        names.insert(wxFileName(f).GetFullName());
    return names;
}

TEST(ShippedManual, EveryLanguageHasTheSamePages)
{
    const std::set<wxString> english = Pages(kEnglish);
    EXPECT_TRUE(english.count("index.html"));
    EXPECT_GE(english.size(), 5u);
    EXPECT_EQ(Pages(kRussian), english);
}

TEST(ShippedManual, LocalLinksAndPicturesExist)
{
    const std::regex reference(R"((?:href|src)="([^"#]*)(#[^"]*)?")");
    for (const wxString& dir : {kEnglish, kRussian}) {
        for (const wxString& page : Pages(dir)) {
            const std::string text = ReadFile(dir + "/" + page);
            EXPECT_NE(text.find("<meta charset=\"utf-8\">"), std::string::npos) << page;
            for (std::sregex_iterator it(text.begin(), text.end(), reference), end; it != end; ++it) {
                const std::string target = (*it)[1];
                if (target.empty() || target.find("://") != std::string::npos)
                    continue;
                wxFileName file(wxString::FromUTF8(target));
                file.MakeAbsolute(dir);
                EXPECT_TRUE(file.FileExists()) << dir << "/" << page << " -> " << target;
            }
        }
    }
}

TEST(ShippedManual, PathsFindThePageOfTheInterfaceLanguage)
{
    AppPaths paths(kDataDir, kDataDir, wxString());
    EXPECT_EQ(paths.GetResourcePath("manual/index.html"), kEnglish + "/index.html");
    paths.SetLanguageCode("ru");
    EXPECT_EQ(paths.GetResourcePath("manual/index.html"), kRussian + "/index.html");
    paths.SetLanguageCode("de"); // no German manual: the English one
    EXPECT_EQ(paths.GetResourcePath("manual/index.html"), kEnglish + "/index.html");
}

} // namespace
