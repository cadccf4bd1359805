#include "view3d/pathcover.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using Interpreter::Coords;
using Interpreter::TrackPath;
using Interpreter::TrackPoint;

constexpr float PathCover::CELL_FRACTIONS[];

namespace {

// One bit per cell of a box cut into cubes.
class CellGrid {
public:
    CellGrid(const Coords& min, float cell) : cell_(cell) {
        origin_[0] = float(min.x);
        origin_[1] = float(min.y);
        origin_[2] = float(min.z);
    }
    void set_size(const size_t n[3]) {
        for (int a = 0; a < 3; ++a)
            n_[a] = n[a];
        bits_.assign((n[0] * n[1] * n[2] + 63) / 64, 0);
    }
    size_t cell_of(float x, float y, float z) const {
        const float p[3] = {x, y, z};
        size_t index = 0;
        for (int a = 2; a >= 0; --a) {
            const float f = (p[a] - origin_[a]) / cell_;
            size_t i = f > 0 ? size_t(f) : 0;
            if (i >= n_[a])
                i = n_[a] - 1;
            index = index * n_[a] + i;
        }
        return index;
    }
    bool test(size_t i) const { return (bits_[i / 64] >> (i % 64)) & 1; }
    void set(size_t i) { bits_[i / 64] |= uint64_t(1) << (i % 64); }

    // Calls visit(cell) for the cells along a segment, sampled at half a
    // cell; stops early when visit returns false.
    template <class Visit>
    bool walk(const TrackPoint& a, const TrackPoint& b, Visit visit) const {
        const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
        const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
        const size_t steps = size_t(std::ceil(length / (0.5f * cell_))) + 1;
        for (size_t s = 0; s <= steps; ++s) {
            const float t = float(s) / float(steps);
            if (!visit(cell_of(a.x + dx * t, a.y + dy * t, a.z + dz * t)))
                return false;
        }
        return true;
    }

private:
    float cell_;
    float origin_[3];
    size_t n_[3] = {1, 1, 1};
    std::vector<uint64_t> bits_;
};

void Push(std::vector<float>& lines, const TrackPoint& a, const TrackPoint& b) {
    const float v[6] = {a.x, a.y, a.z, b.x, b.y, b.z};
    lines.insert(lines.end(), v, v + 6);
}

} // namespace

void PathCover::build(const TrackPath& path, const Coords& box_min, const Coords& box_max) {
    levels_.clear();
    if (path.size() < MIN_POINTS)
        return;
    const double extent[3] = {box_max.x - box_min.x, box_max.y - box_min.y, box_max.z - box_min.z};
    const double diagonal = std::sqrt(extent[0] * extent[0] + extent[1] * extent[1] + extent[2] * extent[2]);
    if (!(diagonal > 0))
        return;

    size_t reference = path.size() - 1; // segments of the next finer picture
    for (const float fraction : CELL_FRACTIONS) {
        float cell = float(diagonal * fraction);
        size_t n[3];
        for (;;) {
            size_t cells = 1;
            for (int a = 0; a < 3; ++a) {
                n[a] = size_t(extent[a] / cell) + 1;
                cells *= n[a];
            }
            if (cells <= MAX_CELLS)
                break;
            cell *= 1.25f;
        }
        // Feed and rapid moves each cover their own grid: a rapid move never
        // hides a cut.
        CellGrid feed(box_min, cell), rapid(box_min, cell);
        feed.set_size(n);
        rapid.set_size(n);
        PathCoverLevel level;
        level.cell = cell;
        const size_t limit = std::min(reference / 2, MAX_SEGMENTS);
        bool fits = true;
        for (size_t i = 1; i < path.size() && fits; ++i) {
            const TrackPoint& a = path[i - 1];
            const TrackPoint& b = path[i];
            CellGrid& grid = b.rapid ? rapid : feed;
            const bool covered = grid.walk(a, b, [&grid](size_t c) { return grid.test(c); });
            if (covered)
                continue;
            grid.walk(a, b, [&grid](size_t c) {
                grid.set(c);
                return true;
            });
            Push(b.rapid ? level.rapid_lines : level.feed_lines, a, b);
            fits = level.segment_count() < limit;
        }
        if (!fits)
            continue; // a coarser grid may still pay off
        level.feed_lines.shrink_to_fit();
        level.rapid_lines.shrink_to_fit();
        reference = level.segment_count();
        levels_.push_back(std::move(level));
    }
}

const PathCoverLevel* PathCover::level_within(size_t max_segments) const {
    for (const PathCoverLevel& level : levels_) {
        if (level.segment_count() <= max_segments)
            return &level;
    }
    return nullptr;
}

size_t PathCover::memory_bytes() const {
    size_t bytes = 0;
    for (const PathCoverLevel& level : levels_)
        bytes += level.memory_bytes();
    return bytes;
}
