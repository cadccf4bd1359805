// What the window benchmarks share: the page around a 3D view panel (a frame
// with the panel and a worker, answering both as a file page does) and the
// start of the toolkit around a benchmark's run.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "context/appcontext.h"
#include "jobs/workerhost.h"
#include "jobs/workingthreads.h"
#include "view3d/view3d.h"
#include "view3d/view3dpanel.h"

class BenchPage : public wxFrame, public WorkerHost, public ViewPanelHost {
public:
    explicit BenchPage(const wxString& title) : wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(520, 780))
    {
        worker_ = std::make_unique<Worker>(this, context_);
        panel_ = new View3DPanel(this, context_, this);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(panel_, 1, wxEXPAND);
        SetSizer(sizer);
    }
    ~BenchPage() override { worker_.reset(); }

    View3D* Canvas() const { return panel_->GetCanvas(); }
    Worker& TheWorker() { return *worker_; }

    // The output a benchmark looks at; the page keeps none of it.
    void ClearOutput() override {}
    void AppendOutput(int, const wxString&, int) override {}
    void ShowStatistics(const GCMCConversionEvent& summary) override { panel_->ShowStatistics(summary); }

    wxString GetFileForJob() override { return file; }
    int GetDocumentKind() const override { return 1; }
    bool LogExecution() const override { return false; }
    void ShowOutputForError() override {}
    void StartBusy() override {}
    void StopBusy() override {}
    IPathView* GetPathView() override { return panel_->GetCanvas(); }
    void SetSimulationPosition(int index, int length, const Interpreter::TrackPoint& point) override
    {
        panel_->ShowSimulationPosition(index, length, point);
    }
    void OpenConvertedFile(const wxString&) override {}
    void InsertConvertedFile(const wxString&) override {}
    Worker* GetWorker() override { return worker_.get(); }
    void OnViewPanelClosed() override {}

    wxString file;

private:
    AppContext context_; // built-in preferences, no settings
    std::unique_ptr<Worker> worker_;
    View3DPanel* panel_;
};

// Starts the toolkit (a display is needed), runs run and ends the toolkit;
// the exit status is run's, or 2 when the toolkit cannot start.
inline int RunWithToolkit(char** argv, const std::function<int()>& run)
{
    int app_argc = 1;
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(app_argc, argv)) {
        std::fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    const int rc = run();
    wxEntryCleanup();
    return rc;
}
