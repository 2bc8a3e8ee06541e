/*
 * Walks a WAV file's chunk heads by seeking from one to the next, never reading the sound data,
 * and accepts the file only if the declared sizes fit.
 */
#include "engine/sdl/wav_sizes.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace wl {

namespace {

struct ChunkHead {
  char id[4];
  Uint32 size;
};

bool readHead(SDL_RWops* file, Sint64 at, ChunkHead& head) {
  Uint8 b[8];
  if (SDL_RWseek(file, at, RW_SEEK_SET) != at || SDL_RWread(file, b, 1, 8) != 8) return false;
  std::memcpy(head.id, b, 4);
  // RIFF sizes are little-endian, so the bytes are put together by hand to read the same on any
  // machine.
  head.size = static_cast<Uint32>(b[4]) | static_cast<Uint32>(b[5]) << 8 | static_cast<Uint32>(b[6]) << 16 |
              static_cast<Uint32>(b[7]) << 24;
  return true;
}

bool is(const ChunkHead& h, const char* id) { return std::memcmp(h.id, id, 4) == 0; }

bool check(SDL_RWops* file) {
  const Sint64 fileSize = SDL_RWsize(file);
  ChunkHead riff{};
  char wave[4];
  if (fileSize < 12 || !readHead(file, 0, riff) || !is(riff, "RIFF") || SDL_RWread(file, wave, 1, 4) != 4 ||
      std::memcmp(wave, "WAVE", 4) != 0)
    return false;
  // The RIFF size leaves out its own 8-byte head: 36 means the file ends at 44.
  const Sint64 end = riff.size == 0 ? fileSize : Sint64{8} + riff.size;
  if (end > fileSize) return false;
  bool format = false, data = false;
  // Chunks start on even offsets: one of odd size is followed by a pad byte.
  for (Sint64 at = 12; at + 8 <= end;) {
    ChunkHead chunk{};
    if (!readHead(file, at, chunk)) return false;
    // Summed in 64 bits, so a size near 4 GB cannot wrap round to a small offset.
    const Sint64 next = at + 8 + chunk.size;
    if (next > fileSize) return false;
    format = format || is(chunk, "fmt ");
    data = data || is(chunk, "data");
    at = next + (chunk.size & 1);
  }
  return format && data;
}

}  // namespace

bool wavSizesFit(SDL_RWops* file) {
  if (!file) return false;
  const bool fits = check(file);
  // Rewinds whatever the verdict; a failed rewind refuses the file too.
  return SDL_RWseek(file, 0, RW_SEEK_SET) == 0 && fits;
}

}  // namespace wl
