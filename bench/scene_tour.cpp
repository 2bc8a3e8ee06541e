#include "bench/scene_tour.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "bench/stats.h"
#include "engine/engine.h"
#include "scenes/title/title_layout.h"

namespace wl::bench {

namespace {

constexpr double kPrefetchBudgetMs = 10;
// Frames after a change ends, so that the old scene's pictures have been let go.
constexpr int kSettleFrames = 10;
// A press here reaches only the title strip's background.
constexpr Point kOpenSea{460, 40};

}  // namespace

std::vector<std::string> tourScenes() {
  std::vector<std::string> out{"credits2"};
  for (std::size_t k = 1; k <= title::kThumbnailCount; ++k) out.push_back("puzzle" + std::to_string(k));
  return out;
}

SceneDriver::SceneDriver(ReplaySession& s, BenchWindow& w)
    : s_(s), w_(w), frame_(w.renderer(), s.platform().assetsDir()) {}

double SceneDriver::frame() {
  const double t0 = nowMs();
  s_.frames(1);
  lastStepMs_ = nowMs() - t0;
  w_.clear();
  Engine& e = s_.engine();
  frame_.draw(e, e.contentArea(), DialogState{});
  SDL_RenderPresent(w_.renderer());
  frame_.prefetch(kPrefetchBudgetMs);
  const double ms = nowMs() - t0;
  // The game's loop runs thirty frames a second; what a frame leaves of its slot is idle time.
  if (paced_ && ms < kFrameMs)
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(kFrameMs - ms));
  return ms;
}

void SceneDriver::bringIntoView(const std::string& label) {
  for (int stroke = 0; stroke < 8; ++stroke) {
    DisplayObject* thumb = s_.findLabelled(label);
    if (!thumb || thumb->contentBounds().centre().x <= 380) return;
    const double finger = std::min(400.0, (thumb->contentBounds().centre().x - 240) / 1.25);
    s_.press(kOpenSea.x, kOpenSea.y);
    for (int i = 1; i <= 10; ++i) {
      s_.move(kOpenSea.x - finger * i / 10, kOpenSea.y);
      frame();
    }
    s_.release(kOpenSea.x - finger, kOpenSea.y);
    frame();
  }
}

bool SceneDriver::ask(const std::string& scene, const std::function<void()>& measured) {
  Stagewright& sw = s_.app().stagewright();
  if (scene == "title") {
    s_.keyBack();
    return true;
  }
  if (sw.getCurrScene() != "title") return false;
  if (scene == "credits2") {
    DisplayObject* button = s_.findLabelled("parentsButton");
    if (!button) return false;
    const Point p = button->contentBounds().centre();
    s_.press(p.x, p.y);
    // The hold is three seconds; its frames are part of the change, as the pictures are decoded
    // while the finger is down.
    for (int k = 0; k < 200 && sw.getCurrScene() == "title" && !sw.busy(); ++k) measured();
    s_.release(p.x, p.y);
    return sw.busy();
  }
  if (scene.rfind("puzzle", 0) != 0) return false;
  const std::size_t k = static_cast<std::size_t>(std::stoi(scene.substr(6)));
  bringIntoView(title::thumbnailLabel(k));
  DisplayObject* thumb = s_.findLabelled(title::thumbnailLabel(k));
  if (!thumb) return false;
  const Point p = thumb->contentBounds().centre();
  s_.press(p.x, p.y);
  measured();
  s_.release(p.x, p.y);
  return true;
}

ChangeFigures SceneDriver::change(const std::string& scene) {
  ChangeFigures f;
  f.scene = scene;
  Stagewright& sw = s_.app().stagewright();
  const double loadBefore = frame_.textures().loadMs();
  auto one = [&] {
    const double ms = frame();
    f.longestFrameMs = std::max(f.longestFrameMs, ms);
    f.peakTextureBytes = std::max(f.peakTextureBytes, frame_.textures().textureBytes());
    // The frame whose update built the scene.
    if (sw.busy() && !wasBusy_) f.buildMs += lastStepMs_;
    wasBusy_ = sw.busy();
    ++f.frames;
  };
  wasBusy_ = sw.busy();
  f.reached = ask(scene, one);
  for (int k = 0; k < 300 && (sw.busy() || sw.getCurrScene() != scene); ++k) one();
  for (int k = 0; k < kSettleFrames; ++k) one();
  f.reached = f.reached && sw.getCurrScene() == scene && !sw.busy();
  f.buildMs += frame_.textures().loadMs() - loadBefore;
  f.settledTextureBytes = frame_.textures().textureBytes();
  return f;
}

}  // namespace wl::bench
