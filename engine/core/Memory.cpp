#include "engine/core/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::Memory {

void ReturnFreePages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace engine::Memory
