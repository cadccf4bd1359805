#include "trackpath.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace Interpreter {

TrackPath::TrackPath(const TrackPath& other) {
    reserve(other.size_);
    if (other.size_)
        memcpy(data_, other.data_, other.size_ * sizeof(TrackPoint));
    size_ = other.size_;
}

TrackPath& TrackPath::operator=(const TrackPath& other) {
    if (this != &other) {
        TrackPath copy(other);
        swap(copy);
    }
    return *this;
}

TrackPath& TrackPath::operator=(TrackPath&& other) noexcept {
    if (this != &other) {
        TrackPath gone;
        gone.swap(*this);
        swap(other);
    }
    return *this;
}

TrackPath::~TrackPath() { free(data_); }

void TrackPath::swap(TrackPath& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
}

void TrackPath::grow(size_t needed) {
    size_t n = capacity_ ? capacity_ * 2 : 1024;
    if (n < needed)
        n = needed;
    resize_storage(n);
}

void TrackPath::resize_storage(size_t n) {
    void* p = realloc(data_, n * sizeof(TrackPoint));
    if (!p)
        throw std::bad_alloc();
    data_ = static_cast<TrackPoint*>(p);
    capacity_ = n;
}

void TrackPath::shrink_to_fit() {
    if (size_ == capacity_)
        return;
    if (size_ == 0) {
        free(data_);
        data_ = nullptr;
        capacity_ = 0;
        return;
    }
    resize_storage(size_);
}

} // namespace Interpreter
