/*
 * Opens the game's window and its renderer, holds the window to the size the renderer can draw,
 * and controls full screen and the mouse pointer. The window has to exist before the renderer, and
 * the renderer before largest_, which the geometry methods rely on. fitContent ties these
 * together: it applies the cap, reads the geometry and gives the engine its content area. Movement
 * shows the pointer, while a touch or idle time hides it, all through showPointer.
 */
#include "engine/sdl/game_window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/sdl/quiet_stderr.h"
#include "engine/sdl/regular_file.h"

namespace wl {

namespace {

constexpr double kComfortableShare = 0.85;
constexpr WindowSize kMinimum{240, 160};
constexpr WindowSize kUnknownScreen{960, 640};

void setIcon(SDL_Window* window, const std::string& file) {
  if (file.empty()) return;
  SDL_RWops* rw = openRegularFileRW(file);
  if (!rw) return;
  if (SDL_Surface* icon = IMG_LoadPNG_RW(rw)) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
  // IMG_LoadPNG_RW leaves the stream open, so it is closed here whether or not a picture was read.
  SDL_RWclose(rw);
}

}  // namespace

WindowSize startingWindowSize(const WindowOptions& o) {
  // Both sizes must be positive; one given alone is ignored.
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
  // A usable 1440 by 900 gives w 1224 and h 765; the smaller of 408 and 382.5 is cut to 382, so
  // the window is 1146 by 764.
  return {thirds * 3, thirds * 2};
}

GameWindow::GameWindow(const WindowOptions& o) {
  // Graphics drivers tell the console what they could not load; failures still reach the caller.
  const QuietStderr quiet;
  // SDL reads this hint when a texture is created, so it is set before there are any; "1" asks for
  // linear filtering.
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
  // Without the accelerated flag SDL may also settle for its software renderer.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    // The message is copied before another SDL call can replace it. A constructor that throws gets
    // no destructor call, so the window is destroyed here.
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    throw std::runtime_error("Cannot draw into the game window: " + why);
  }
  largest_ = largestDrawableOf(renderer_);
  keepWithinLargest();
}

bool GameWindow::renewRenderer() {
  // Destroying a renderer frees its textures too, so pointers to them are dead after this, even
  // when the call returns false and renderer_ is null.
  SDL_DestroyRenderer(renderer_);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  return renderer_ != nullptr;
}

GameWindow::~GameWindow() {
  // Cursor visibility belongs to SDL as a whole, not to this window, so a hidden pointer is given
  // back.
  if (!pointerShown_) SDL_ShowCursor(SDL_ENABLE);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

WindowSize largestDrawableOf(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return {kLargestUnknownDrawable, kLargestUnknownDrawable};
  return {info.max_texture_width > 0 ? info.max_texture_width : kLargestUnknownDrawable,
          info.max_texture_height > 0 ? info.max_texture_height : kLargestUnknownDrawable};
}

GameWindow::Geometry GameWindow::unclampedGeometry() const {
  Geometry g;
  SDL_GetRendererOutputSize(renderer_, &g.pixelWidth, &g.pixelHeight);
  SDL_GetWindowSize(window_, &g.pointWidth, &g.pointHeight);
  // Falls back to one pixel per point, which also keeps the divisions in keepWithinLargest from
  // meeting a zero.
  if (g.pointWidth <= 0 || g.pointHeight <= 0) g.pointWidth = g.pixelWidth, g.pointHeight = g.pixelHeight;
  return g;
}

GameWindow::Geometry GameWindow::geometry() const {
  Geometry g = unclampedGeometry();
  g.pixelWidth = std::min(g.pixelWidth, largest_.width);
  g.pixelHeight = std::min(g.pixelHeight, largest_.height);
  return g;
}

void GameWindow::keepWithinLargest() const {
  // The cap is in points, the limit in pixels: a high-density screen has more of them per point.
  const Geometry g = unclampedGeometry();
  const double perPointX = g.pixelWidth > 0 ? std::max(1.0, static_cast<double>(g.pixelWidth) / g.pointWidth) : 1.0;
  const double perPointY = g.pixelHeight > 0 ? std::max(1.0, static_cast<double>(g.pixelHeight) / g.pointHeight) : 1.0;
  // A limit of 4096 pixels at 2 pixels per point caps the width at 2048 points; the cap never goes
  // below kMinimum.
  const int maxW = std::max(kMinimum.width, static_cast<int>(std::floor(largest_.width / perPointX)));
  const int maxH = std::max(kMinimum.height, static_cast<int>(std::floor(largest_.height / perPointY)));
  // Set only when it changes: SDL applies a new cap by resizing the window, which is reported
  // as a change of size, which would come back here.
  int setW = 0, setH = 0;
  SDL_GetWindowMaximumSize(window_, &setW, &setH);
  if (setW != maxW || setH != maxH) SDL_SetWindowMaximumSize(window_, maxW, maxH);
  // A window manager that ignores the cap may have made the window larger all the same.
  if (g.pointWidth > maxW || g.pointHeight > maxH)
    SDL_SetWindowSize(window_, std::min(g.pointWidth, maxW), std::min(g.pointHeight, maxH));
}

GameWindow::Geometry GameWindow::fitContent(Engine& engine) const {
  keepWithinLargest();
  const Geometry g = geometry();
  engine.setContentArea(ContentArea::fit(g.pixelWidth, g.pixelHeight));
  return g;
}

bool GameWindow::fullscreen() const {
  // SDL_WINDOW_FULLSCREEN_DESKTOP includes the bit of SDL_WINDOW_FULLSCREEN, so the whole mask is
  // compared; a test for nonzero would also accept exclusive full screen.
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
  // No timer runs here, so this has to be called repeatedly, with times from the same clock as
  // pointerMoved.
  if (pointerShown_ && nowMs - pointerMovedAt_ >= kPointerIdleMs) showPointer(false);
}

std::string GameWindow::rendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "";
}

}  // namespace wl
