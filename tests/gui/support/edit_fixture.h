// A real editor in a shown frame, with the process-wide preferences, theme
// colours and settings that an editor reads. The settings live in a
// temporary folder, the preferences are the shipped ones.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/frame.h>

#include "editor/edit.h"
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include <wx/config.h>
#include <wx/sizer.h>

#include "gui_test_support.h"
#include "prefs/apppaths.h"
#include "prefs/configdata.h"
#include "prefs/preferences.h"
#include "settings_sandbox.h"

// Records the editor's message boxes instead of showing them.
class TestEdit : public Edit {
public:
    using Edit::Edit;

    struct Message {
        wxString text;
        wxString caption;
        long style;
    };
    std::vector<Message> messages;
    int answer = wxOK; // what every message box answers

protected:
    int ShowMessage(const wxString& text, const wxString& caption, long style) override
    {
        messages.push_back({text, caption, style});
        return answer;
    }
};

class EditFixture : public testing::Test {
public:
    static std::string ReadBytes(const std::string& path);

protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A file in a fresh folder of this test, with exactly these bytes.
    std::string WriteBytes(const std::string& name, const std::string& bytes);
    // The folder of this test's files.
    const std::string& Folder() const { return m_folder; }

    // The styles of [start, end) as characters: 0-9, then a for 10, b for 11.
    std::string StyleString(int start, int end) const;
    // The styles of one line, without its line end.
    std::string LineStyles(int line) const;

    // Loads the theme's preferences and applies them to the editor.
    void UseTheme(const wxString& id);

    wxFrame* frame = nullptr;
    TestEdit* edit = nullptr;

private:
    std::string m_folder;
};

// Shows a wxString as text in test failures.
inline void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_str() << '"';
}

// Implementation, in the header: only *_test.cpp files join the test binary.

namespace edit_fixture_detail {

// The description files of the tips: short, so the tests know the texts.
inline const char kCodeDefs[] = "G1=Linear move|to X %x at F %f\n"
                                "G38.2=Probe toward the work\n"
                                "M3=Spindle on, clockwise\n"
                                "F=Feed rate %f\n"
                                "S=Spindle speed %s\n";
inline const char kGcmcCodeDefs[] = "move=Move to a position\n"
                                    "at the feed rate\n"
                                    "mm=Millimetres\n";

struct Environment {
    std::string dir; // the suite's data and files
    std::unique_ptr<gui_test::SettingsSandbox> sandbox;
    Preferences* preferences = nullptr;
    ConfigData* config = nullptr;
};
inline Environment g_env;
inline int g_testNumber = 0;

inline void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace edit_fixture_detail

inline void EditFixture::SetUpTestSuite()
{
    using namespace edit_fixture_detail;
    Environment& env = g_env;
    char pattern[] = "/tmp/brelvo-edit-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    env.dir = pattern;
    const std::string base = env.dir + "/base";
    ::mkdir(base.c_str(), 0755);
    ::mkdir((base + "/resources").c_str(), 0755);
    ASSERT_EQ(::symlink((gui_test::SourceDir() + "/data/preferences").c_str(), (base + "/preferences").c_str()), 0);
    WriteText(base + "/resources/code_defs.ini", kCodeDefs);
    WriteText(base + "/resources/gcmc_code_defs.ini", kGcmcCodeDefs);

    env.sandbox = std::make_unique<gui_test::SettingsSandbox>("edit");
    AppPaths& paths = env.sandbox->InstallPaths(std::make_unique<AppPaths>(base, base, wxString()));
    env.preferences = &env.sandbox->InstallPreferences(std::make_unique<Preferences>(paths));
    env.preferences->SetTheme("BLACK");
    env.config = &env.sandbox->Config();
}

inline void EditFixture::TearDownTestSuite()
{
    using namespace edit_fixture_detail;
    Environment& env = g_env;
    env.sandbox.reset();
    std::system(("rm -rf '" + env.dir + "'").c_str());
    env = Environment();
}

inline void EditFixture::SetUp()
{
    using namespace edit_fixture_detail;
    Environment& env = g_env;
    m_folder = env.dir + "/test" + std::to_string(++g_testNumber);
    ::mkdir(m_folder.c_str(), 0755);
    // Every test starts from no stored search.
    env.config->GetFindSettings() = FindSettings();

    frame = new wxFrame(nullptr, wxID_ANY, "Brelvo edit test", wxPoint(0, 0), wxSize(900, 560));
    edit = new TestEdit(frame, gui_test::Context());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(edit, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    gui_test::Pump(30);
}

inline void EditFixture::TearDown()
{
    using namespace edit_fixture_detail;
    Environment& env = g_env;
    frame->Destroy();
    gui_test::Pump(20);
    if (env.preferences->Colours().GetWindowColoursFile() != "black_window_colors.json")
        env.preferences->SetTheme("BLACK");
}

inline std::string EditFixture::WriteBytes(const std::string& name, const std::string& bytes)
{
    const std::string path = m_folder + "/" + name;
    edit_fixture_detail::WriteText(path, bytes);
    return path;
}

inline std::string EditFixture::ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline std::string EditFixture::StyleString(int start, int end) const
{
    std::string styles;
    for (int pos = start; pos < end; ++pos) {
        const int style = edit->GetStyleAt(pos);
        styles += static_cast<char>(style < 10 ? '0' + style : 'a' + style - 10);
    }
    return styles;
}

inline std::string EditFixture::LineStyles(int line) const
{
    return StyleString(edit->PositionFromLine(line), edit->GetLineEndPosition(line));
}

inline void EditFixture::UseTheme(const wxString& id)
{
    using namespace edit_fixture_detail;
    Environment& env = g_env;
    env.preferences->SetTheme(id);
    edit->ApplyPreferences();
}
