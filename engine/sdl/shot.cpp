/*
 * Draws one frame of the engine into an off-screen surface with SDL's software renderer and saves
 * it as a PNG, returning true only when the file was written.
 */
#include "engine/sdl/shot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>

#include "engine/sdl/content_mapping.h"
#include "engine/sdl/frame_renderer.h"

namespace wl {

bool renderShot(Engine& engine, const std::string& assetsDir, const std::string& pngPath, double scale) {
  // Written as !(scale > 0) so that NaN is refused too, along with zero and negative scales.
  if (!(scale > 0) || scale > 16) return false;
  const int w = static_cast<int>(std::lround(kContentWidth * scale));
  const int h = static_cast<int>(std::lround(kContentHeight * scale));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  bool ok = false;
  if (SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface)) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    {
      // The inner block ends the frame renderer's life before SDL_DestroyRenderer takes away the
      // renderer it was given.
      FrameRenderer frame(r, assetsDir);
      DialogInput dialog(engine);  // the selection the keys moved
      frame.draw(engine, shotArea(scale), dialog.state());
    }
    // SDL may still hold queued drawing; it has to reach the surface before the pixels are saved.
    SDL_RenderFlush(r);
    ok = IMG_SavePNG(surface, pngPath.c_str()) == 0;
    SDL_DestroyRenderer(r);
  }
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace wl
