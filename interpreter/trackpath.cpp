/*
 * Storage for TrackPath in two regimes: realloc on the heap below 1 MiB, and from then on a
 * private anonymous mapping in whole 2 MiB units, grown by mremap so that pages move instead of
 * being copied. mapped_bytes_ tells which regime holds data_, and release, resize_storage and
 * shrink_to_fit each branch on it. Copying reserves and copies the points as bytes, copy
 * assignment builds a temporary and swaps it in, and moving swaps with an empty path.
 */
#include "interpreter/trackpath.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace Interpreter {

namespace {

// From this size on the points live in a mapping of their own.
constexpr size_t MAPPED_FROM_BYTES = size_t(1) << 20;
// The size of a huge page: a mapping is a whole number of them.
constexpr size_t HUGE_PAGE_BYTES = size_t(2) << 20;

size_t round_up(size_t n, size_t unit)
{
    // The smallest multiple of unit not below n: 3 MiB in 2 MiB units gives 4 MiB.
    return (n + unit - 1) / unit * unit;
}

} // namespace

TrackPath::TrackPath(const TrackPath& other)
{
    reserve(other.size_);
    if (other.size_)
        memcpy(data_, other.data_, other.size_ * sizeof(TrackPoint));
    size_ = other.size_;
}

TrackPath& TrackPath::operator=(const TrackPath& other)
{
    if (this != &other) {
        TrackPath copy(other);
        swap(copy);
    }
    return *this;
}

TrackPath& TrackPath::operator=(TrackPath&& other) noexcept
{
    if (this != &other) {
        // The old storage passes to gone and is released when gone leaves scope; the second swap
        // then takes other's storage and leaves other empty.
        TrackPath gone;
        gone.swap(*this);
        swap(other);
    }
    return *this;
}

TrackPath::~TrackPath()
{
    release();
}

void TrackPath::release()
{
    // Storage must be freed the way it was obtained: munmap for a mapping, free for heap memory or
    // null.
    if (mapped_bytes_)
        munmap(data_, mapped_bytes_);
    else
        free(data_);
    data_ = nullptr;
    capacity_ = 0;
    mapped_bytes_ = 0;
}

void TrackPath::swap(TrackPath& other) noexcept
{
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    std::swap(mapped_bytes_, other.mapped_bytes_);
}

void TrackPath::grow(size_t needed)
{
    // Doubling keeps pushes amortised constant; the first growth gives 1024 points, 20 KiB.
    size_t n = capacity_ ? capacity_ * 2 : 1024;
    if (n < needed)
        n = needed;
    resize_storage(n);
}

void TrackPath::resize_storage(size_t n)
{
    // Keeps n * sizeof(TrackPoint) from overflowing.
    if (n > SIZE_MAX / sizeof(TrackPoint))
        throw std::bad_alloc();
    const size_t bytes = n * sizeof(TrackPoint);
    // Once mapped, storage stays mapped; only heap storage below the threshold goes through
    // realloc.
    if (!mapped_bytes_ && bytes < MAPPED_FROM_BYTES) {
        void* p = realloc(data_, bytes);
        if (!p)
            throw std::bad_alloc();
        data_ = static_cast<TrackPoint*>(p);
        capacity_ = n;
        return;
    }
    // Example: 60,000 points are 1,200,000 bytes, which round up to one 2 MiB mapping of 104,857
    // points.
    const size_t length = round_up(bytes, HUGE_PAGE_BYTES);
    void* p = nullptr;
    if (mapped_bytes_) {
        p = mremap(data_, mapped_bytes_, length, MREMAP_MAYMOVE);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
    } else {
        // Leaving the heap is the one copy: the points go into the new mapping and the heap block
        // is freed.
        p = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        if (size_)
            memcpy(p, data_, size_ * sizeof(TrackPoint));
        free(data_);
    }
    // Only a wish: without huge pages the mapping works the same.
    madvise(p, length, MADV_HUGEPAGE);
    data_ = static_cast<TrackPoint*>(p);
    mapped_bytes_ = length;
    // Capacity counts every point the rounded mapping holds, so later pushes fill it before the
    // next growth.
    capacity_ = length / sizeof(TrackPoint);
}

void TrackPath::shrink_to_fit()
{
    if (size_ == capacity_)
        return;
    // An empty path gives back all its storage.
    if (size_ == 0) {
        release();
        return;
    }
    if (!mapped_bytes_) {
        resize_storage(size_);
        return;
    }
    // The mapping is cut in place to whole pages after the last point.
    const size_t length = round_up(size_ * sizeof(TrackPoint), size_t(sysconf(_SC_PAGESIZE)));
    // When the cut fails the mapping keeps its old length, and mapped_bytes_ still matches what
    // release must unmap.
    if (length < mapped_bytes_ && mremap(data_, mapped_bytes_, length, 0) != MAP_FAILED)
        mapped_bytes_ = length;
    capacity_ = size_;
}

} // namespace Interpreter
