// A stand-in for the file page around a real 3D view panel: a shown frame
// that owns a worker and the panel, answers the worker's and the panel's
// questions, and records what reaches it.
#pragma once

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/sizer.h>

#include "art/exartprovider.h"
#include "context/appcontext.h"
#include "gui_test_support.h"
#include "jobs/workerhost.h"
#include "jobs/workingthreads.h"
#include "prefs/configdata.h"
#include "settings_sandbox.h"
#include "view3d/view3d.h"
#include "view3d/view3dpanel.h"

namespace view_test {

struct Position {
    int index;
    int length;
    Interpreter::TrackPoint point;
};

class TestViewPage : public wxFrame, public WorkerHost, public ViewPanelHost {
public:
    explicit TestViewPage(const wxSize& size = wxSize(420, 760))
        : wxFrame(nullptr, wxID_ANY, "Brelvo 3D view test", wxDefaultPosition, size)
    {
        ExArtProvider::Install(); // the icons of close, pause, play and stop
        worker_ = std::make_unique<Worker>(this, gui_test::Context());
        panel_ = new View3DPanel(this, gui_test::Context(), this);
        panel_->SetSashVisible(wxSASH_LEFT, true);
        panel_->SetMinimumSizeX(20);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(panel_, 1, wxEXPAND);
        SetSizer(sizer);
        Show();
        Layout();
        gui_test::WaitFor([this] { return panel_->GetCanvas()->IsShownOnScreen(); });
        gui_test::Pump(50);
    }
    ~TestViewPage() override { worker_.reset(); }

    View3DPanel* Panel() const { return panel_; }
    View3D* Canvas() const { return panel_->GetCanvas(); }
    Worker& TheWorker() const { return *worker_; }

    // Draws a program through the real drawing job; true when it completed.
    bool DrawProgram(const wxString& path, bool simulate_afterwards = false)
    {
        file = path;
        output.clear();
        worker_->Draw(simulate_afterwards);
        return gui_test::WaitFor([this] { return !worker_->IsDrawing() && HasOutput("Drawing completed"); }, 30000);
    }

    bool HasOutput(const wxString& text) const
    {
        for (const wxString& line : output)
            if (line == text)
                return true;
        return false;
    }

    // The page's side of the worker.
    wxString GetFileForJob() override { return file; }
    int GetDocumentKind() const override { return 1; }
    bool LogExecution() const override { return false; }
    void ClearOutput() override { output.clear(); }
    void AppendOutput(int, const wxString& text, int) override { output.push_back(text); }
    void ShowOutputForError() override {}
    void StartBusy() override {}
    void StopBusy() override {}
    IPathView* GetPathView() override { return panel_->GetCanvas(); }
    void ShowStatistics(const GCMCConversionEvent& summary) override
    {
        ++statistics;
        panel_->ShowStatistics(summary);
    }
    void OpenConvertedFile(const wxString&) override {}
    void InsertConvertedFile(const wxString&) override {}
    void SetSimulationPosition(int index, int length, const Interpreter::TrackPoint& point) override
    {
        positions.push_back({index, length, point});
        panel_->ShowSimulationPosition(index, length, point);
    }

    // The page's side of the panel.
    Worker* GetWorker() override { return worker_.get(); }
    void OnViewPanelClosed() override { ++closed; }

    wxString file;
    std::vector<wxString> output;
    std::vector<Position> positions;
    int statistics = 0;
    int closed = 0;

private:
    std::unique_ptr<Worker> worker_;
    View3DPanel* panel_;
};

// Destroys the page (stopping its jobs) when the test ends.
using PagePtr = std::unique_ptr<TestViewPage, gui_test::DestroyWindow>;

inline PagePtr MakePage(const wxSize& size = wxSize(420, 760))
{
    return PagePtr(new TestViewPage(size));
}

// A program file in the test output folder.
inline wxString WriteProgram(const std::string& name, const std::string& text)
{
    const std::string path = std::string(BRELVO_TEST_OUTPUT_DIR) + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return wxString::FromUTF8(path);
}

// Settings in a sandbox, installed as the process-wide ones while the scope
// lives.
class SettingsScope {
public:
    SettingsScope() : sandbox_("view3d") {}
    ConfigData& Config() { return sandbox_.Config(); }

private:
    gui_test::SettingsSandbox sandbox_;
};

} // namespace view_test
