#include "engine/sdl/memory_tuning.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace wl {

#if defined(__GLIBC__)
namespace {

// A block of 128 KiB or more (a 128 × 256 picture) is mapped on its own. A fixed threshold also
// stops the C library from raising it after each freed picture, which would let the next scene's
// pictures fill the heap and keep it at its peak. It must stay above 64 KiB: Mesa's software
// renderer takes its per-frame scratch in blocks of just over 64 KiB and frees them after every
// frame; mapped, each of them costs page faults and a TLB flush on every core the renderer's
// threads run on, some 2.5 ms a frame at 960 × 640.
constexpr int kMapThresholdBytes = 128 * 1024;
constexpr int kTrimThresholdBytes = 128 * 1024;

}  // namespace

void tuneMemoryForPictures() {
  mallopt(M_MMAP_THRESHOLD, kMapThresholdBytes);
  mallopt(M_TRIM_THRESHOLD, kTrimThresholdBytes);
}
#else
// Other C libraries (the browser's) keep their own policy.
void tuneMemoryForPictures() {}
#endif

}  // namespace wl
