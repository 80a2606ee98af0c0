#include "platform/memory.h"

#include <cstdlib> // the C library's own macros, __GLIBC__ among them
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform
{

void setUpMemory()
{
#if defined(__GLIBC__)
    // Both at once: setting either one stops the allocator from moving the other.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

} // namespace platform
