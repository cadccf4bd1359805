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
    CellGrid(const Coords& min, float cell, const size_t n[3]) : cell_(cell) {
        origin_[0] = float(min.x);
        origin_[1] = float(min.y);
        origin_[2] = float(min.z);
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
    // The centre of a cell, pushed as three floats.
    void push_centre(std::vector<float>& out, size_t index) const {
        const size_t i = index % n_[0], j = (index / n_[0]) % n_[1], k = index / (n_[0] * n_[1]);
        out.push_back(origin_[0] + (float(i) + 0.5f) * cell_);
        out.push_back(origin_[1] + (float(j) + 0.5f) * cell_);
        out.push_back(origin_[2] + (float(k) + 0.5f) * cell_);
    }
    bool test(size_t i) const { return (bits_[i / 64] >> (i % 64)) & 1; }
    void set(size_t i) { bits_[i / 64] |= uint64_t(1) << (i % 64); }
    float cell() const { return cell_; }

private:
    float cell_;
    float origin_[3];
    size_t n_[3];
    std::vector<uint64_t> bits_;
};

// Walks one kind's moves cell by cell. Every step into a cell that no kept
// line reached yet becomes a line from the centre of the cell before to the
// centre of the new one, so a move over new ground stays one unbroken chain;
// steps between reached cells are left out. A run of moves that never leaves
// its first, new cell is kept as one line from its start to its end.
// Every cell the moves pass through thus holds a kept line within half its
// diagonal of any point in it.
class CoverWalker {
public:
    CoverWalker(CellGrid& grid, std::vector<float>& lines) : grid_(grid), lines_(lines) {}

    void start_run(const TrackPoint& p) {
        finish_run();
        start_ = p;
        last_ = p;
        cell_ = grid_.cell_of(p.x, p.y, p.z);
        lone_ = !grid_.test(cell_);
        grid_.set(cell_);
        in_run_ = true;
    }
    void move_to(const TrackPoint& p) {
        const float dx = p.x - last_.x, dy = p.y - last_.y, dz = p.z - last_.z;
        const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
        const size_t steps = size_t(std::ceil(length / (0.5f * grid_.cell())));
        for (size_t s = 1; s <= steps; ++s) {
            const float t = float(s) / float(steps);
            const size_t cell = grid_.cell_of(last_.x + dx * t, last_.y + dy * t, last_.z + dz * t);
            if (cell == cell_)
                continue;
            // The first step out of a new starting cell is drawn even into
            // reached ground, so that the starting cell has its line.
            if (!grid_.test(cell) || lone_) {
                grid_.set(cell);
                grid_.push_centre(lines_, cell_);
                grid_.push_centre(lines_, cell);
            }
            lone_ = false;
            cell_ = cell;
        }
        last_ = p;
    }
    void finish_run() {
        if (in_run_ && lone_) {
            const float v[6] = {start_.x, start_.y, start_.z, last_.x, last_.y, last_.z};
            lines_.insert(lines_.end(), v, v + 6);
        }
        in_run_ = false;
    }

private:
    CellGrid& grid_;
    std::vector<float>& lines_;
    TrackPoint start_, last_;
    size_t cell_ = 0;
    bool lone_ = false;
    bool in_run_ = false;
};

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
        CellGrid feed_grid(box_min, cell, n), rapid_grid(box_min, cell, n);
        PathCoverLevel level;
        level.cell = cell;
        CoverWalker feed(feed_grid, level.feed_lines), rapid(rapid_grid, level.rapid_lines);
        const size_t limit = std::min(reference / 2, MAX_SEGMENTS);
        bool fits = true;
        for (size_t i = 1; i < path.size() && fits; ++i) {
            const bool is_rapid = path[i].rapid;
            CoverWalker& walker = is_rapid ? rapid : feed;
            // Segment i starts a run when the one before was of the other kind.
            if (i == 1 || path[i - 1].rapid != is_rapid)
                walker.start_run(path[i - 1]);
            walker.move_to(path[i]);
            if ((i & 1023) == 0)
                fits = level.segment_count() < limit;
        }
        feed.finish_run();
        rapid.finish_run();
        fits = fits && level.segment_count() < limit;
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
