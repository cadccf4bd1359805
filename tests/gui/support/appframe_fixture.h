// The real main frame over a data folder of the test's own (a copy of the
// shipped preferences and macros), with settings in a temporary folder, message boxes
// answered by the test and restarts recorded instead of carried out.
#pragma once

#include <stdlib.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/notebook.h>

#include "art/exartprovider.h"
#include "context/appcontext.h"
#include "controls/messagebox.h"
#include "editor/edit.h"
#include "frame/appframe.h"
#include "gui_test_support.h"
#include "page/filepage.h"
#include "prefs/apppaths.h"
#include "prefs/configdata.h"
#include "prefs/preferences.h"
#include "settings_sandbox.h"
#include "shell_fixture.h"
#include "theme_fixture.h"

namespace frame_test {

using shell_test::TempDir;
using shell_test::WriteFile;

struct Shown {
    wxString text;
    wxString caption;
    long style = 0;
};

// Copies every file of one folder into another.
inline void CopyFolderFiles(const wxString& from, const wxString& to)
{
    wxFileName::Mkdir(to, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxArrayString files;
    wxDir::GetAllFiles(from, &files, wxEmptyString, wxDIR_FILES);
    for (const wxString& file : files)
        wxCopyFile(file, to + "/" + wxFileName(file).GetFullName());
}

// Paths, settings and preferences of the application, made for one test:
// the shipped preferences and macros copied into a folder of the test's, the
// settings in a sandbox.
class DataScope {
public:
    explicit DataScope(const wxString& theme = "BLACK") : m_base("framedata"), m_sandbox("frame")
    {
        CopyFolderFiles(wxString(gui_test::SourceDir()) + "/data/preferences", m_base / "preferences");
        CopyFolderFiles(wxString(gui_test::SourceDir()) + "/data/macroses", m_base / "macroses");
        AppPaths& paths =
            m_sandbox.InstallPaths(std::make_unique<AppPaths>(m_base.Path(), m_base.Path(), m_base.Path()));
        m_sandbox.Config().StoreThemeId(theme);
        m_sandbox.InstallPreferences(std::make_unique<::Preferences>(paths, m_reporter)).SetTheme(theme);
        ExArtProvider::ForgetCachedBitmaps();
    }

    const wxString& Base() const { return m_base.Path(); }
    wxString PrefsFile(const wxString& name) const { return m_base / ("preferences/" + name); }
    ConfigData& Config() { return m_sandbox.Config(); }
    AppPaths& Paths() { return const_cast<AppPaths&>(*gui_test::Context().Paths()); }
    ::Preferences& Prefs() { return *gui_test::Context().Prefs(); }
    theme_test::RecordingReporter& Reporter() { return m_reporter; }

    // Writes the settings and reads them again, as the next start would.
    void Restart() { m_sandbox.Restart(); }

private:
    TempDir m_base;
    // Declared after the reporter: the preferences report to it to the end.
    theme_test::RecordingReporter m_reporter;
    gui_test::SettingsSandbox m_sandbox;
};

class FrameTest : public testing::Test {
protected:
    FrameTest()
        : boxes([this](const wxString& text, const wxString& caption, long style) {
              shown.push_back({text, caption, style});
              return answer ? answer(text, caption, style) : int(wxOK);
          })
    {
        frame = new AppFrame(gui_test::Context(), "Brelvo", false);
        frame->SetRestartRequest([this] { ++restarts; });
        m_previousTop = wxTheApp->GetTopWindow();
        wxTheApp->SetTopWindow(frame);
        frame->Show();
        gui_test::Pump(50);
    }

    ~FrameTest() override
    {
        // Whatever a test left modified is discarded without questions.
        answer = [](const wxString&, const wxString&, long) { return int(wxNO); };
        frame->Destroy();
        wxTheApp->SetTopWindow(m_previousTop);
        gui_test::Pump(20);
    }

    wxAuiNotebook* Book() const { return frame->GetNotebook(); }
    size_t Pages() const { return Book()->GetPageCount(); }
    wxString TabText(int index) const { return Book()->GetPageText(index); }
    std::vector<wxString> Tabs() const
    {
        std::vector<wxString> tabs;
        for (size_t i = 0; i < Pages(); ++i)
            tabs.push_back(TabText(int(i)));
        return tabs;
    }
    Edit* EditorOf(int index) const
    {
        FilePage* page = frame->GetFilePage(index);
        return page ? page->GetEditor() : nullptr;
    }
    // A G-code file in the test's folder.
    wxString MakeFile(const wxString& name, const std::string& text = "G0 X0\n")
    {
        const wxString path = files / name;
        WriteFile(path, text);
        return path;
    }
    // The welcome page is closed, so that only documents are left.
    void OnlyDocuments() { frame->CloseWelcome(); }
    // Answers every save question with the given button.
    void AnswerSaveQuestions(int button)
    {
        answer = [button](const wxString&, const wxString& caption, long) {
            return caption == "Save file" ? button : int(wxOK);
        };
    }
    std::vector<wxString> Captions() const
    {
        std::vector<wxString> captions;
        for (const Shown& s : shown)
            captions.push_back(s.caption);
        return captions;
    }

    DataScope data;
    TempDir files{"framefiles"};
    std::vector<Shown> shown;
    std::function<int(const wxString&, const wxString&, long)> answer;
    MessageBoxHook boxes;
    AppFrame* frame = nullptr;
    int restarts = 0;

private:
    wxWindow* m_previousTop = nullptr;
};

} // namespace frame_test
