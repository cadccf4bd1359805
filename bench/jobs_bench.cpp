// Times the page's real check and draw jobs on a program, as "Check" and
// "3D view" run them in the window: from the worker's start to the summary
// line (for the drawing: to the summary after the canvas took the path),
// with the longest wait of the event loop meanwhile. Needs a display (run
// it under Xvfb: bench/run_jobs.sh, which also times the checker).
//   jobs_bench PROGRAM.ngc [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <wx/utils.h>

#include "benchpage.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The page, keeping the summary line of the job that runs.
class JobsPage : public BenchPage {
public:
    JobsPage() : BenchPage("Brelvo jobs benchmark") {}

    void ClearOutput() override
    {
        lines = 0;
        summary.clear();
    }
    void AppendOutput(int, const wxString& text, int) override
    {
        ++lines;
        if (text.StartsWith("Checking ") || text.StartsWith("Drawing ") || text.StartsWith("There "))
            summary = text;
    }

    long lines = 0;
    wxString summary;
};

struct Timing {
    double seconds = 1e9;
    double longest_wait = 0;
};

// Runs one job to its summary, pumping the event loop as the window does.
Timing RunJob(JobsPage& page, bool draw)
{
    Timing t;
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    if (draw)
        page.TheWorker().Draw(false);
    else
        page.TheWorker().Check();
    while (page.summary.empty() || page.TheWorker().IsChecking() || page.TheWorker().IsDrawing()) {
        wxTheApp->Yield(true);
        const Clock::time_point now = Clock::now();
        t.longest_wait = std::max(t.longest_wait, std::chrono::duration<double>(now - last).count());
        last = now;
        wxMilliSleep(1);
    }
    t.seconds = Seconds(start);
    return t;
}

int Run(const wxString& program, int runs)
{
    auto* page = new JobsPage;
    page->Show();
    while (!page->Canvas()->IsShownOnScreen()) {
        wxTheApp->Yield(true);
        wxMilliSleep(1);
    }
    page->file = program;
    for (bool draw : {false, true}) {
        Timing best;
        for (int i = 0; i < runs; ++i) {
            const Timing t = RunJob(*page, draw);
            if (t.seconds < best.seconds)
                best = t;
        }
        std::printf("%s job: %.3f s (best of %d), longest wait of the event loop %.0f ms, \"%s\"\n",
                    draw ? "draw " : "check", best.seconds, runs, best.longest_wait * 1000,
                    page->summary.utf8_string().c_str());
    }
    std::printf("points: %zu\n", page->Canvas()->GetPath().size());
    page->Destroy();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: jobs_bench PROGRAM.ngc [RUNS]\n");
        return 2;
    }
    const wxString program = wxString::FromUTF8(argv[1]);
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    return RunWithToolkit(argv, [&] { return Run(program, runs); });
}
