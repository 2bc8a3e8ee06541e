#include "engine/sdl/stereo_chunk.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace wl {

bool sdlConvertsSampleBySample() { return !SDL_HasSSE2() && !SDL_HasNEON(); }

Mix_Chunk* stereoChunkFromMono(SDL_RWops* file, int rate) {
  if (!file) return nullptr;
  const Sint64 start = SDL_RWtell(file);
  SDL_AudioSpec spec;
  Uint8* pcm = nullptr;
  Uint32 length = 0;
  const bool loaded = SDL_LoadWAV_RW(file, 0, &spec, &pcm, &length) != nullptr;
  // The mixer drops a last odd byte, as a sample cut in half.
  const Uint32 samples = length / 2;
  Sint16* out = nullptr;
  Mix_Chunk* chunk = nullptr;
  if (loaded && spec.format == AUDIO_S16SYS && spec.channels == 1 && spec.freq == rate && samples > 0 &&
      samples <= SDL_MAX_UINT32 / 4) {
    out = static_cast<Sint16*>(SDL_malloc(static_cast<std::size_t>(samples) * 4));
    chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
  }
  if (!out || !chunk) {
    SDL_free(out);
    SDL_free(chunk);
    if (loaded) SDL_FreeWAV(pcm);
    SDL_RWseek(file, start, RW_SEEK_SET);
    return nullptr;
  }
  for (Uint32 i = 0; i < samples; ++i) {
    Sint16 x;
    std::memcpy(&x, pcm + 2 * static_cast<std::size_t>(i), 2);
    out[2 * static_cast<std::size_t>(i)] = out[2 * static_cast<std::size_t>(i) + 1] = throughSdlFloat(x);
  }
  SDL_FreeWAV(pcm);
  // As the mixer's own loader makes a chunk: it frees both buffers with SDL's allocator.
  chunk->allocated = 1;
  chunk->abuf = reinterpret_cast<Uint8*>(out);
  chunk->alen = samples * 4;
  chunk->volume = MIX_MAX_VOLUME;
  return chunk;
}

}  // namespace wl
