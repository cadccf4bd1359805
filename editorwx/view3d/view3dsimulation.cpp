// Simulation frames of a long path: the runs the tool has passed are drawn
// once into a picture that grows with the simulation, and each frame adds
// only the runs since, the run being cut, the tool, the arrows and the
// labels. Traverses and feed moves lie on two depth layers, so the picture
// is the one a full frame draws (traverses over feed moves) whatever the
// order the runs were added in.
#define GL_GLEXT_PROTOTYPES 1 // framebuffer objects, glMultiDrawArrays
#include "view3d/view3d.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

namespace {

void GlColour(const std::array<float, 3>& c)
{
    glColor3f(c[0], c[1], c[2]);
}

// Depth of each kind's layer: nearer is drawn over farther.
constexpr double RAPID_DEPTH = 0.0;
constexpr double FEED_DEPTH = 0.5;

// Segments of runs [from, to).
size_t SegmentsOf(const PathRuns& runs, int32_t from, int32_t to)
{
    size_t n = 0;
    for (int32_t r = from; r < to; ++r)
        n += size_t(runs.count[size_t(r)] - 1);
    return n;
}

// The last run of [from, to) that keeps the segments from `from` on within
// the budget; at least one run more than `from` when there is one.
int32_t RunsWithin(const PathRuns& runs, int32_t from, int32_t to, size_t budget)
{
    size_t n = 0;
    int32_t r = from;
    while (r < to && (r == from || n + size_t(runs.count[size_t(r)] - 1) <= budget)) {
        n += size_t(runs.count[size_t(r)] - 1);
        ++r;
    }
    return r;
}

} // namespace

void View3D::DrawRunsLayered(bool rapid, const PathLodLevel* level, int32_t from, int32_t to,
                             const PathRunsCut* partial)
{
    const double depth = rapid ? RAPID_DEPTH : FEED_DEPTH;
    glDepthRange(depth, depth);
    GlColour(rapid ? colours_.rapid : colours_.feed);
    if (to > from) {
        const PathRuns& runs =
            level ? (rapid ? level->rapid : level->feed) : (rapid ? draw_list_.rapid() : draw_list_.feed());
        if (level)
            glVertexPointer(3, GL_FLOAT, 0, rapid ? level->rapid_vertices.data() : level->feed_vertices.data());
        else
            glVertexPointer(3, GL_FLOAT, PathDrawList::VERTEX_STRIDE, PathDrawList::vertices(path_));
        glMultiDrawArrays(GL_LINE_STRIP, runs.first.data() + from, runs.count.data() + from, to - from);
    }
    if (partial && partial->partial_count > 1) {
        // The run cut short comes from the path itself, as in a full frame.
        glVertexPointer(3, GL_FLOAT, PathDrawList::VERTEX_STRIDE, PathDrawList::vertices(path_));
        glDrawArrays(GL_LINE_STRIP, partial->partial_first, partial->partial_count);
    }
    glDepthRange(0.0, 1.0);
}

void View3D::DrawStripLayered(bool rapid, int64_t first, int64_t last)
{
    if (last <= first)
        return;
    const double depth = rapid ? RAPID_DEPTH : FEED_DEPTH;
    glDepthRange(depth, depth);
    GlColour(rapid ? colours_.rapid : colours_.feed);
    glVertexPointer(3, GL_FLOAT, PathDrawList::VERTEX_STRIDE, PathDrawList::vertices(path_));
    glDrawArrays(GL_LINE_STRIP, GLint(first), GLsizei(last - first + 1));
    glDepthRange(0.0, 1.0);
}

