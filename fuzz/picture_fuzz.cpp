// A picture file of arbitrary bytes through the texture cache on a software renderer, under
// both of the names the game loads pictures by: it loads or becomes the placeholder, and a
// frame that shows it draws.
#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/sdl/texture_cache.h"
#include "fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // SDL keeps its error text in a buffer made on the first error and kept for good: made here,
  // before the first input, it is not taken for a leak of one.
  static const bool errorBuffer = (SDL_SetError("start"), SDL_ClearError(), true);
  (void)errorBuffer;
  static SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  static SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) std::abort();
  const std::string& dir = wl::fuzz::freshFolder();
  for (const char* name : {"fuzz.png", "fuzz.jpg"}) {
    wl::fuzz::writeFile(dir + "/" + name, data, size);
    wl::TextureCache cache(renderer, dir);
    const wl::TextureCache::Entry& e = cache.get(name, "");
    SDL_Texture* t = e.texture ? e.texture : cache.placeholder();
    if (!t) std::abort();
    const SDL_Rect dst{0, 0, 64, 64};
    SDL_RenderCopy(renderer, t, nullptr, &dst);
    if (e.texture && (e.width <= 0 || e.height <= 0)) std::abort();
  }
  return 0;
}
