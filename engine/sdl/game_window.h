// The game's window: resizable up to what its renderer can draw (largestDrawableOf), high-DPI
// aware, "Wavelorn", with an SDL_Renderer drawing into it (linear filtering). It opens at the
// largest 3:2 size that sits comfortably on the screen, shows the game's icon, switches to desktop
// full screen and back, and hides the mouse pointer while the mouse is still or a finger is
// playing.
#pragma once

#include <string>

#include "engine/sdl/sdl_fwd.h"

namespace wl {

class Engine;

struct WindowOptions {
  bool fullscreen = false;
  int width = 0, height = 0;  // window points; 0 = as comfortableWindowSize picks for the screen
  std::string iconFile;       // a PNG; "" or unreadable = the desktop's default icon
};

struct WindowSize {
  int width = 0, height = 0;
};
// The largest 3:2 window, in whole points, inside 85% of a usable screen area of w x h points (the
// content's own shape, so a fresh window shows no bars); never below 240 x 160, and 960 x 640 when
// the area is unknown (0 or less).
WindowSize comfortableWindowSize(int usableWidth, int usableHeight);

// The size a window made with these options opens at, in points (needs SDL video): the size asked
// for, else the comfortable one for the screen.
WindowSize startingWindowSize(const WindowOptions& options);

// The largest drawable, in pixels per side, a renderer can draw into: its largest texture (a
// graphics driver's limit for a frame goes with it), else kLargestUnknownDrawable when it does not
// say (the software renderer). Beyond it a GL driver may crash on the first drawing.
inline constexpr int kLargestUnknownDrawable = 8192;
WindowSize largestDrawableOf(SDL_Renderer* renderer);

// How long the mouse pointer stays up after the mouse last moved.
inline constexpr double kPointerIdleMs = 3000;

class GameWindow {
 public:
  // Needs SDL video; throws std::runtime_error when no window or renderer can be made.
  explicit GameWindow(const WindowOptions& options);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  struct Geometry {
    int pixelWidth = 0, pixelHeight = 0;  // the drawable
    int pointWidth = 0, pointHeight = 0;  // the window, as mouse events count
  };
  // The drawable's pixels never count above largestDrawable(), whatever the window's size.
  [[nodiscard]] Geometry geometry() const;
  // Fits the engine's content area to the drawable (so pictures follow real pixels), first
  // bringing a window grown beyond largestDrawable() back within it.
  Geometry fitContent(Engine& engine) const;
  [[nodiscard]] WindowSize largestDrawable() const { return largest_; }
  void toggleFullscreen();
  [[nodiscard]] bool fullscreen() const;

  // The mouse moved or pressed at nowMs: the pointer shows.
  void pointerMoved(double nowMs);
  // A finger touched the screen: the pointer would only be in the way.
  void pointerTouched();
  // Hides the pointer once it has been still for kPointerIdleMs.
  void hideIdlePointer(double nowMs);
  [[nodiscard]] bool pointerShown() const { return pointerShown_; }

  // Makes the renderer afresh, as after the graphics context was lost and given back: the old
  // one goes with every texture it had. False (and no renderer) when none can be made.
  bool renewRenderer();

  [[nodiscard]] SDL_Window* window() const { return window_; }
  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
  [[nodiscard]] std::string rendererName() const;

 private:
  void showPointer(bool shown);
  [[nodiscard]] Geometry unclampedGeometry() const;
  // Caps the window's size at largest_ (in points) and shrinks it back if it got past.
  void keepWithinLargest() const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  WindowSize largest_{kLargestUnknownDrawable, kLargestUnknownDrawable};
  bool pointerShown_ = true;
  double pointerMovedAt_ = 0;
};

}  // namespace wl