bool View3D::DrawSimulationFrame()
{
    const int64_t k = simulated_index_;
    if (gl_major_ < 3 || k < 0 || path_.size() < 2 || draw_list_.point_count() != path_.size())
        return false;
    const wxSize size = GetClientSize();
    const int width = size.x, height = size.y;
    if (width <= 0 || height <= 0 || !PreparePicture(simulation_base_.picture, width, height, true) ||
        !PreparePicture(simulation_frame_, width, height, true))
        return false;

    // The representation a full frame of this view draws the passed runs
    // from, and how far the tool has come in it.
    const PathLodLevel* level = lod_.level_for(0.5f * camera_.pixel_size());
    const PathRuns& feed_runs = level ? level->feed : draw_list_.feed();
    const PathRuns& rapid_runs = level ? level->rapid : draw_list_.rapid();
    const bool rapids = (display_flags_ & SHOW_RAPID) != 0;
    const PathRunsCut feed_cut = draw_list_.cut(false, k);
    const PathRunsCut rapid_cut = rapids ? draw_list_.cut(true, k) : PathRunsCut();

    DetailKey view = CurrentKey();
    view.simulated = -1;
    view.tool = {};
    SimulationBase& base = simulation_base_;
    // A run held in part must still be the one the tool is in.
    const PathRunsCut& in_run = base.partial_rapid ? rapid_cut : feed_cut;
    const bool partial_holds =
        base.partial_run < 0 || (in_run.whole == base.partial_run && in_run.partial_count > 1 && base.partial_end <= k);
    if (!base.valid || !(base.key == view) || base.feed_runs > feed_cut.whole || base.rapid_runs > rapid_cut.whole ||
        !partial_holds) {
        // Another view, path or colours, or the tool went back: anew.
        glBindFramebuffer(GL_FRAMEBUFFER, base.picture.framebuffer);
        BeginScene(width, height);
        if (display_flags_ & SHOW_BOX)
            DrawBox();
        base.key = view;
        base.feed_runs = base.rapid_runs = 0;
        base.partial_run = -1;
        base.valid = true;
    }

    // The picture takes in the runs passed since, a frame's worth at most.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, base.picture.framebuffer);
    glViewport(0, 0, width, height);
    ApplyCameraMatrices();
    size_t budget = FRAME_SEGMENTS;
    for (const bool rapid : {false, true}) {
        const PathRuns& runs = rapid ? rapid_runs : feed_runs;
        int32_t& from = rapid ? base.rapid_runs : base.feed_runs;
        const int32_t whole = rapid ? rapid_cut.whole : feed_cut.whole;
        if (from >= whole || budget == 0)
            continue;
        const int32_t to = RunsWithin(runs, from, whole, budget);
        const size_t drawn = SegmentsOf(runs, from, to);
        DrawRunsLayered(rapid, level, from, to, nullptr);
        from = to;
        budget = drawn < budget ? budget - drawn : 0;
    }
    // A long run the tool is in (a raster of a whole surface may be one):
    // its part passed goes into the picture too.
    const bool caught_up_runs = base.feed_runs == feed_cut.whole && base.rapid_runs == rapid_cut.whole;
    for (const bool rapid : {false, true}) {
        const PathRunsCut& cut = rapid ? rapid_cut : feed_cut;
        if (!caught_up_runs || budget == 0 || cut.partial_count <= 1 || size_t(cut.partial_count) <= FRAME_SEGMENTS / 4)
            continue;
        if (base.partial_run < 0) {
            base.partial_run = cut.whole;
            base.partial_rapid = rapid;
            base.partial_end = cut.partial_first;
        }
        const int64_t last = cut.partial_first + cut.partial_count - 1;
        const int64_t end = std::min<int64_t>(last, base.partial_end + int64_t(budget));
        DrawStripLayered(rapid, base.partial_end, end);
        base.partial_end = end;
    }

    // The frame: the picture, the runs it does not hold yet, the run being
    // cut up to the tool, the tool, arrows and labels.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, base.picture.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, simulation_frame_.framebuffer);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, simulation_frame_.framebuffer);
    size_t behind = SegmentsOf(feed_runs, base.feed_runs, feed_cut.whole) +
                    SegmentsOf(rapid_runs, base.rapid_runs, rapid_cut.whole);
    if (base.partial_run >= 0) {
        const PathRunsCut& cut = base.partial_rapid ? rapid_cut : feed_cut;
        behind += size_t(cut.partial_first + cut.partial_count - 1 - base.partial_end);
    } else {
        for (const PathRunsCut* cut : {&feed_cut, &rapid_cut})
            if (size_t(cut->partial_count) > FRAME_SEGMENTS / 4)
                behind += size_t(cut->partial_count - 1);
    }
    const bool caught_up = behind <= FRAME_SEGMENTS;
    simulation_caught_up_ = caught_up;
    if (caught_up) {
        // What the picture holds of the run the tool is in is not drawn
        // again.
        const bool held = base.partial_run >= 0;
        DrawRunsLayered(false, level, base.feed_runs, feed_cut.whole, held ? nullptr : &feed_cut);
        if (rapids)
            DrawRunsLayered(true, level, base.rapid_runs, rapid_cut.whole, held ? nullptr : &rapid_cut);
        if (held) {
            const PathRunsCut& cut = base.partial_rapid ? rapid_cut : feed_cut;
            DrawStripLayered(base.partial_rapid, base.partial_end, cut.partial_first + cut.partial_count - 1);
        }
    }
    glDisable(GL_DEPTH_TEST);
    glDisableClientState(GL_VERTEX_ARRAY);
    if (size_t(k) + 1 < path_.size()) {
        const Interpreter::TrackPoint& from = path_[size_t(k)];
        GlColour(simulated_point_.rapid ? colours_.rapid : colours_.feed);
        glBegin(GL_LINES);
        glVertex3f(from.x, from.y, from.z);
        glVertex3f(simulated_point_.x, simulated_point_.y, simulated_point_.z);
        glEnd();
    }
    DrawTool();
    EndScene(width, height);

    glBindFramebuffer(GL_READ_FRAMEBUFFER, simulation_frame_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Far behind (the position jumped): the picture catches up a frame's
    // worth at a time, each frame showing how far it has come.
    if (!caught_up)
        Refresh(false);
    return true;
}
