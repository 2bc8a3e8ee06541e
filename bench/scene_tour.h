// Scene changes as a child makes them — a thumbnail tapped, the parents button held, the back
// key — each frame drawn and presented the way the game's loop does (update, draw, present, spare
// time for pictures, then idle until the next of thirty frames a second).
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
  // Main-thread time: the update that built the scene plus the pictures decoded and uploaded there.
  double buildMs = 0;
  double longestFrameMs = 0;
  int frames = 0;
  std::size_t peakTextureBytes = 0;
  std::size_t settledTextureBytes = 0;  // once the change is over and the old scene is gone
  bool reached = false;                 // the scene was asked for and is current at the end
};

class SceneDriver {
 public:
  SceneDriver(ReplaySession& s, BenchWindow& w);

  // One drawn frame; returns its wall time in ms.
  double frame();
  // Goes to the scene the way a child would (a puzzle or the parents screen from the title; the
  // title from anywhere by the back key) and runs frames until it is settled and a few more.
  ChangeFigures change(const std::string& scene);
  [[nodiscard]] FrameRenderer& renderer() { return frame_; }
  // Frames run back to back instead of thirty a second.
  void setPaced(bool paced) { paced_ = paced; }

 private:
  void bringIntoView(const std::string& thumbnailLabel);
  bool ask(const std::string& scene, const std::function<void()>& measured);

  ReplaySession& s_;
  BenchWindow& w_;
  FrameRenderer frame_;
  bool paced_ = true;
  bool wasBusy_ = false;
  double lastStepMs_ = 0;
};

}  // namespace wl::bench
