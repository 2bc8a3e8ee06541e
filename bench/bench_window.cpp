/*
 * Opens an SDL window with an accelerated renderer, clears it and names the driver behind it.
 * Construction stops at the first step that fails and leaves the renderer null, so callers check
 * ok() before they draw.
 */
#include "bench/bench_window.h"

namespace wl::bench {

BenchWindow::BenchWindow(int width, int height) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // SDL reads this hint while creating the renderer, so it must be set before that call.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  window_ = SDL_CreateWindow("Wavelorn bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
}

BenchWindow::~BenchWindow() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  // This shuts down SDL as a whole, so no other window may still be in use.
  SDL_Quit();
}

std::string BenchWindow::describe() const {
  SDL_RendererInfo info;
  std::string name = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "none";
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  if (name.rfind("opengl", 0) == 0) {
    if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
      if (const unsigned char* gl = get(kGlRenderer)) name += std::string(" (") + reinterpret_cast<const char*>(gl) + ")";
    }
  }
  return name;
}

void BenchWindow::clear() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

}  // namespace wl::bench
