// Measures the 3D view on a large program: the time from "3D view" (the
// worker's Draw) to the first full frame, the frames per second while the
// view is rotated by right-button mouse drags, and the memory the path takes
// per point. Needs a display (run it under Xvfb: bench/run_view3d.sh).
//   view3d_bench PROGRAM.ngc [DRAG_FRAMES]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <sys/resource.h>

#include <wx/utils.h>

#include <GL/gl.h>

#include "benchpage.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Processor time of the whole process (all threads) so far, in seconds.
double ProcessorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Resident memory of the process in bytes.
long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The page, telling when the drawing has reached the panel.
class DrawingPage : public BenchPage {
public:
    DrawingPage() : BenchPage("Brelvo 3D view benchmark") {}

    void AppendOutput(int level, const wxString& text, int line) override
    {
        if (level == 2 && errors++ < 3)
            std::fprintf(stderr, "line %d: %s\n", line, text.utf8_string().c_str());
    }
    void ShowStatistics(const GCMCConversionEvent& summary) override
    {
        BenchPage::ShowStatistics(summary);
        drawn = true;
    }

    bool drawn = false;
    int errors = 0;
};

void Pump()
{
    wxTheApp->Yield(true);
    wxMilliSleep(1);
}

// One mouse event as the toolkit would deliver it to the canvas.
void SendMouse(wxWindow* canvas, wxEventType type, int x, int y, bool right_down)
{
    wxMouseEvent event(type);
    event.SetEventObject(canvas);
    event.SetPosition(wxPoint(x, y));
    event.m_rightDown = right_down;
    canvas->GetEventHandler()->ProcessEvent(event);
}

int Run(const wxString& program, int drag_frames)
{
    auto* page = new DrawingPage;
    page->Show();
    View3D* canvas = page->Canvas();
    while (!canvas->IsShownOnScreen())
        Pump();
    for (int i = 0; i < 20; ++i)
        Pump();
    canvas->RenderToImage(); // the context exists and has drawn once
    const long rss_before = ResidentBytes();

    // "3D view": from the worker's Draw to the first frame with the path.
    page->file = program;
    const Clock::time_point start = Clock::now();
    page->TheWorker().Draw(false);
    while (!page->drawn && (page->TheWorker().IsDrawing() || page->errors == 0))
        Pump();
    const double drawn_at = Seconds(start);
    canvas->RenderNow(); // the frame the hand-over's refresh asks for
    glFinish();
    const double first_frame = Seconds(start);
    // The full detail drawn in idle slices after the first (quick) frame.
    const Clock::time_point detail_start = Clock::now();
    const double detail_cpu = ProcessorSeconds();
    double longest_pump = 0;
    int pumps = 0;
    while (canvas->DetailPending()) {
        const Clock::time_point pump = Clock::now();
        Pump();
        longest_pump = std::max(longest_pump, Seconds(pump));
        ++pumps;
    }
    canvas->RenderNow();
    glFinish();
    const double detail_seconds = Seconds(detail_start);
    const double detail_cpu_seconds = ProcessorSeconds() - detail_cpu;
    const size_t points = canvas->GetPath().size();
    if (!page->drawn || points < 2) {
        std::fprintf(stderr, "the drawing did not complete (%zu points)\n", points);
        page->Destroy();
        return 1;
    }
    const long rss_after = ResidentBytes();

    // Rotation: right-button drags across the canvas, one frame per move.
    const wxSize size = canvas->GetClientSize();
    const int cx = size.x / 2, cy = size.y / 2;
    SendMouse(canvas, wxEVT_RIGHT_DOWN, cx, cy, true);
    const Clock::time_point rotation = Clock::now();
    for (int i = 1; i <= drag_frames; ++i) {
        SendMouse(canvas, wxEVT_MOTION, cx + 3 * (i % 40), cy + 2 * (i % 30), true);
        canvas->RenderNow();
        glFinish();
    }
    const double rotation_seconds = Seconds(rotation);
    SendMouse(canvas, wxEVT_RIGHT_UP, cx, cy, false);

    // After the drag: frames at full detail again.
    const int still_frames = 5;
    const Clock::time_point still = Clock::now();
    for (int i = 0; i < still_frames; ++i) {
        canvas->RenderNow();
        glFinish();
    }
    const double still_seconds = Seconds(still) / still_frames;

    // Simulation late in the path: the tool put at nine tenths of it, then
    // moved along a little every frame.
    const int64_t late = int64_t(points) * 9 / 10;
    const Clock::time_point jump = Clock::now();
    canvas->SetSimulatedPosition(late, canvas->GetPath()[size_t(late)]);
    canvas->RenderNow();
    glFinish();
    double longest_simulation_frame = Seconds(jump);
    while (!canvas->SimulationCaughtUp()) {
        const Clock::time_point frame = Clock::now();
        canvas->RenderNow();
        glFinish();
        longest_simulation_frame = std::max(longest_simulation_frame, Seconds(frame));
    }
    const double caught_up = Seconds(jump);
    const int simulation_frames = 60;
    const Clock::time_point simulation = Clock::now();
    for (int i = 1; i <= simulation_frames; ++i) {
        const int64_t k = std::min<int64_t>(late + i * 2000, int64_t(points) - 1);
        canvas->SetSimulatedPosition(k, canvas->GetPath()[size_t(k)]);
        const Clock::time_point frame = Clock::now();
        canvas->RenderNow();
        glFinish();
        longest_simulation_frame = std::max(longest_simulation_frame, Seconds(frame));
    }
    const double simulation_seconds = Seconds(simulation);
    canvas->SetSimulatedPosition(-1, Interpreter::TrackPoint());

    std::printf("points:                 %zu\n", points);
    for (const PathLodLevel& level : canvas->GetPathLod().levels())
        std::printf("coarser copy:           %zu vertices within %g mm\n", level.vertex_count(), level.tolerance);
    std::printf("half a pixel:           %g mm\n", 0.5 * canvas->GetCamera().pixel_size());
    std::printf("drawing done:           %.3f s\n", drawn_at);
    std::printf("first frame:            %.3f s\n", first_frame);
    std::printf("full detail after it:   %.3f s   (target <= 2 s; %.2f s of processor time; %d turns of the event "
                "loop, the longest %.0f ms)\n",
                detail_seconds, detail_cpu_seconds, pumps, longest_pump * 1000);
    std::printf("simulation late:        %.1f frames/s, the longest frame %.0f ms (target >= 30, <= 100 ms); "
                "whole picture %.3f s after the jump\n",
                simulation_frames / simulation_seconds, longest_simulation_frame * 1000, caught_up);
    std::printf("rotation:               %.1f frames/s over %d frames of %dx%d   (target >= 30)\n",
                drag_frames / rotation_seconds, drag_frames, size.x, size.y);
    std::printf("frame at rest:          %.3f s (full detail, after the drag)\n", still_seconds);
    std::printf("path memory:            %.1f bytes/point (points, draw list, coarser copies)   (target <= 24)\n",
                double(canvas->PathMemoryBytes()) / double(points));
    std::printf("resident memory growth: %.1f bytes/point\n", double(rss_after - rss_before) / double(points));
    page->Destroy();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: view3d_bench PROGRAM.ngc [DRAG_FRAMES]\n");
        return 2;
    }
    const wxString program = wxString::FromUTF8(argv[1]);
    const int drag_frames = argc > 2 ? std::atoi(argv[2]) : 60;
    return RunWithToolkit(argv, [&] { return Run(program, drag_frames); });
}
