// Drives the real application window as a user would on large programs:
// open a file, check it, draw it, repaint, zoom, rotate, change the theme,
// resize, switch tabs, simulate a little and close, and prints for each step
// its time and the longest stall of the event loop meanwhile (the longest
// gap between two ticks of a 5 ms timer). Keys are typed into the editor
// before and while the check and the drawing run (the input simulator holds
// the event loop some 20 ms per key, which those steps' stalls include).
// Needs a display (run it under Xvfb: bench/run_editor.sh).
//   editor_bench PROGRAM.ngc [PROGRAM.ngc...]
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "app/app.h"
#include "commands/commandids.h"
#include "editor/edit.h"
#include "frame/appframe.h"
#include "jobs/workingthreads.h"
#include "page/editorpanel.h"
#include "page/filepage.h"
#include "view3d/view3d.h"
#include "view3d/view3dpanel.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// A figure of /proc/self/status in bytes ("VmRSS", "VmHWM").
long StatusBytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line)) {
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::atol(line.c_str() + prefix.size()) * 1024;
    }
    return 0;
}

// The longest wait between two ticks of a short timer: how long the window
// could not answer the user.
class StallMonitor : public wxTimer {
public:
    static constexpr int PERIOD_MS = 5;
    void Begin()
    {
        last_ = Clock::now();
        longest_ = 0;
        if (!IsRunning())
            Start(PERIOD_MS);
    }
    void Notify() override
    {
        const Clock::time_point now = Clock::now();
        longest_ = std::max(longest_, std::chrono::duration<double>(now - last_).count());
        last_ = now;
    }
    // Includes the time since the last tick (a step that is still blocking).
    double Longest() const { return std::max(longest_, std::chrono::duration<double>(Clock::now() - last_).count()); }

private:
    Clock::time_point last_ = Clock::now();
    double longest_ = 0;
};

class Driver {
public:
    explicit Driver(AppFrame* frame) : frame_(frame) {}

    int Run(const wxArrayString& programs);

private:
    // Pumps the event loop until the condition holds (false after the limit).
    bool WaitUntil(const std::function<bool()>& done, double limit_seconds = 600)
    {
        const Clock::time_point start = Clock::now();
        while (!done()) {
            if (Seconds(start) > limit_seconds)
                return false;
            wxTheApp->Yield(true);
            wxMilliSleep(1);
        }
        return true;
    }
    void Settle(double seconds)
    {
        const Clock::time_point start = Clock::now();
        WaitUntil([&] { return Seconds(start) >= seconds; });
    }
    void Report(const char* step, double seconds, const char* note = "")
    {
        std::printf("  %-22s %8.3f s   longest stall %6.0f ms%s\n", step, seconds, monitor_.Longest() * 1000, note);
        std::fflush(stdout);
    }
    void Queue(wxWindow* target, wxEventType type, int id)
    {
        target->GetEventHandler()->QueueEvent(new wxCommandEvent(type, id));
    }
    // One frame of the canvas as its paint draws it, finished.
    void Paint(View3D* canvas)
    {
        canvas->RenderNow();
        glFinish();
    }
    void Mouse(View3D* canvas, wxEventType type, int x, int y, bool right, int wheel = 0)
    {
        wxMouseEvent event(type);
        event.SetEventObject(canvas);
        event.SetPosition(wxPoint(x, y));
        event.m_rightDown = right;
        if (wheel) {
            event.m_wheelRotation = wheel;
            event.m_wheelDelta = 120;
            event.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
        }
        canvas->GetEventHandler()->ProcessEvent(event);
    }
    // Keys typed into the editor while running() holds: for each, the time
    // from the key waiting in the event queue to the editor showing the
    // character (the event handled and the line repainted). The typed text
    // is undone.
    void TypeWhile(Edit* editor, const std::function<bool()>& running, const char* step)
    {
        wxUIActionSimulator keys;
        std::vector<double> latencies;
        while (running() && latencies.size() < 40) {
            const int before = editor->GetLength();
            // The simulator waits some 20 ms between press and release, with
            // the event loop still: the key is waiting to be read from then.
            keys.Char('x');
            const Clock::time_point sent = Clock::now();
            if (!WaitUntil([&] { return editor->GetLength() > before; }, 5))
                break;
            editor->Update();
            latencies.push_back(Seconds(sent));
            Settle(0.03); // a fast typist
        }
        while (editor->IsModified() && editor->CanUndo())
            editor->Undo();
        if (latencies.empty()) {
            std::printf("  %-22s    (no key while it ran)\n", step);
            return;
        }
        std::vector<double> sorted = latencies;
        std::sort(sorted.begin(), sorted.end());
        std::printf("  %-22s %8.1f ms median, %.1f ms longest, %zu keys\n", step, sorted[sorted.size() / 2] * 1000,
                    sorted.back() * 1000, sorted.size());
        std::fflush(stdout);
    }
    int RunOne(const wxString& program, const wxString& small);

