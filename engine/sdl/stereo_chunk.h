// A mono sound made ready for a stereo mixer without SDL's general converter. All of the game's
// sounds are mono 16-bit at the mixer's rate, and SDL turns each into stereo in three passes over a
// buffer that grows fourfold (to float, to two channels, back to 16 bits); in the browser that is
// most of what building a puzzle's sounds costs. One loop makes the same samples.
#pragma once

#include <SDL2/SDL_mixer.h>

namespace wl {

// SDL's portable converter takes a sample through float (x / 32768, then × 32767, cut towards
// zero), which moves every sample but the lowest one step towards zero. Its vector converters
// (SSE2, NEON) round instead, and only in the middle of a buffer.
constexpr Sint16 throughSdlFloat(Sint16 x) {
  if (x > 0) return static_cast<Sint16>(x - 1);
  if (x < 0 && x > -32768) return static_cast<Sint16>(x + 1);
  return x;
}

// True where SDL converts sound with its portable converter only (no SSE2, no NEON: the browser),
// so that throughSdlFloat is exactly what it would make.
bool sdlConvertsSampleBySample();

// The sound of a WAV that SDL reads as mono 16-bit at `rate` Hz, as a chunk for a mixer of 16-bit
// stereo at that rate: both channels throughSdlFloat of the sample, as SDL's portable converter
// makes them; the mixer frees it. Null, with the file rewound, for anything else (another format,
// rate or channel count, no samples, a file SDL cannot read), which then goes SDL's way.
Mix_Chunk* stereoChunkFromMono(SDL_RWops* file, int rate);

}  // namespace wl
