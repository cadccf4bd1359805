// Large buffers filled once and kept: the memory of a path's coarser copies.
// Touching fresh memory page by page costs a page fault every 4 KB, which on
// some machines (virtual ones above all) is as slow as writing the data
// many times over; huge pages take one fault per 2 MB.
#pragma once

#include <cstddef>
#include <vector>

// Asks the system for huge pages under the whole 2 MB blocks of a buffer
// not yet written (no effect where that is not available or the buffer is
// small).
void advise_huge_pages(void* data, size_t bytes);

// Reserves room for n more elements, on huge pages where worth it.
template <class T>
void reserve_large(std::vector<T>& v, size_t n)
{
    v.reserve(v.size() + n);
    advise_huge_pages(v.data() + v.size(), (v.capacity() - v.size()) * sizeof(T));
}

// Gives back a vector's unused room: the elements move into a buffer of
// their exact size, itself on huge pages where worth it.
template <class T>
void shrink_large(std::vector<T>& v)
{
    if (v.capacity() == v.size())
        return;
    std::vector<T> exact;
    reserve_large(exact, v.size());
    exact.assign(v.begin(), v.end());
    v.swap(exact);
}
