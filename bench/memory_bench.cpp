// Resident memory over full tours of every scene, and the texture bytes of each change against
// the two scenes it shows; the baseline is an empty window drawing nothing.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "bench/bench_args.h"
#include "bench/scene_tour.h"

namespace wl::bench {

namespace {

// A field of /proc/self/status in MB ("VmHWM" peak, "VmRSS" now).
double statusMb(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    // The colon keeps a longer field name from matching, and stod skips the blanks and stops
    // before the unit: "VmRSS:  20480 kB" gives 20480 / 1024 = 20.0.
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  }
  // Reached when the file cannot be opened or has no such field.
  return 0;
}

double mb(std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

}  // namespace

int runMemory(const Args& a) {
  const int tours = std::max(1, a.number("tours", 3));
  BenchWindow window(960, 640);
  if (!window.ok()) return 3;
  ReplaySession s;
  SceneDriver d(s, window);
  // Lets the start-up's own change to the title finish, so that the title's texture bytes are
  // first taken at rest.
  for (int k = 0; k < 170; ++k) d.frame();
  std::map<std::string, std::size_t> settled{{"title", d.renderer().textures().textureBytes()}};
  // Starts far below zero because a peak under the bound gives a negative figure, which must still
  // be kept.
  double worstOver = -1e9, peakTextures = 0;
  double rssAfterFirst = 0;
  for (int t = 1; t <= tours; ++t) {
    for (const std::string& scene : tourScenes()) {
      for (const auto& [from, to] : {std::pair{std::string("title"), scene}, std::pair{scene, std::string("title")}}) {
        const ChangeFigures f = d.change(to);
        if (!f.reached) {
          std::fprintf(stderr, "the tour did not reach %s\n", to.c_str());
          return 1;
        }
        // A scene met for the first time starts at 0 here, so its settled size has to go in before
        // the bound is formed: 30 MB and 50 MB settled with a peak of 83 MB is 3 MB over.
        settled[to] = std::max(settled[to], f.settledTextureBytes);
        const double bound = mb(settled[from] + settled[to]);
        worstOver = std::max(worstOver, mb(f.peakTextureBytes) - bound);
        peakTextures = std::max(peakTextures, mb(f.peakTextureBytes));
      }
    }
    if (t == 1) {
      // By now each toured scene has been loaded once, so growth counted from here is what
      // repeating the tour adds.
      rssAfterFirst = statusMb("VmRSS");
      std::printf("memory.tour1.peak_rss_mb: %.1f\nmemory.tour1.rss_mb: %.1f\n", statusMb("VmHWM"), rssAfterFirst);
    }
  }
  const double rss = statusMb("VmRSS");
  std::printf("memory.tours: %d\nmemory.peak_rss_mb: %.1f\nmemory.rss_mb: %.1f\nmemory.growth_mb: %.1f\n", tours,
              statusMb("VmHWM"), rss, rss - rssAfterFirst);
  std::printf("memory.peak_texture_mb: %.1f\nmemory.texture_over_two_scenes_mb: %.2f\n", peakTextures, worstOver);
  return 0;
}

int runBaseline(const Args& a) {
  BenchWindow window(a.number("width", 960), a.number("height", 640));
  if (!window.ok()) return 3;
  for (int k = 0; k < 60; ++k) {
    window.clear();
    SDL_RenderPresent(window.renderer());
  }
  std::printf("memory.baseline_rss_mb: %.1f\n", statusMb("VmHWM"));
  return 0;
}

}  // namespace wl::bench
