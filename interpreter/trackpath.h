// The recorded tool path: one contiguous array of small track points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Interpreter {

// One recorded position: the end of a move. 20 bytes.
struct TrackPoint {
    bool rapid : 1;    // a traverse
    int32_t line : 31; // line current when the point was recorded
    int32_t speed;     // feed or traverse speed, truncated
    float x, y, z;

    TrackPoint() : rapid(false), line(0), speed(0), x(0), y(0), z(0) {}
    TrackPoint(bool rapid_, int32_t line_, int32_t speed_, float x_, float y_, float z_)
        : speed(speed_), x(x_), y(y_), z(z_)
    {
        // Both bit fields in one store, as the ABI lays them out (from the
        // lowest bit): set one by one, the second would read the word back.
        const uint32_t head = uint32_t(rapid_) | uint32_t(line_) << 1;
        std::memcpy(static_cast<void*>(this), &head, sizeof head);
    }
};
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a point's bit fields are set as one word");
static_assert(sizeof(TrackPoint) == 20, "track points must stay small");
static_assert(std::is_trivially_copyable<TrackPoint>::value, "track points are moved as bytes");

// A growable contiguous array of track points. A small path lives on the
// heap; from 1 MiB on it lives in a mapping of its own, in huge pages where
// the system gives them, and grows by doubling the mapping: the system moves
// the pages instead of copying them (whatever the C library's thresholds
// say) and untouched capacity costs no memory, so a path of n points holds
// about 20·n bytes at its peak, not the two or three times that a vector's
// copy-on-growth needs, and a page fault comes every 2 MiB instead of every
// 4 KiB. Element access is as with std::vector.
class TrackPath {
public:
    TrackPath() = default;
    TrackPath(const TrackPath& other);
    TrackPath& operator=(const TrackPath& other);
    TrackPath(TrackPath&& other) noexcept { swap(other); }
    TrackPath& operator=(TrackPath&& other) noexcept;
    ~TrackPath();

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_t capacity() const { return capacity_; }

    TrackPoint* data() { return data_; }
    const TrackPoint* data() const { return data_; }
    TrackPoint& operator[](size_t i) { return data_[i]; }
    const TrackPoint& operator[](size_t i) const { return data_[i]; }
    TrackPoint& front() { return data_[0]; }
    const TrackPoint& front() const { return data_[0]; }
    TrackPoint& back() { return data_[size_ - 1]; }
    const TrackPoint& back() const { return data_[size_ - 1]; }
    TrackPoint* begin() { return data_; }
    TrackPoint* end() { return data_ + size_; }
    const TrackPoint* begin() const { return data_; }
    const TrackPoint* end() const { return data_ + size_; }

    void push_back(const TrackPoint& p)
    {
        if (size_ == capacity_)
            grow(size_ + 1);
        data_[size_++] = p;
    }
    void reserve(size_t n)
    {
        if (n > capacity_)
            resize_storage(n);
    }
    // Empties the path; the storage is kept.
    void clear() { size_ = 0; }
    void shrink_to_fit();
    void swap(TrackPath& other) noexcept;

private:
    void grow(size_t needed);
    void resize_storage(size_t n);

    void release();

    TrackPoint* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
    size_t mapped_bytes_ = 0; // the mapping's length; 0 while on the heap
};

inline void swap(TrackPath& a, TrackPath& b) noexcept
{
    a.swap(b);
}

} // namespace Interpreter
