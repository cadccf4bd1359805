#include "view3d/pathdrawlist.h"

#include <algorithm>

using Interpreter::TrackPath;
using Interpreter::TrackPoint;

void PathDrawList::clear()
{
    feed_ = PathRuns();
    rapid_ = PathRuns();
    points_ = 0;
}

void PathDrawList::build(const TrackPath& path)
{
    clear();
    points_ = path.size();
    // Count first so that each table is allocated once at its exact size.
    size_t feed_runs = 0;
    size_t rapid_runs = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        if (i == 1 || path[i].rapid != path[i - 1].rapid)
            ++(path[i].rapid ? rapid_runs : feed_runs);
    }
    feed_.first.reserve(feed_runs);
    feed_.count.reserve(feed_runs);
    rapid_.first.reserve(rapid_runs);
    rapid_.count.reserve(rapid_runs);

    size_t i = 1;
    while (i < path.size()) {
        const bool rapid = path[i].rapid;
        size_t end = i + 1;
        while (end < path.size() && path[end].rapid == rapid)
            ++end;
        // Segments i .. end - 1: the strip of points i - 1 .. end - 1.
        PathRuns& runs = rapid ? rapid_ : feed_;
        runs.first.push_back(int32_t(i - 1));
        runs.count.push_back(int32_t(end - i + 1));
        i = end;
    }
}

void PathDrawList::build(const TrackPath& path, const std::vector<size_t>& kind_changes)
{
    clear();
    points_ = path.size();
    if (path.size() < 2)
        return;
    // Run starts (by their first segment): segment 1, then every change of
    // kind after it.
    const auto begin = std::upper_bound(kind_changes.begin(), kind_changes.end(), size_t(1));
    const auto end = std::lower_bound(begin, kind_changes.end(), path.size());
    const size_t runs = 1 + size_t(end - begin);
    const bool first_rapid = path[1].rapid;
    // Kinds alternate from run to run.
    const size_t first_kind_runs = (runs + 1) / 2;
    PathRuns& first = first_rapid ? rapid_ : feed_;
    PathRuns& second = first_rapid ? feed_ : rapid_;
    first.first.reserve(first_kind_runs);
    first.count.reserve(first_kind_runs);
    second.first.reserve(runs - first_kind_runs);
    second.count.reserve(runs - first_kind_runs);
    size_t start = 1;
    bool odd = false;
    for (auto it = begin;; ++it) {
        const size_t stop = it == end ? path.size() : *it;
        // Segments start .. stop - 1: the strip of points start - 1 .. stop - 1.
        PathRuns& out = odd ? second : first;
        out.first.push_back(int32_t(start - 1));
        out.count.push_back(int32_t(stop - start + 1));
        if (it == end)
            break;
        start = stop;
        odd = !odd;
    }
}

PathRunsCut PathDrawList::cut(bool rapid, int64_t last_point) const
{
    const PathRuns& runs = rapid ? rapid_ : feed_;
    PathRunsCut out;
    if (last_point <= 0)
        return out;
    // Runs are in path order and do not overlap except at shared end points,
    // so the runs ending at or before last_point are a prefix.
    const auto ends_before = [&](size_t r) { return int64_t(runs.first[r]) + runs.count[r] - 1 <= last_point; };
    size_t lo = 0;
    size_t hi = runs.first.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (ends_before(mid))
            lo = mid + 1;
        else
            hi = mid;
    }
    out.whole = int32_t(lo);
    if (lo < runs.first.size() && runs.first[lo] < last_point) {
        out.partial_first = runs.first[lo];
        out.partial_count = int32_t(last_point - runs.first[lo] + 1);
    }
    return out;
}

size_t PathDrawList::memory_bytes() const
{
    return (feed_.first.capacity() + feed_.count.capacity() + rapid_.first.capacity() + rapid_.count.capacity()) *
           sizeof(int32_t);
}