    AppFrame* frame_;
    StallMonitor monitor_;
};

int Driver::RunOne(const wxString& program, const wxString& small)
{
    std::printf("program: %s\n", program.utf8_string().c_str());
    const long rss_start = StatusBytes("VmRSS");

    // Open, as the Open dialog does it: text shown, then the window idle.
    monitor_.Begin();
    Clock::time_point start = Clock::now();
    frame_->CallAfter([this, program] { frame_->OpenFile(program, false); });
    FilePage* page = nullptr;
    const bool opened = WaitUntil([&] {
        const int index = frame_->FindPage(program);
        page = index >= 0 ? frame_->GetFilePage(index) : nullptr;
        return page && page->GetEditor() && page->GetEditor()->GetLineCount() > 1000 &&
               page->GetEditor()->IsShownOnScreen();
    });
    if (!opened) {
        std::printf("  the file did not open\n");
        return 1;
    }
    Edit* editor = page->GetEditor();
    editor->Update();
    const double shown = Seconds(start);
    Settle(0.5);
    Report("open (text shown)", shown);

    // Typing at the end and back to the top: the whole text coloured?
    monitor_.Begin();
    start = Clock::now();
    editor->DocumentEnd();
    editor->Update();
    editor->DocumentStart();
    editor->Update();
    Report("jump to end and back", Seconds(start));

    // Keys go to the window under the pointer: into the editor's first line.
    {
        wxUIActionSimulator mouse;
        mouse.MouseMove(editor->ClientToScreen(wxPoint(editor->GetClientSize().x / 2, 8)));
        mouse.MouseClick();
        Settle(0.2);
    }
    const int typed_before = editor->GetLength();
    int idle_keys = 0;
    TypeWhile(
        editor, [&] { return idle_keys++ < 15; }, "typing, idle");
    if (editor->GetLength() != typed_before)
        std::printf("  (the typed text was not undone)\n");

    // Check, typing while it runs.
    Worker* worker = page->GetWorker();
    monitor_.Begin();
    start = Clock::now();
    Queue(page->GetEditorPanel(), wxEVT_BUTTON, EditorPanel::ID_CHECK);
    WaitUntil([&] { return worker->IsChecking(); }, 10);
    TypeWhile(
        editor, [&] { return worker->IsChecking(); }, "typing during check");
    WaitUntil([&] { return !worker->IsChecking(); });
    const double checked = Seconds(start);
    Settle(0.3);
    Report("check", checked);

    // 3D view: the job, then the first frame.
    View3D* canvas = page->GetViewPanel() ? page->GetViewPanel()->GetCanvas() : nullptr;
    if (!canvas) {
        std::printf("  no 3D view\n");
        return 1;
    }
    long paints = 0;
    canvas->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    monitor_.Begin();
    start = Clock::now();
    Queue(page->GetEditorPanel(), wxEVT_BUTTON, EditorPanel::ID_DRAW3D);
    WaitUntil([&] { return worker->IsDrawing(); }, 10);
    TypeWhile(
        editor, [&] { return worker->IsDrawing(); }, "typing during drawing");
    WaitUntil([&] { return !worker->IsDrawing() && canvas->GetPath().size() > 1; });
    const double drawn = Seconds(start);
    Report("draw (job)", drawn);
    // The window's own repaint, then the full detail drawn in idle time.
    const auto frame_then_detail = [&](const char* frame_step, const char* detail_step) {
        monitor_.Begin();
        start = Clock::now();
        Paint(canvas);
        Report(frame_step, Seconds(start), canvas->ShowedCover() ? "   (a cover)" : "");
        monitor_.Begin();
        start = Clock::now();
        WaitUntil([&] { return !canvas->DetailPending(); });
        Paint(canvas);
        Report(detail_step, Seconds(start));
    };
    frame_then_detail("first frame after job", "full detail after job");
    Settle(0.3);
    const long rss_drawn = StatusBytes("VmRSS");
    std::printf("  %-22s %8zu\n", "path points", canvas->GetPath().size());

    // A repaint of the whole window.
    monitor_.Begin();
    start = Clock::now();
    frame_->Refresh();
    frame_->Update();
    glFinish();
    Report("full repaint", Seconds(start));

    // Frames at rest.
    monitor_.Begin();
    start = Clock::now();
    const int rest_frames = 3;
    for (int i = 0; i < rest_frames; ++i) {
        Paint(canvas);
        wxTheApp->Yield(true);
    }
    Report("frame at rest", Seconds(start) / rest_frames);

    // Zoom: wheel steps in and out, one frame each.
    const wxSize size = canvas->GetClientSize();
    const int cx = size.x / 2, cy = size.y / 2;
    const int zoom_frames = 20;
    monitor_.Begin();
    start = Clock::now();
    for (int i = 0; i < zoom_frames; ++i) {
        Mouse(canvas, wxEVT_MOUSEWHEEL, cx, cy, false, i < zoom_frames / 2 ? 120 : -120);
        Paint(canvas);
        wxTheApp->Yield(true);
    }
    double t = Seconds(start);
    char note[64];
    std::snprintf(note, sizeof note, "   %.1f frames/s", zoom_frames / t);
    Report("zoom (per frame)", t / zoom_frames, note);
    WaitUntil([&] { return !canvas->DetailPending(); });

    // Rotation: a right-button drag, one frame per move.
    const int drag_frames = 40;
    monitor_.Begin();
    Mouse(canvas, wxEVT_RIGHT_DOWN, cx, cy, true);
    start = Clock::now();
    for (int i = 1; i <= drag_frames; ++i) {
        Mouse(canvas, wxEVT_MOTION, cx + 3 * (i % 40), cy + 2 * (i % 30), true);
        Paint(canvas);
        wxTheApp->Yield(true);
    }
    t = Seconds(start);
    Mouse(canvas, wxEVT_RIGHT_UP, cx, cy, false);
    std::snprintf(note, sizeof note, "   %.1f frames/s", drag_frames / t);
    Report("rotate (per frame)", t / drag_frames, note);

    // At rest again after the drag.
    frame_then_detail("frame after the drag", "full detail after drag");
    Settle(0.5);

    // Theme change and back.
    monitor_.Begin();
    start = Clock::now();
    Queue(frame_, wxEVT_MENU, ID_MENU_THEME_FIRST + 1);
    Settle(0.05);
    frame_->Update();
    canvas->Update();
    glFinish();
    const double themed = Seconds(start);
    Settle(0.5);
    Report("theme change", themed);
    Queue(frame_, wxEVT_MENU, ID_MENU_THEME_FIRST);
    Settle(0.5);

    // Resize the window.
    monitor_.Begin();
    start = Clock::now();
    const wxSize frame_size = frame_->GetSize();
    frame_->SetSize(frame_size.x - 100, frame_size.y - 60);
    Settle(0.05);
    frame_->Update();
    glFinish();
    frame_->SetSize(frame_size);
    Settle(0.05);
    frame_->Update();
    glFinish();
    const double resized = Seconds(start);
    Settle(0.5);
    Report("resize twice", resized);

    // Tab switch: to a small document and back; the hidden canvas must not
    // paint meanwhile.
    frame_->OpenFile(small, false);
    Settle(0.3);
    monitor_.Begin();
    start = Clock::now();
    const int big = frame_->FindPage(program);
    const int other = frame_->FindPage(small);
    frame_->GetNotebook()->SetSelection(other);
    frame_->Update();
    const long paints_hidden = paints;
    frame_->Refresh();
    Queue(frame_, wxEVT_MENU, ID_MENU_THEME_FIRST + 1);
    Settle(0.5);
    Queue(frame_, wxEVT_MENU, ID_MENU_THEME_FIRST);
    Settle(0.5);
    const long hidden_paints = paints - paints_hidden;
    frame_->GetNotebook()->SetSelection(big);
    frame_->Update();
    glFinish();
    const double switched = Seconds(start) - 1.0;
    std::snprintf(note, sizeof note, "   hidden canvas painted %ld times", hidden_paints);
    Report("tab switch and back", switched, note);

    // Simulation: a second of it, then Stop.
    monitor_.Begin();
    start = Clock::now();
    worker->Simulate();
    Settle(1.0);
    worker->Stop();
    Settle(0.2);
    Report("simulate 1 s", Seconds(start));

    std::printf("  %-22s %8.0f MB (%.0f MB more than before the file)\n", "resident, drawn", rss_drawn / 1048576.0,
                (rss_drawn - rss_start) / 1048576.0);
    std::printf("  %-22s %8.0f MB\n", "peak resident", StatusBytes("VmHWM") / 1048576.0);

    // Close both pages.
    monitor_.Begin();
    start = Clock::now();
    frame_->DoClosePage(frame_->FindPage(small));
    frame_->DoClosePage(frame_->FindPage(program));
    frame_->Update();
    const double closed = Seconds(start);
    Settle(0.3);
    Report("close", closed);
    return 0;
}

