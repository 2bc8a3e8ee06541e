#include "engine/sdl/game_window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/sdl/quiet_stderr.h"

namespace wl {

namespace {

constexpr double kComfortableShare = 0.85;
constexpr WindowSize kMinimum{240, 160};
constexpr WindowSize kUnknownScreen{960, 640};

void setIcon(SDL_Window* window, const std::string& file) {
  if (file.empty()) return;
  if (SDL_Surface* icon = IMG_Load(file.c_str())) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
}

}  // namespace

WindowSize startingWindowSize(const WindowOptions& o) {
  if (o.width > 0 && o.height > 0) return {o.width, o.height};
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return kUnknownScreen;
  return comfortableWindowSize(usable.w, usable.h);
}

WindowSize comfortableWindowSize(int usableWidth, int usableHeight) {
  if (usableWidth <= 0 || usableHeight <= 0) return kUnknownScreen;
  const double w = std::floor(usableWidth * kComfortableShare);
  const double h = std::floor(usableHeight * kComfortableShare);
  // Whole thirds of the width keep the height a whole number of points at exactly 3:2.
  const int thirds = static_cast<int>(std::min(w / 3, h / 2));
  if (thirds * 3 < kMinimum.width) return kMinimum;
  return {thirds * 3, thirds * 2};
}

GameWindow::GameWindow(const WindowOptions& o) {
  // Graphics drivers tell the console what they could not load; failures still reach the caller.
  const QuietStderr quiet;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // A touch is taken from the finger events; the mouse events SDL would make from it are noise.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const WindowSize size = startingWindowSize(o);
  window_ = SDL_CreateWindow("Wavelorn", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                             flags);
  if (!window_) throw std::runtime_error(std::string("Cannot open the game window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_, kMinimum.width, kMinimum.height);
  setIcon(window_, o.iconFile);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    throw std::runtime_error("Cannot draw into the game window: " + why);
  }
}

bool GameWindow::renewRenderer() {
  SDL_DestroyRenderer(renderer_);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  return renderer_ != nullptr;
}

GameWindow::~GameWindow() {
  if (!pointerShown_) SDL_ShowCursor(SDL_ENABLE);
  if (renderer_) SDL_DestroyRenderer(renderer_);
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

bool GameWindow::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void GameWindow::toggleFullscreen() { SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP); }

void GameWindow::showPointer(bool shown) {
  if (shown == pointerShown_) return;
  pointerShown_ = shown;
  SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void GameWindow::pointerMoved(double nowMs) {
  pointerMovedAt_ = nowMs;
  showPointer(true);
}

void GameWindow::pointerTouched() { showPointer(false); }

void GameWindow::hideIdlePointer(double nowMs) {
  if (pointerShown_ && nowMs - pointerMovedAt_ >= kPointerIdleMs) showPointer(false);
}

std::string GameWindow::rendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "";
}

}  // namespace wl
