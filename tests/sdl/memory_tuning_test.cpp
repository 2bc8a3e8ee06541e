// How the C library serves the game's memory once it is tuned: pictures are mapped on their own,
// and the software renderer's per-frame scratch blocks are reused from the heap frame after frame.
#include "engine/sdl/memory_tuning.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/resource.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define WL_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define WL_OWN_ALLOCATOR 1
#endif
#endif

namespace wl {
namespace {

#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33) && !defined(WL_OWN_ALLOCATOR)
#define WL_GLIBC_HEAP 1

// Mesa's llvmpipe bins a frame into blocks of 64 KiB of data plus a small header.
constexpr std::size_t kDriverScratchBlock = 64 * 1024 + 16;

// Writes one byte a page, so that the block is really backed by memory.
void touch(void* p, std::size_t bytes) {
  auto* c = static_cast<volatile char*>(p);
  for (std::size_t i = 0; i < bytes; i += 4096) c[i] = 1;
  c[bytes - 1] = 1;
}

long minorFaults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}
#endif

TEST(MemoryTuning, PicturesAreMappedAndScratchBlocksAreNot) {
#if defined(WL_GLIBC_HEAP)
  tuneMemoryForPictures();
  struct Case {
    const char* what;
    std::size_t bytes;
    bool mapped;
  };
  const Case cases[] = {
      {"a small picture, 64 x 64", 64 * 64 * 4, false},
      {"the software renderer's scratch block", kDriverScratchBlock, false},
      {"a 256 x 256 picture", 256 * 256 * 4, true},
      {"a background at @2x, 1386 x 720", 1386 * 720 * 4, true},
  };
  for (const Case& c : cases) {
    const std::size_t before = mallinfo2().hblks;
    void* p = std::malloc(c.bytes);
    ASSERT_NE(p, nullptr);
    touch(p, c.bytes);
    EXPECT_EQ(mallinfo2().hblks - before, c.mapped ? 1u : 0u) << c.what;
    std::free(p);
  }
#else
  GTEST_SKIP() << "not glibc's own allocator";
#endif
}

TEST(MemoryTuning, FrameAfterFrameTheScratchCostsNoPageFaults) {
#if defined(WL_GLIBC_HEAP)
  tuneMemoryForPictures();
  // About what a 960 x 640 frame of a finished puzzle takes, allocated while binning; when the
  // frame is out the driver frees all but its newest block, which it keeps for the next frame.
  constexpr int kBlocksPerFrame = 60;
  void* kept = nullptr;
  auto frame = [&kept] {
    std::vector<void*> blocks;
    for (int i = 0; i < kBlocksPerFrame; ++i) {
      blocks.push_back(std::malloc(kDriverScratchBlock));
      ASSERT_NE(blocks.back(), nullptr);
      touch(blocks.back(), kDriverScratchBlock);
    }
    std::free(kept);
    kept = blocks.back();
    blocks.pop_back();
    for (void* b : blocks) std::free(b);
  };
  frame();
  const long before = minorFaults();
  for (int k = 0; k < 20; ++k) frame();
  std::free(kept);
  // Mapped afresh each frame, every block would fault in each of its 17 pages: over 20000 here.
  EXPECT_LT(minorFaults() - before, kBlocksPerFrame);
#else
  GTEST_SKIP() << "not glibc's own allocator";
#endif
}

}  // namespace
}  // namespace wl
