#include "engine/core/Memory.h"

#include <cstdlib> // defines __GLIBC__ on the C library that has the calls below

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::Memory {

void ReturnFreePages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void MapLargeBlocks() {
#if defined(__GLIBC__)
    // Setting the size turns the raising off.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

} // namespace engine::Memory
