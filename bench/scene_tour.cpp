#include "bench/scene_tour.h"

#include <algorithm>

#include "bench/stats.h"

namespace wl::bench {

namespace {

constexpr double kPrefetchBudgetMs = 10;
// Frames after a change ends, so that the old scene's pictures have been let go.
constexpr int kSettleFrames = 10;

}  // namespace

std::vector<std::string> tourScenes() {
  std::vector<std::string> out{"credits2"};
  for (int k = 1; k <= 12; ++k) out.push_back("puzzle" + std::to_string(k));
  return out;
}

SceneDriver::SceneDriver(ReplaySession& s, BenchWindow& w)
    : s_(s), w_(w), frame_(w.renderer(), s.platform().assetsDir()) {}

double SceneDriver::frame() {
  const double t0 = nowMs();
  s_.frames(1);
  w_.clear();
  Engine& e = s_.engine();
  frame_.draw(e, e.contentArea(), DialogState{});
  SDL_RenderPresent(w_.renderer());
  frame_.prefetch(kPrefetchBudgetMs);
  return nowMs() - t0;
}

ChangeFigures SceneDriver::change(const std::string& scene) {
  ChangeFigures f;
  f.scene = scene;
  Stagewright& sw = s_.app().stagewright();
  const double loadBefore = frame_.textures().loadMs();
  const double t0 = nowMs();
  sw.changeScene(scene, "crossfade");
  const double callMs = nowMs() - t0;
  // The first frame of a change also carries the call that built the scene.
  double pending = callMs;
  auto one = [&] {
    const double ms = frame() + pending;
    pending = 0;
    f.longestFrameMs = std::max(f.longestFrameMs, ms);
    f.peakTextureBytes = std::max(f.peakTextureBytes, frame_.textures().textureBytes());
    ++f.frames;
  };
  for (int k = 0; k < 200 && (sw.busy() || sw.getCurrScene() != scene); ++k) one();
  for (int k = 0; k < kSettleFrames; ++k) one();
  f.buildMs = callMs + frame_.textures().loadMs() - loadBefore;
  f.settledTextureBytes = frame_.textures().textureBytes();
  return f;
}

}  // namespace wl::bench
