#include "engine/core/Memory.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <utility>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// The calls tune glibc's allocator; a sanitizer brings an allocator of its own.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define JIGSAW_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define JIGSAW_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__GLIBC__) && !defined(JIGSAW_OWN_ALLOCATOR)
#define JIGSAW_GLIBC_ALLOCATOR 1
#endif

namespace {

constexpr std::size_t kMiB = 1024 * 1024;

#if defined(JIGSAW_GLIBC_ALLOCATOR)
std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

void* Touched(std::size_t bytes) {
    auto* block = static_cast<unsigned char*>(std::malloc(bytes));
    for (std::size_t i = 0; i < bytes; i += 512)
        block[i] = 1;
    return block;
}
#endif

} // namespace

TEST(Memory, FreedHeapPagesGoBackToTheSystem) {
#if defined(JIGSAW_GLIBC_ALLOCATOR)
    // 32 MiB of small blocks on the heap; every 64th stays in use, so that the free
    // space lies between blocks in use and freeing cannot shrink the heap from its top.
    std::vector<void*> blocks;
    for (int i = 0; i < 4096; ++i)
        blocks.push_back(Touched(8 * 1024));
    const std::size_t full = ResidentBytes();
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (i % 64 != 63)
            std::free(std::exchange(blocks[i], nullptr));
    ASSERT_GT(ResidentBytes() + 8 * kMiB, full) << "the allocator handed the pages back by itself";
    engine::Memory::ReturnFreePages();
    EXPECT_LT(ResidentBytes() + 24 * kMiB, full);
    for (void* block : blocks)
        std::free(block);
#else
    GTEST_SKIP() << "not glibc's allocator";
#endif
}

TEST(Memory, LargeBlocksGetPagesOfTheirOwnAfterALargerOneIsFreed) {
#if defined(JIGSAW_GLIBC_ALLOCATOR)
    engine::Memory::MapLargeBlocks();
    // glibc's own rule would now place blocks up to 8 MiB on the heap.
    std::free(Touched(8 * kMiB));
    const auto mapped = mallinfo2().hblks;
    void* picture = Touched(2 * kMiB);
    EXPECT_EQ(mallinfo2().hblks, mapped + 1);
    const std::size_t resident = ResidentBytes();
    std::free(picture);
    EXPECT_LT(ResidentBytes() + kMiB, resident);
#else
    GTEST_SKIP() << "not glibc's allocator";
#endif
}
