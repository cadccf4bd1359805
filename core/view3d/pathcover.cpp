#include "view3d/pathcover.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

using Interpreter::Coords;
using Interpreter::TrackPath;
using Interpreter::TrackPoint;

namespace {

using CellCoords = std::array<size_t, 3>;

// One bit per cell of a box cut into cubes.
class CellGrid {
public:
    CellGrid(const Coords& min, float cell, const CellCoords& n) : cell_(cell), n_(n)
    {
        origin_[0] = float(min.x);
        origin_[1] = float(min.y);
        origin_[2] = float(min.z);
        bits_.assign((n[0] * n[1] * n[2] + 63) / 64, 0);
    }
    size_t index(const CellCoords& c) const { return (c[2] * n_[1] + c[1]) * n_[0] + c[0]; }
    // The centre of a cell, pushed as three floats.
    void push_centre(std::vector<float>& out, const CellCoords& c) const
    {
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

    void start_run(const TrackPoint& p, const CellCoords& c)
    {
        start_ = p;
        cell_ = c;
        const size_t i = grid_.index(c);
        lone_ = !grid_.test(i);
        grid_.set(i);
    }
    void step(const CellCoords& c)
    {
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
    // The run ended at `last`.
    void finish_run(const TrackPoint& last)
    {
        if (lone_) {
            const float v[6] = {start_.x, start_.y, start_.z, last.x, last.y, last.z};
            lines_.insert(lines_.end(), v, v + 6);
        }
        lone_ = false;
    }

private:
    CellGrid& grid_;
    std::vector<float>& lines_;
    TrackPoint start_;
    CellCoords cell_{};
    bool lone_ = false;
};

// One cover under construction: a grid and a walker for each kind.
struct CoverBuild {
    CoverBuild(const Coords& min, float cell, const CellCoords& n)
        : feed_grid(min, cell, n), rapid_grid(min, cell, n), feed(feed_grid, level.feed_lines),
          rapid(rapid_grid, level.rapid_lines)
    {
        level.cell = cell;
    }
    CoverWalker& walker(bool rapid_kind) { return rapid_kind ? rapid : feed; }

    PathCoverLevel level;
    CellGrid feed_grid, rapid_grid;
    CoverWalker feed, rapid;
    bool alive = true;
};

// Where the path is on the finest grid still built: the cell and its bounds.
// A point inside the bounds is in the same cell of every coarser grid too,
// so the many short moves that stay in one cell cost a comparison each.
class PathWalk {
public:
    PathWalk(const Coords& min, float cell, const CellCoords& n) : cell_(cell), per_cell_(1 / cell), n_(n)
    {
        origin_[0] = float(min.x);
        origin_[1] = float(min.y);
        origin_[2] = float(min.z);
    }

    // Moves the walk to a grid with cells 2^shift times bigger.
    void coarsen(int shift)
    {
        cell_ *= float(1 << shift);
        per_cell_ = 1 / cell_;
        for (size_t a = 0; a < 3; ++a) {
            n_[a] = ((n_[a] - 1) >> shift) + 1;
            here_[a] >>= shift;
        }
        set_bounds();
    }
    void jump_to(const TrackPoint& p)
    {
        here_ = cell_at(&p.x);
        set_bounds();
    }
    bool inside(const TrackPoint& p) const
    {
        return p.x >= lo_[0] && p.x < hi_[0] && p.y >= lo_[1] && p.y < hi_[1] && p.z >= lo_[2] && p.z < hi_[2];
    }
    const CellCoords& here() const { return here_; }

    // Follows the move from a to b through every cell it crosses, one face
    // at a time (a 3D DDA), calling visit(cell) for each cell after the
    // first; ends in b's cell.
    template <class Visit>
    void follow(const TrackPoint& a, const TrackPoint& b, Visit visit)
    {
        constexpr float never = std::numeric_limits<float>::infinity();
        const CellCoords end = cell_at(&b.x);
        const float from[3] = {a.x, a.y, a.z};
        const float to[3] = {b.x, b.y, b.z};
        // For each axis: the part of the move at which it crosses into the
        // next cell, and the part that crossing a whole cell takes.
        float next[3], delta[3];
        size_t step[3];
        size_t left = 0;
        for (size_t k = 0; k < 3; ++k) {
            next[k] = never;
            delta[k] = 0;
            step[k] = 1;
            if (end[k] == here_[k])
                continue;
            const bool up = end[k] > here_[k];
            left += up ? end[k] - here_[k] : here_[k] - end[k];
            if (!up)
                step[k] = size_t(0) - 1; // adding it steps down
            const float d = to[k] - from[k];
            if ((up && d <= 0) || (!up && d >= 0)) {
                next[k] = 0; // a point on a boundary rounded over: step at once
                continue;
            }
            const float boundary = origin_[k] + float(here_[k] + (up ? 1 : 0)) * cell_;
            next[k] = (boundary - from[k]) / d;
            delta[k] = cell_ / std::fabs(d);
        }
        for (; left > 0; --left) {
            size_t axis = next[1] < next[0] ? 1 : 0;
            if (next[2] < next[axis])
                axis = 2;
            here_[axis] += step[axis];
            next[axis] = here_[axis] == end[axis] ? never : next[axis] + delta[axis];
            visit(here_);
        }
        set_bounds();
    }

private:
    CellCoords cell_at(const float* p) const
    {
        CellCoords c;
        for (size_t a = 0; a < 3; ++a) {
            const float f = std::min((p[a] - origin_[a]) * per_cell_, float(n_[a] - 1));
            c[a] = f > 0 ? size_t(uint32_t(f)) : 0;
        }
        return c;
    }
    // The edge cells reach out to take the points that fall outside the
    // box by rounding.
    void set_bounds()
    {
        constexpr float far = std::numeric_limits<float>::infinity();
        for (size_t a = 0; a < 3; ++a) {
            lo_[a] = here_[a] == 0 ? -far : origin_[a] + float(here_[a]) * cell_;
            hi_[a] = here_[a] + 1 >= n_[a] ? far : origin_[a] + float(here_[a] + 1) * cell_;
        }
    }

    float cell_, per_cell_;
    float origin_[3];
    CellCoords n_;
    CellCoords here_{};
    float lo_[3] = {}, hi_[3] = {};
};

} // namespace

void PathCover::build(const TrackPath& path, const Coords& box_min, const Coords& box_max)
{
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

    // One walk of the path on the finest grid still built serves every
    // grid: a cell on a grid 2^k times coarser is the walk's cell halved k
    // times.
    PathWalk walk(box_min, cell, n);
    struct Built {
        CoverBuild* build;
        size_t shift; // from the walk's cells to this grid's
    };
    std::array<Built, LEVELS> built{};
    size_t built_count = 0;
    for (; built_count < builds.size(); ++built_count)
        built[built_count] = Built{builds[built_count].get(), built_count};
    const auto on_grid = [](const CellCoords& c, size_t shift) {
        return CellCoords{c[0] >> shift, c[1] >> shift, c[2] >> shift};
    };
    const size_t limit = std::min((path.size() - 1) / 2, MAX_SEGMENTS);
    // A grid past the limit cannot pay off: it is dropped, and the walk
    // goes on over the finest one left.
    const auto drop_full = [&] {
        size_t kept = 0;
        for (size_t k = 0; k < built_count; ++k) {
            CoverBuild& build = *built[k].build;
            if (build.level.segment_count() < limit) {
                built[kept++] = built[k];
            } else {
                build.alive = false;
                build.level = PathCoverLevel();
            }
        }
        built_count = kept;
        if (kept > 0 && built[0].shift > 0) {
            const size_t shift = built[0].shift;
            walk.coarsen(int(shift));
            for (size_t k = 0; k < kept; ++k)
                built[k].shift -= shift;
        }
        return kept > 0;
    };

    walk.jump_to(path[0]);
    bool rapid = path[1].rapid;
    for (size_t k = 0; k < built_count; ++k)
        built[k].build->walker(rapid).start_run(path[0], on_grid(walk.here(), built[k].shift));
    for (size_t i = 1; i < path.size(); ++i) {
        const TrackPoint& b = path[i];
        if (b.rapid == rapid && walk.inside(b))
            continue; // the same cell on every grid
        const TrackPoint& a = path[i - 1];
        if (b.rapid != rapid) {
            // A run of the other kind starts at a.
            for (size_t k = 0; k < built_count; ++k) {
                built[k].build->walker(rapid).finish_run(a);
                built[k].build->walker(b.rapid).start_run(a, on_grid(walk.here(), built[k].shift));
            }
            rapid = b.rapid;
        }
        walk.follow(a, b, [&](const CellCoords& c) {
            for (size_t k = 0; k < built_count; ++k)
                built[k].build->walker(rapid).step(on_grid(c, built[k].shift));
        });
        if (!drop_full())
            break;
    }

    size_t reference = path.size() - 1; // lines of the next finer picture
    for (auto& build : builds) {
        if (!build->alive)
            continue;
        build->walker(rapid).finish_run(path.back());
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
const PathCoverLevel* PathCover::level_within(size_t max_segments) const
{
    for (const PathCoverLevel& level : levels_) {
        if (level.segment_count() <= max_segments)
            return &level;
    }
    return nullptr;
}

size_t PathCover::memory_bytes() const
{
    size_t bytes = 0;
    for (const PathCoverLevel& level : levels_)
        bytes += level.memory_bytes();
    return bytes;
}
