/*
 * Records loop ranges of a source text and copies the lines read inside them, keyed by text and
 * offset, within MAX_BYTES. clear resets both for another run.
 */
#include "interpreter/internal/keptlines.h"

#include <cstring>

namespace Interpreter {

namespace {
// What a kept line costs besides its text: the map's node and the string.
constexpr std::size_t LINE_OVERHEAD = 96;
} // namespace

void KeptLines::clear()
{
    loops_.clear();
    lines_.clear();
    bytes_ = 0;
}

void KeptLines::add_loop(const void* text, std::int64_t start, std::int64_t end)
{
    // Empty or reversed ranges are dropped, as are ranges inside one already recorded; beyond
    // MAX_LOOPS, ranges are ignored.
    if (start >= end)
        return;
    for (const Loop& loop : loops_)
        if (loop.text == text && loop.start <= start && end <= loop.end)
            return;
    if (loops_.size() < MAX_LOOPS)
        loops_.push_back({text, start, end});
}

void KeptLines::keep(const void* text, std::int64_t offset, const char* line, std::int64_t consumed)
{
    if (loops_.empty())
        return;
    bool in_loop = false;
    for (const Loop& loop : loops_)
        in_loop = in_loop || (loop.text == text && loop.start <= offset && offset < loop.end);
    const std::size_t length = std::strlen(line);
    // A line is charged its length plus LINE_OVERHEAD: a 20-byte line costs 116 bytes.
    if (!in_loop || bytes_ + length + LINE_OVERHEAD > MAX_BYTES)
        return;
    if (lines_.emplace(Key{text, offset}, Line{std::string(line, length), consumed}).second)
        bytes_ += length + LINE_OVERHEAD;
}

} // namespace Interpreter
