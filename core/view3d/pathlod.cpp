#include "view3d/pathlod.h"

#include <algorithm>
#include <cmath>

#include "view3d/largebuffer.h"

using Interpreter::Coords;
using Interpreter::TrackPath;

namespace {

size_t RunBytes(const PathRuns& runs)
{
    return (runs.first.capacity() + runs.count.capacity()) * sizeof(int32_t);
}

// A run's points are thinned in order: from the last point kept, the line
// goes on to the farthest later point that keeps every point in between
// within the tolerance of it, looking at most this many points ahead.
constexpr int32_t THIN_WINDOW = 8;

// Whether every point strictly between a and b lies within the tolerance
// (squared) of the line from a to b.
inline bool Covers(const float* a, const float* b, const float* const* between, int32_t n, float t2)
{
    const float abx = b[0] - a[0], aby = b[1] - a[1], abz = b[2] - a[2];
    const float len2 = abx * abx + aby * aby + abz * abz;
    const float inverse = len2 > 0 ? 1.0f / len2 : 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        const float* p = between[i];
        const float apx = p[0] - a[0], apy = p[1] - a[1], apz = p[2] - a[2];
        float t = (apx * abx + apy * aby + apz * abz) * inverse;
        t = t < 0 ? 0.0f : (t > 1 ? 1.0f : t);
        const float dx = apx - t * abx, dy = apy - t * aby, dz = apz - t * abz;
        if (dx * dx + dy * dy + dz * dz > t2)
            return false;
    }
    return true;
}

// Calls keep(point) for each point of a run that the thinned line keeps: its
// two ends, and between them the points where a longer line would leave a
// point it skips farther than the tolerance away. Every point dropped then
// lies within the tolerance of the kept line.
template <class PointAt, class Keep>
void ThinRun(PointAt point_at, int32_t first, int32_t count, float t2, Keep keep)
{
    const float* kept = point_at(first);
    keep(kept);
    if (count < 2)
        return;
    const float* between[THIN_WINDOW];
    int32_t skipped = 0; // points after `kept` that the line skips so far
    for (int32_t j = 1; j < count; ++j) {
        const float* p = point_at(first + j);
        if (j + 1 == count)
            break;
        // Can the line from `kept` go on past p to the next point?
        between[skipped] = p;
        const float* next = point_at(first + j + 1);
        if (skipped + 1 < THIN_WINDOW && Covers(kept, next, between, skipped + 1, t2)) {
            ++skipped;
            continue;
        }
        keep(p);
        kept = p;
        skipped = 0;
    }
    keep(point_at(first + count - 1));
}

// The vertices that thinning every run of one kind keeps; stops counting
// past max_vertices.
template <class PointAt>
size_t CountThinned(const PathRuns& in, PointAt point_at, float t2, size_t max_vertices)
{
    size_t n = 0;
    for (int32_t r = 0; r < in.size() && n <= max_vertices; ++r)
        ThinRun(point_at, in.first[r], in.count[r], t2, [&n](const float*) { ++n; });
    return n;
}

// About the vertices that thinning every run of one kind keeps, from every
// sixteenth run; 0 when there are too few runs for a sample.
template <class PointAt>
size_t EstimateThinned(const PathRuns& in, PointAt point_at, float t2)
{
    constexpr int32_t SAMPLE_STEP = 16;
    if (in.size() < 4 * SAMPLE_STEP)
        return 0;
    size_t points = 0, sampled = 0, kept = 0;
    for (int32_t r = 0; r < in.size(); ++r)
        points += size_t(in.count[r]);
    for (int32_t r = 0; r < in.size(); r += SAMPLE_STEP) {
        sampled += size_t(in.count[r]);
        ThinRun(point_at, in.first[r], in.count[r], t2, [&kept](const float*) { ++kept; });
    }
    return size_t(double(kept) * double(points) / double(sampled)) + 1;
}

