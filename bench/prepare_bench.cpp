// Times what the drawing job does after the interpreter: the path made ready
// for the canvas (its runs, coarser copies and covers), against the drawing
// itself, as "brelvo-check --stats" runs it. No display needed.
//   prepare_bench PROGRAM.ngc [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "interpreter/environmentsimple.h"
#include "interpreter/executorview.h"
#include "interpreter/gcodeinterpreter.h"
#include "programsource/programfile.h"
#include "view3d/pathhandover.h"

using namespace Interpreter;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Drops the text of every message and counts only those at LOG_ERROR, so the run prints none of
// the program's own messages.
class QuietLogger : public ILogger {
public:
    void log_message(int level, int, const char*) override { errors_ += level == LOG_ERROR; }
    int get_error_count() override { return errors_; }

private:
    int errors_ = 0;
};

// What the interpreter run leaves for the preparation: the track points, the indices where the
// kind of move changes, and the bounding box.
struct Drawn {
    TrackPath points;
    std::vector<size_t> kind_changes;
    Coords box_min, box_max;
};

// The drawing's interpreter run, as the command line's --stats runs it.
Drawn Draw(const char* file, double& seconds)
{
    // Timed from before the environment and the file read, so the seconds cover reading and
    // interpreting but not the copies out of the view below.
    const Clock::time_point start = Clock::now();
    EnvironmentSimple env;
    env.add_tool_diameter(6.0);
    QuietLogger logger;
    ExecutorView view(&logger, env.get_feed_speed(), env.get_traverse_speed());
    std::string bytes;
    // An unreadable file ends the whole benchmark with status 2, even in the middle of the runs.
    if (ReadRegularFile(file, bytes) != FileReadStatus::Ok) {
        std::fprintf(stderr, "prepare_bench: cannot read %s\n", file);
        std::exit(2);
    }
    GCodeInterpreter interp(&env, &view, &logger);
    interp.open_bytes(file, std::move(bytes));
    interp.execute_file();
    seconds = Seconds(start);
    Drawn drawn;
    // The swap takes the view's points without copying the track, which may be large.
    drawn.points.swap(view.track_points());
    drawn.kind_changes = view.kind_changes();
    drawn.box_min = view.box_min();
    drawn.box_max = view.box_max();
    return drawn;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: prepare_bench PROGRAM.ngc [RUNS]\n", stderr);
        return 2;
    }
    // At least one run: a RUNS of 0, negative or not a number still gives one.
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    // Each time starts far above any real one, so the first run replaces it and the rest keep the
    // best.
    double draw = 1e9, prepare = 1e9, runs_only = 1e9, lod = 1e9, cover = 1e9;
    size_t points = 0, cover_segments = 0, lod_vertices = 0;
    for (int i = 0; i < runs; ++i) {
        double seconds;
        Drawn drawn = Draw(argv[1], seconds);
        draw = std::min(draw, seconds);
        points = drawn.points.size();
        // Only the separate builds get the widened copy of the box; prepare_path below is given
        // the box as the view left it.
        Coords lo = drawn.box_min, hi = drawn.box_max;
        widen_flat_extents(lo, hi);

        // Each part alone, then all of them as the job runs them.
        Clock::time_point start = Clock::now();
        PathDrawList list;
        list.build(drawn.points, drawn.kind_changes);
        runs_only = std::min(runs_only, Seconds(start));
        start = Clock::now();
        PathLod path_lod;
        path_lod.build(drawn.points, list, lo, hi);
        lod = std::min(lod, Seconds(start));
        start = Clock::now();
        PathCover path_cover;
        path_cover.build(drawn.points, lo, hi);
        cover = std::min(cover, Seconds(start));
        // Zero when a build produced no levels; the front level is the one printed as finest.
        cover_segments = path_cover.levels().empty() ? 0 : path_cover.levels().front().segment_count();
        lod_vertices = path_lod.levels().empty() ? 0 : path_lod.levels().front().vertex_count();

        // Made before the clock starts, so only prepare_path itself is timed.
        PreparedPath prepared;
        start = Clock::now();
        prepare_path(prepared, drawn.points, drawn.box_min, drawn.box_max, true, &drawn.kind_changes);
        prepare = std::min(prepare, Seconds(start));
    }
    std::printf("points %zu; finest cover %zu segments, finest copy %zu vertices (best of %d)\n", points,
                cover_segments, lod_vertices, runs);
    std::printf("drawing %.3f s; runs %.3f s, coarser copies %.3f s, covers %.3f s; prepare_path %.3f s\n", draw,
                runs_only, lod, cover, prepare);
    // For example, drawing 2.0 s and prepare_path 0.5 s print 1.25x, the cost of preparing
    // relative to the interpreter run.
    std::printf("(drawing + prepare_path) / drawing: %.2fx\n", (draw + prepare) / draw);
    return 0;
}
