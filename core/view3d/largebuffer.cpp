/*
 * Advises the kernel to back a buffer with huge pages, only on Linux where MADV_HUGEPAGE exists.
 */
#include "view3d/largebuffer.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

void advise_huge_pages(void* data, size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr uintptr_t HUGE_PAGE = uintptr_t(2) << 20;
    // begin rounds up and end rounds down to 2 MB, so only whole huge pages inside the buffer are
    // advised. A 3 MB buffer starting 1 MB past a boundary gets one block; a 1 MB buffer gets
    // none.
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(HUGE_PAGE - 1);
    if (data && end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE); // a hint: failure changes nothing
#else
    (void)data;
    (void)bytes;
#endif
}
