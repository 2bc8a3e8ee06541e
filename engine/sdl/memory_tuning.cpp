#include "engine/sdl/memory_tuning.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace wl {

#if defined(__GLIBC__)
namespace {

// A 128 × 128 picture is 64 KiB; anything larger is mapped on its own. A fixed threshold also
// stops the C library from raising it after each freed picture, which would let the next
// scene's pictures fill the heap and keep it at its peak.
constexpr int kMapThresholdBytes = 64 * 1024;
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
