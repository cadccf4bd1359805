#include "view3d/pathcover.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

using Interpreter::Coords;
using Interpreter::TrackPath;
using Interpreter::TrackPoint;

namespace {

using CellCoords = std::array<size_t, 3>;

// One bit per cell of a box cut into cubes.
class CellGrid {
public:
    CellGrid(const Coords& min, float cell, const CellCoords& n) : cell_(cell), n_(n) {
        origin_[0] = float(min.x);
        origin_[1] = float(min.y);
        origin_[2] = float(min.z);
        bits_.assign((n[0] * n[1] * n[2] + 63) / 64, 0);
    }
    size_t index(const CellCoords& c) const { return (c[2] * n_[1] + c[1]) * n_[0] + c[0]; }
    // The centre of a cell, pushed as three floats.
    void push_centre(std::vector<float>& out, const CellCoords& c) const {
        for (int a = 0; a < 3; ++a)
            out.push_back(origin_[a] + (float(c[size_t(a)]) + 0.5f) * cell_);
    }
    bool test(size_t i) const { return (bits_[i / 64] >> (i % 64)) & 1; }
    void set(size_t i) { bits_[i / 64] |= uint64_t(1) << (i % 64); }
    float cell() const { return cell_; }

private:
    float cell_;
    float origin_[3];
    CellCoords n_;
    std::vector<uint64_t> bits_;
};

// Follows one kind's moves cell by cell on one grid. Every step into a cell
// that no kept line reached yet becomes a line from the centre of the cell
// before to the centre of the new one, so a move over new ground stays one
// unbroken chain; steps between reached cells are left out. A run of moves
// that never leaves its first, new cell is kept as one line from its start
// to its end. Every cell the moves pass through thus holds a kept line
// within half its diagonal of any point in it.
class CoverWalker {
public:
    CoverWalker(CellGrid& grid, std::vector<float>& lines) : grid_(grid), lines_(lines) {}

    void start_run(const TrackPoint& p, const CellCoords& c) {
        finish_run();
        start_ = p;
        last_ = p;
        cell_ = c;
        const size_t i = grid_.index(c);
        lone_ = !grid_.test(i);
        grid_.set(i);
        in_run_ = true;
    }
    void step(const CellCoords& c) {
        if (c == cell_)
            return;
        const size_t i = grid_.index(c);
        // The first step out of a new starting cell is drawn even into
        // reached ground, so that the starting cell has its line.
        if (!grid_.test(i) || lone_) {
            grid_.set(i);
            grid_.push_centre(lines_, cell_);
            grid_.push_centre(lines_, c);
        }
        lone_ = false;
        cell_ = c;
    }
    void end_move(const TrackPoint& p) { last_ = p; }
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
    CellCoords cell_{};
    bool lone_ = false;
    bool in_run_ = false;
};

// One cover under construction: a grid and a walker for each kind.
struct CoverBuild {
    CoverBuild(const Coords& min, float cell, const CellCoords& n)
        : feed_grid(min, cell, n), rapid_grid(min, cell, n), feed(feed_grid, level.feed_lines),
          rapid(rapid_grid, level.rapid_lines) {
        level.cell = cell;
    }
    PathCoverLevel level;
    CellGrid feed_grid, rapid_grid;
    CoverWalker feed, rapid;
    bool alive = true;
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

    // The finest grid; each coarser one has cells twice as big.
    float cell = float(diagonal * FINEST_CELL_FRACTION);
    CellCoords n{};
    for (;;) {
        size_t cells = 1;
        for (size_t a = 0; a < 3; ++a) {
            n[a] = size_t(extent[a] / cell) + 1;
            cells *= n[a];
        }
        if (cells <= MAX_CELLS)
            break;
        cell *= 1.25f;
    }
    std::vector<std::unique_ptr<CoverBuild>> builds;
    for (int level = 0; level < LEVELS; ++level) {
        CellCoords coarse;
        for (size_t a = 0; a < 3; ++a)
            coarse[a] = ((n[a] - 1) >> level) + 1;
        builds.push_back(std::make_unique<CoverBuild>(box_min, cell * float(1 << level), coarse));
    }

    // One walk of the path serves every grid: a point's cell on a coarser
    // grid is its cell on the finest one halved.
    const float origin[3] = {float(box_min.x), float(box_min.y), float(box_min.z)};
    const auto cell_at = [&](float x, float y, float z) {
        const float p[3] = {x, y, z};
        CellCoords c;
        for (size_t a = 0; a < 3; ++a) {
            const float f = (p[a] - origin[a]) / cell;
            const size_t i = f > 0 ? size_t(f) : 0;
            c[a] = std::min(i, n[a] - 1);
        }
        return c;
    };
    const auto on_level = [](const CellCoords& c, int level) {
        return CellCoords{c[0] >> level, c[1] >> level, c[2] >> level};
    };
    const size_t limit = std::min((path.size() - 1) / 2, MAX_SEGMENTS);
    // Moves are followed in steps of half a cell of the finest grid still
    // built.
    int finest = 0;
    size_t alive = builds.size();
    for (size_t i = 1; i < path.size() && alive > 0; ++i) {
        const TrackPoint& a = path[i - 1];
        const TrackPoint& b = path[i];
        // Segment i starts a run when the one before was of the other kind.
        const bool starts_run = i == 1 || a.rapid != b.rapid;
        const CellCoords from = cell_at(a.x, a.y, a.z);
        const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
        const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
        const float half_cell = 0.5f * cell * float(1 << finest);
        const size_t steps = std::max<size_t>(1, size_t(std::ceil(length / half_cell)));
        for (int level = 0; level < LEVELS; ++level) {
            CoverBuild& build = *builds[size_t(level)];
            if (!build.alive)
                continue;
            CoverWalker& walker = b.rapid ? build.rapid : build.feed;
            if (starts_run)
                walker.start_run(a, on_level(from, level));
        }
        for (size_t s = 1; s <= steps; ++s) {
            const float t = float(s) / float(steps);
            const CellCoords c = s == steps ? cell_at(b.x, b.y, b.z)
                                            : cell_at(a.x + dx * t, a.y + dy * t, a.z + dz * t);
            for (int level = 0; level < LEVELS; ++level) {
                CoverBuild& build = *builds[size_t(level)];
                if (build.alive)
                    (b.rapid ? build.rapid : build.feed).step(on_level(c, level));
            }
        }
        for (int level = 0; level < LEVELS; ++level) {
            CoverBuild& build = *builds[size_t(level)];
            if (!build.alive)
                continue;
            (b.rapid ? build.rapid : build.feed).end_move(b);
            // Past the limit this grid cannot pay off: it is dropped.
            if ((i & 1023) == 0 && build.level.segment_count() >= limit) {
                build.alive = false;
                build.level = PathCoverLevel();
                --alive;
                while (finest + 1 < LEVELS && !builds[size_t(finest)]->alive)
                    ++finest;
            }
        }
    }

    size_t reference = path.size() - 1; // lines of the next finer picture
    for (auto& build : builds) {
        if (!build->alive)
            continue;
        build->feed.finish_run();
        build->rapid.finish_run();
        PathCoverLevel& level = build->level;
        // Worth keeping only at less than half the lines of the finer one.
        if (level.segment_count() >= std::min(reference / 2, MAX_SEGMENTS))
            continue;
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
