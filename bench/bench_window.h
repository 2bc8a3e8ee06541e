// A window and renderer made the way the game makes them (linear filtering, no vsync), for the
// benchmarks; it names the SDL renderer and the GL driver behind it.
#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace wl::bench {

class BenchWindow {
 public:
  BenchWindow(int width, int height);
  ~BenchWindow();
  BenchWindow(const BenchWindow&) = delete;
  BenchWindow& operator=(const BenchWindow&) = delete;

  [[nodiscard]] bool ok() const { return renderer_ != nullptr; }
  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
  // "opengl (llvmpipe (LLVM 15.0.6, 256 bits))" or just SDL's renderer name.
  [[nodiscard]] std::string describe() const;
  // Clears to black, as the game's loop does before drawing.
  void clear();

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace wl::bench
