// The game's window: resizable, high-DPI aware, "Wavelorn", 960 x 640 by default, with an
// SDL_Renderer drawing into it (linear filtering). F11 toggles desktop full screen.
#pragma once

#include <string>

#include "engine/sdl/sdl_fwd.h"

namespace wl {

class Engine;

struct WindowOptions {
  bool fullscreen = false;
  int width = 960, height = 640;  // window points
};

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
  [[nodiscard]] Geometry geometry() const;
  // Fits the engine's content area to the drawable (so pictures follow real pixels).
  Geometry fitContent(Engine& engine) const;
  void toggleFullscreen();

  [[nodiscard]] SDL_Window* window() const { return window_; }
  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
  [[nodiscard]] std::string rendererName() const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace wl
