// Scene changes as the game makes them, each frame drawn and presented the way the game's loop
// does (update, draw, present, then spare time for decoding pictures).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bench/bench_window.h"
#include "engine/sdl/frame_renderer.h"
#include "tools/replay/session.h"

namespace wl::bench {

// Every scene a child can reach from the title.
std::vector<std::string> tourScenes();

struct ChangeFigures {
  std::string scene;
  double buildMs = 0;       // the change call (the scene built) plus decoding and upload of its pictures
  double longestFrameMs = 0;
  int frames = 0;
  std::size_t peakTextureBytes = 0;
  std::size_t settledTextureBytes = 0;  // once the change is over and the old scene is gone
};

class SceneDriver {
 public:
  SceneDriver(ReplaySession& s, BenchWindow& w);

  // One drawn frame; returns its wall time in ms.
  double frame();
  // Asks for the scene with a crossfade and runs frames until it is settled and a few more.
  ChangeFigures change(const std::string& scene);
  [[nodiscard]] FrameRenderer& renderer() { return frame_; }

 private:
  ReplaySession& s_;
  BenchWindow& w_;
  FrameRenderer frame_;
};

}  // namespace wl::bench
