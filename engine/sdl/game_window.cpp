#include "engine/sdl/game_window.h"

#include <SDL2/SDL.h>

#include <stdexcept>

#include "engine/engine.h"
#include "engine/sdl/quiet_stderr.h"

namespace wl {

GameWindow::GameWindow(const WindowOptions& o) {
  // Graphics drivers tell the console what they could not load; failures still reach the caller.
  const QuietStderr quiet;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Wavelorn", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!window_) throw std::runtime_error(std::string("Cannot open the game window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_, 240, 160);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    throw std::runtime_error("Cannot draw into the game window: " + why);
  }
}

GameWindow::~GameWindow() {
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

GameWindow::Geometry GameWindow::geometry() const {
  Geometry g;
  SDL_GetRendererOutputSize(renderer_, &g.pixelWidth, &g.pixelHeight);
  SDL_GetWindowSize(window_, &g.pointWidth, &g.pointHeight);
  if (g.pointWidth <= 0 || g.pointHeight <= 0) g.pointWidth = g.pixelWidth, g.pointHeight = g.pixelHeight;
  return g;
}

GameWindow::Geometry GameWindow::fitContent(Engine& engine) const {
  const Geometry g = geometry();
  engine.setContentArea(ContentArea::fit(g.pixelWidth, g.pixelHeight));
  return g;
}

void GameWindow::toggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

std::string GameWindow::rendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "";
}

}  // namespace wl
