// Every scene change from the title and back: how long the scene takes to build (its pictures
// decoded and uploaded included) and the longest frame while it happens.
#include <algorithm>
#include <cstdio>

#include "bench/bench_args.h"
#include "bench/scene_tour.h"

namespace wl::bench {

int runScenes(const Args& a) {
  const int w = a.number("width", 960), h = a.number("height", 640);
  BenchWindow window(w, h);
  if (!window.ok()) return 3;
  SessionOptions o;
  o.screenWidth = w;
  o.screenHeight = h;
  ReplaySession s(o);
  SceneDriver d(s, window);
  // Start-up's own change to the title ends at 5500 ms.
  for (int k = 0; k < 170; ++k) d.frame();
  const std::string suffix = s.engine().contentArea().imageSuffix();
  const std::string tag = suffix.empty() ? "1x" : suffix.substr(1);
  double worst = 0, worstBuild = 0;
  ChangeFigures back;
  for (const std::string& scene : tourScenes()) {
    const ChangeFigures f = d.change(scene);
    const ChangeFigures t = d.change("title");
    if (!f.reached || !t.reached) {
      std::fprintf(stderr, "the tour did not reach %s and come back\n", scene.c_str());
      return 1;
    }
    std::printf("scene.%s.%s.build_ms: %.2f\nscene.%s.%s.longest_frame_ms: %.2f\n", tag.c_str(), scene.c_str(),
                f.buildMs, tag.c_str(), scene.c_str(), f.longestFrameMs);
    worst = std::max({worst, f.longestFrameMs, t.longestFrameMs});
    worstBuild = std::max(worstBuild, f.buildMs);
    if (t.buildMs > back.buildMs) back = t;
    if (t.longestFrameMs > back.longestFrameMs) back.longestFrameMs = t.longestFrameMs;
  }
  std::printf("scene.%s.title.build_ms: %.2f\nscene.%s.title.longest_frame_ms: %.2f\n", tag.c_str(), back.buildMs,
              tag.c_str(), back.longestFrameMs);
  std::printf("scene.%s.worst_build_ms: %.2f\nscene.%s.worst_frame_ms: %.2f\n", tag.c_str(),
              std::max(worstBuild, back.buildMs), tag.c_str(), worst);
  return 0;
}

}  // namespace wl::bench
