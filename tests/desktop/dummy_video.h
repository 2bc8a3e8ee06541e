// SDL's dummy video driver for one test (a window without a screen), and the old choice put back.
#pragma once

#include <SDL2/SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace wl::testing {

class DummyVideo {
 public:
  DummyVideo() {
    if (const char* old = std::getenv("SDL_VIDEODRIVER")) old_ = old;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ok_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  ~DummyVideo() {
    SDL_Quit();
    if (old_)
      setenv("SDL_VIDEODRIVER", old_->c_str(), 1);
    else
      unsetenv("SDL_VIDEODRIVER");
  }
  DummyVideo(const DummyVideo&) = delete;
  DummyVideo& operator=(const DummyVideo&) = delete;
  [[nodiscard]] bool ok() const { return ok_; }

 private:
  std::optional<std::string> old_;
  bool ok_ = false;
};

}  // namespace wl::testing
