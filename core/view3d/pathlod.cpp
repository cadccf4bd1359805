#include "view3d/pathlod.h"

#include <cmath>

using Interpreter::Coords;
using Interpreter::TrackPath;

namespace {

size_t RunBytes(const PathRuns& runs) { return (runs.first.capacity() + runs.count.capacity()) * sizeof(int32_t); }

// Thins every run of one kind: a point is kept when it lies farther than
// the tolerance from the last point kept; each run keeps its two ends. Every
// dropped point then lies within the tolerance of the thinned lines. False
// when the vertices would pass max_vertices.
template <class PointAt>
size_t CountThinned(const PathRuns& in, PointAt point_at, float tolerance, size_t max_vertices) {
    const float t2 = tolerance * tolerance;
    size_t n = 0;
    for (int32_t r = 0; r < in.size() && n <= max_vertices; ++r) {
        const int32_t first = in.first[r];
        const int32_t count = in.count[r];
        const float* kept = point_at(first);
        ++n;
        for (int32_t j = 1; j + 1 < count; ++j) {
            const float* p = point_at(first + j);
            const float dx = p[0] - kept[0], dy = p[1] - kept[1], dz = p[2] - kept[2];
            if (dx * dx + dy * dy + dz * dz > t2) {
                ++n;
                kept = p;
            }
        }
        if (count > 1)
            ++n;
    }
    return n;
}

template <class PointAt>
bool ThinRuns(const PathRuns& in, PointAt point_at, float tolerance, size_t max_vertices, std::vector<float>& out,
              PathRuns& out_runs) {
    // Counted first: a level that would be too big costs no memory, and one
    // that fits is allocated once at its size.
    const size_t vertices = CountThinned(in, point_at, tolerance, max_vertices);
    if (vertices > max_vertices)
        return false;
    out.reserve(out.size() + vertices * 3);
    const float t2 = tolerance * tolerance;
    out_runs.first.reserve(in.first.size());
    out_runs.count.reserve(in.first.size());
    auto push = [&out](const float* p) { out.insert(out.end(), p, p + 3); };
    for (int32_t r = 0; r < in.size(); ++r) {
        const int32_t first = in.first[r];
        const int32_t count = in.count[r];
        const int32_t start = int32_t(out.size() / 3);
        const float* kept = point_at(first);
        push(kept);
        for (int32_t j = 1; j + 1 < count; ++j) {
            const float* p = point_at(first + j);
            const float dx = p[0] - kept[0], dy = p[1] - kept[1], dz = p[2] - kept[2];
            if (dx * dx + dy * dy + dz * dz > t2) {
                push(p);
                kept = p;
            }
        }
        if (count > 1)
            push(point_at(first + count - 1));
        if (out.size() / 3 > max_vertices)
            return false;
        out_runs.first.push_back(start);
        out_runs.count.push_back(int32_t(out.size() / 3) - start);
    }
    return true;
}

void Shrink(PathLodLevel& level) {
    level.feed_vertices.shrink_to_fit();
    level.rapid_vertices.shrink_to_fit();
}

} // namespace

size_t PathLodLevel::memory_bytes() const {
    return (feed_vertices.capacity() + rapid_vertices.capacity()) * sizeof(float) + RunBytes(feed) + RunBytes(rapid);
}

void PathLod::build(const TrackPath& path, const PathDrawList& runs, const Coords& box_min, const Coords& box_max) {
    levels_.clear();
    if (path.size() < MIN_POINTS || runs.point_count() != path.size())
        return;
    const double dx = box_max.x - box_min.x, dy = box_max.y - box_min.y, dz = box_max.z - box_min.z;
    const double diagonal = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(diagonal > 0))
        return;

    const size_t run_bytes = 2 * sizeof(int32_t) * size_t(runs.feed().size() + runs.rapid().size());
    size_t reference_bytes = path.size() * sizeof(Interpreter::TrackPoint) + runs.memory_bytes();
    levels_.reserve(TOLERANCE_STEPS); // the source pointer below stays valid
    const PathLodLevel* source = nullptr; // null: the path itself

    for (int step = TOLERANCE_STEPS - 1; step >= 0; --step) {
        const size_t budget = reference_bytes / MEMORY_RATIO;
        if (budget <= run_bytes)
            break; // the run tables alone are too big: no level can pay off
        const size_t max_vertices = (budget - run_bytes) / (3 * sizeof(float));
        const float tolerance = float(diagonal * COARSEST_FRACTION / std::pow(4.0, step));

        PathLodLevel level;
        level.tolerance = tolerance + (source ? source->tolerance : 0.0f);
        bool fits;
        if (source) {
            const PathLodLevel& s = *source;
            fits = ThinRuns(s.feed, [&s](int32_t i) { return &s.feed_vertices[size_t(i) * 3]; }, tolerance,
                            max_vertices, level.feed_vertices, level.feed) &&
                   ThinRuns(s.rapid, [&s](int32_t i) { return &s.rapid_vertices[size_t(i) * 3]; }, tolerance,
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

const PathLodLevel* PathLod::level_for(float max_error) const {
    const PathLodLevel* best = nullptr;
    for (const PathLodLevel& level : levels_) {
        if (level.tolerance <= max_error)
            best = &level;
    }
    return best;
}

const PathLodLevel* PathLod::level_within(size_t max_vertices) const {
    for (const PathLodLevel& level : levels_) {
        if (level.vertex_count() <= max_vertices)
            return &level;
    }
    return nullptr;
}

size_t PathLod::memory_bytes() const {
    size_t bytes = 0;
    for (const PathLodLevel& level : levels_)
        bytes += level.memory_bytes();
    return bytes;
}