template <class PointAt>
bool ThinRuns(const PathRuns& in, PointAt point_at, float tolerance, size_t max_vertices, std::vector<float>& out,
              PathRuns& out_runs)
{
    const float t2 = tolerance * tolerance;
    // A level that would be too big costs no memory, and one that fits is
    // allocated about once at its size: a sample tells a level too big and
    // the size to reserve; without one the vertices are counted first.
    size_t vertices = EstimateThinned(in, point_at, t2);
    if (vertices == 0) {
        vertices = CountThinned(in, point_at, t2, max_vertices);
        if (vertices > max_vertices)
            return false;
    } else if (vertices > max_vertices) {
        return false;
    } else {
        vertices = std::min(vertices + vertices / 16, max_vertices);
    }
    reserve_large(out, vertices * 3);
    out_runs.first.reserve(in.first.size());
    out_runs.count.reserve(in.first.size());
    const size_t max_floats = out.size() + max_vertices * 3;
    auto push = [&out](const float* p) {
        out.push_back(p[0]);
        out.push_back(p[1]);
        out.push_back(p[2]);
    };
    for (int32_t r = 0; r < in.size(); ++r) {
        const int32_t start = int32_t(out.size() / 3);
        ThinRun(point_at, in.first[r], in.count[r], t2, push);
        if (out.size() > max_floats)
            return false;
        out_runs.first.push_back(start);
        out_runs.count.push_back(int32_t(out.size() / 3) - start);
    }
    return true;
}

void Shrink(PathLodLevel& level)
{
    shrink_large(level.feed_vertices);
    shrink_large(level.rapid_vertices);
}

} // namespace

size_t PathLodLevel::memory_bytes() const
{
    return (feed_vertices.capacity() + rapid_vertices.capacity()) * sizeof(float) + RunBytes(feed) + RunBytes(rapid);
}

void PathLod::build(const TrackPath& path, const PathDrawList& runs, const Coords& box_min, const Coords& box_max)
{
    levels_.clear();
    if (path.size() < MIN_POINTS || runs.point_count() != path.size())
        return;
    const double dx = box_max.x - box_min.x, dy = box_max.y - box_min.y, dz = box_max.z - box_min.z;
    const double diagonal = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(diagonal > 0))
        return;

    const size_t run_bytes = 2 * sizeof(int32_t) * size_t(runs.feed().size() + runs.rapid().size());
    size_t reference_bytes = path.size() * sizeof(Interpreter::TrackPoint) + runs.memory_bytes();
    levels_.reserve(TOLERANCE_STEPS);     // the source pointer below stays valid
    const PathLodLevel* source = nullptr; // null: the path itself

    for (int step = TOLERANCE_STEPS - 1; step >= 0; --step) {
        // No bigger than all levels may be together: such a level would be
        // dropped at the end anyway.
        const size_t budget = std::min(reference_bytes / MEMORY_RATIO, path.size() * MAX_BYTES_PER_POINT);
        if (budget <= run_bytes)
            break; // the run tables alone are too big: no level can pay off
        const size_t max_vertices = (budget - run_bytes) / (3 * sizeof(float));
        const float tolerance = float(diagonal * COARSEST_FRACTION / std::pow(4.0, step));

        PathLodLevel level;
        level.tolerance = tolerance + (source ? source->tolerance : 0.0f);
        bool fits;
        if (source) {
            const PathLodLevel& s = *source;
            fits = ThinRuns(
                       s.feed, [&s](int32_t i) { return &s.feed_vertices[size_t(i) * 3]; }, tolerance, max_vertices,
                       level.feed_vertices, level.feed) &&
                   ThinRuns(
                       s.rapid, [&s](int32_t i) { return &s.rapid_vertices[size_t(i) * 3]; }, tolerance,
                       max_vertices - level.feed_vertices.size() / 3, level.rapid_vertices, level.rapid);
        } else {
            auto point_at = [&path](int32_t i) { return &path[size_t(i)].x; };
            fits = ThinRuns(runs.feed(), point_at, tolerance, max_vertices, level.feed_vertices, level.feed) &&
                   ThinRuns(runs.rapid(), point_at, tolerance, max_vertices - level.feed_vertices.size() / 3,
                            level.rapid_vertices, level.rapid);
        }
        if (!fits)
            continue; // a coarser tolerance may pay off
        Shrink(level);
        levels_.push_back(std::move(level));
        source = &levels_.back();
        reference_bytes = source->memory_bytes();
    }

    // Within the memory allowed, the coarse levels are the ones worth most.
    while (!levels_.empty() && memory_bytes() > path.size() * MAX_BYTES_PER_POINT)
        levels_.erase(levels_.begin());
}

const PathLodLevel* PathLod::level_for(float max_error) const
{
    const PathLodLevel* best = nullptr;
    for (const PathLodLevel& level : levels_) {
        if (level.tolerance <= max_error)
            best = &level;
    }
    return best;
}

const PathLodLevel* PathLod::level_within(size_t max_vertices) const
{
    for (const PathLodLevel& level : levels_) {
        if (level.vertex_count() <= max_vertices)
            return &level;
    }
    return nullptr;
}

size_t PathLod::memory_bytes() const
{
    size_t bytes = 0;
    for (const PathLodLevel& level : levels_)
        bytes += level.memory_bytes();
    return bytes;
}