int Driver::Run(const wxArrayString& programs)
{
    WaitUntil([&] { return frame_->IsShownOnScreen(); }, 10);
    Settle(0.5);
    // A small second document for the tab switch.
    const wxString small = wxFileName::CreateTempFileName("editor-bench") + ".ngc";
    {
        std::ofstream out(small.utf8_string());
        out << "G0 X0 Y0\nG1 X10 Y10 F100\nM2\n";
    }
    int rc = 0;
    for (const wxString& program : programs) {
        wxFileName name(program);
        name.MakeAbsolute();
        rc |= RunOne(name.GetFullPath(), small);
    }
    wxRemoveFile(small);
    return rc;
}

int g_rc = 0;

// The real application, with a script run once its window is up.
class BenchApp : public App {
public:
    bool OnInit() override
    {
        if (!App::OnInit())
            return false;
        CallAfter([this] {
            Driver driver(GetMainFrame());
            g_rc = driver.Run(programs);
            if (AppFrame* frame = GetMainFrame())
                frame->Close(true);
            ExitMainLoop();
        });
        return true;
    }
    wxArrayString programs;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: editor_bench PROGRAM.ngc [PROGRAM.ngc...]\n");
        return 2;
    }
    wxArrayString programs;
    for (int i = 1; i < argc; ++i)
        programs.Add(wxString::FromUTF8(argv[i]));
    // Settings of its own, in a fresh folder, with the language chosen (no
    // first-start question).
    char settings[] = "/tmp/editor-bench-XXXXXX";
    if (!mkdtemp(settings)) {
        std::perror("mkdtemp");
        return 2;
    }
    setenv("XDG_CONFIG_HOME", settings, 1);
    const std::string folder = std::string(settings) + "/Brelvo";
    mkdir(folder.c_str(), 0700);
    std::ofstream(folder + "/Brelvo.conf") << "[QUORVEL]\nLanguage=0\n";
    auto* app = new BenchApp;
    app->programs = programs;
    wxApp::SetInstance(app);
    int app_argc = 1;
    wxEntry(app_argc, argv);
    std::error_code ignored;
    std::filesystem::remove_all(settings, ignored);
    return g_rc;
}
