// Helpers for the SDL backend's tests: a scratch folder, little pictures written as PNG, pixels
// read back, and an engine with no devices behind it.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/headless/headless_platform.h"

namespace wl::testing {

// Sets up and tears down what a rendering test needs, and turns its result into numbers to
// compare. A test writes its pictures into a scratch folder, gives the engine that folder as its
// assets, draws into a file or a software canvas, and reads the result back as RGBA bytes. The
// classes that release a folder, surface or renderer in their destructors forbid copying, since a
// copy would release it twice.
class ScratchDir {
 public:
  ScratchDir() {
    // mkdtemp overwrites the X's in place, so the template must be a writable string. If it fails,
    // path_ stays empty and the destructor removes nothing.
    std::string tmpl = (std::filesystem::temp_directory_path() / "wavelorn-sdl-test-XXXXXX").string();
    if (char* d = mkdtemp(tmpl.data())) path_ = d;
  }
  ~ScratchDir() {
    std::error_code ec;
    // With ec, a failed removal is not thrown as a filesystem_error, which would end the program
    // if it left a destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

struct Rgba {
  Uint8 r = 0, g = 0, b = 0, a = 255;
};

// A w x h picture whose pixel (x, y) is paint(x, y).
inline bool writePng(const std::string& path, int w, int h, const std::function<Rgba(int, int)>& paint) {
  // RGBA32 puts the bytes in memory as r, g, b, a on any machine, so they can be stored one by
  // one.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  for (int y = 0; y < h; ++y) {
    // Rows lie pitch bytes apart, which may be more than 4 * w.
    auto* row = static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < w; ++x) {
      const Rgba c = paint(x, y);
      Uint8* p = row + 4 * x;
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

inline bool writeSolidPng(const std::string& path, int w, int h, Rgba c) {
  return writePng(path, w, h, [c](int, int) { return c; });
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
  // Binary mode keeps line endings as given; the temporary stream closes, and so flushes, at the
  // end of this statement.
  std::ofstream(path, std::ios::binary) << bytes;
}

// A picture read back as RGBA.
class Pixels {
 public:
  explicit Pixels(const std::string& pngPath) {
    if (SDL_Surface* loaded = IMG_Load(pngPath.c_str())) {
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
  }
  // Converts into a new surface: the caller still owns s, and later drawing into s leaves these
  // pixels alone.
  explicit Pixels(SDL_Surface* s) : surface_(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)) {}
  ~Pixels() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  Pixels(const Pixels&) = delete;
  Pixels& operator=(const Pixels&) = delete;

  [[nodiscard]] bool ok() const { return surface_ != nullptr; }
  [[nodiscard]] int width() const { return surface_ ? surface_->w : 0; }
  [[nodiscard]] int height() const { return surface_ ? surface_->h : 0; }
  // Needs ok() and a point inside the picture; neither is checked here.
  [[nodiscard]] Rgba at(int x, int y) const {
    const auto* p =
        static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch + 4 * x;
    return {p[0], p[1], p[2], p[3]};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

// How many pixels two pictures differ in, in any channel; -1 when their sizes differ.
inline int differingPixels(const Pixels& a, const Pixels& b) {
  // Pictures that failed to load are 0 by 0, so two of them get past this and give 0; check ok()
  // first.
  if (a.width() != b.width() || a.height() != b.height()) return -1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const Rgba p = a.at(x, y), q = b.at(x, y);
      n += p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a;
    }
  return n;
}

// A software renderer drawing into a w x h surface, as the shots do.
class SoftwareCanvas {
 public:
  SoftwareCanvas(int w, int h)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {}
  ~SoftwareCanvas() {
    // The renderer draws into the surface, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;
  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
  void clear() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  [[nodiscard]] std::unique_ptr<Pixels> pixels() {
    // SDL may batch draw calls; the flush gets them into the surface before it is copied.
    SDL_RenderFlush(renderer_);
    return std::make_unique<Pixels>(surface_);
  }

 private:
  // Declared before renderer_ because members are initialised in this order and the renderer is
  // made from the surface.
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

// The weights add up to 1000, so white gives 255; pure blue gives 255 * 114 / 1000 = 29, the
// fraction dropped.
inline int luminance(Rgba c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000; }

// An engine on the headless platform, silent, with its assets in `assetsDir`.
class TestEngine {
 public:
  explicit TestEngine(const std::string& assetsDir, const TextMetrics* metrics = nullptr)
      : platform_(HeadlessSettings{"en_US", "desktop", "", "/tmp", assetsDir}),
        engine_(std::make_unique<Engine>(platform_, audio_, metrics)) {}
  Engine& operator*() { return *engine_; }
  Engine* operator->() { return engine_.get(); }

 private:
  // The platform and audio come before engine_, which is built from them and so is destroyed
  // before them.
  HeadlessPlatform platform_;
  SilentAudio audio_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace wl::testing
