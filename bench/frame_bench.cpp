// The heaviest moment, frame by frame: the update alone (headless), and the update plus the draw
// submission on the SDL renderer, over many plays of the same crossfade.
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/bench_args.h"
#include "bench/bench_window.h"
#include "bench/draw_list_export.h"
#include "bench/heavy_moment.h"
#include "bench/scene_tour.h"
#include "bench/stats.h"
#include "engine/draw_list.h"
#include "engine/sdl/frame_renderer.h"

namespace wl::bench {

namespace {

// What the game's loop grants the decoding of pictures after a frame.
constexpr double kPrefetchBudgetMs = 10;

// Page faults the process has taken so far: a driver that maps and unmaps its scratch memory
// every frame shows here long before it shows in timings on a busy machine.
long minorFaults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

void printSamples(const char* name, const std::vector<double>& v) {
  std::printf("%s.median_ms: %.4f\n%s.p99_ms: %.4f\n", name, percentile(v, 0.5), name, percentile(v, 0.99));
}

}  // namespace

int runFrame(const Args& a) {
  const int reps = a.number("reps", 70);
  BenchWindow window(960, 640);
  if (!window.ok()) return 3;
  std::vector<double> update, submit, present;
  std::unique_ptr<FrameRenderer> frame;
  std::size_t most = 0;
  for (int r = 0; r < reps; ++r) {
    auto s = newSession();
    if (!reachFinale(*s)) return 3;
    Engine& e = s->engine();
    if (!frame) frame = std::make_unique<FrameRenderer>(window.renderer(), s->platform().assetsDir());
    const DialogState dialog;
    auto timed = [&] {
      const double t0 = nowMs();
      s->frames(1);
      const double t1 = nowMs();
      window.clear();
      frame->draw(e, e.contentArea(), dialog);
      const double t2 = nowMs();
      SDL_RenderPresent(window.renderer());
      const double t3 = nowMs();
      frame->prefetch(kPrefetchBudgetMs);
      update.push_back(t1 - t0);
      submit.push_back(t2 - t0);
      present.push_back(t3 - t2);
      most = std::max(most, collectDrawList(e.stage()).size());
    };
    // The pictures of the finale are in place before the timed frames, as they are in play.
    window.clear();
    frame->draw(e, e.contentArea(), dialog);
    SDL_RenderPresent(window.renderer());
    popBubbles(*s, kPops, timed);
    if (!leaveToTitle(*s)) return 3;
    while (s->app().stagewright().busy()) timed();
  }
  std::printf("frame.renderer: %s\nframe.samples: %zu\nframe.most_draws: %zu\n", window.describe().c_str(),
              update.size(), most);
  printSamples("frame.update", update);
  printSamples("frame.update_submit", submit);
  printSamples("frame.present", present);
  return 0;
}

// The heaviest frame held still and drawn again and again: the figure callgrind counts and the
// display list the peer engine draws.
int runDraw(const Args& a) {
  const int frames = a.number("frames", 100);
  const int extra = a.number("extra", 0);
  const std::string exportFile = a.text("export");
  BenchWindow window(960, 640);
  if (!window.ok()) return 3;
  auto s = newSession();
  std::vector<DrawItem> items = heaviestFrame(*s);
  if (items.empty()) return 3;
  Engine& e = s->engine();
  const ContentArea area = e.contentArea();
  // Extra sprites, each one more quad of a picture already drawn, for the cost of one sprite.
  for (int i = 0; i < extra; ++i) {
    DrawItem d;
    d.kind = ObjectKind::Image;
    d.file = "bubble.png";
    d.width = d.height = 32;
    const double x = 20 + (i * 37) % 440, y = 20 + (i * 53) % 280, c = 16 * std::cos(i * 0.12), sn = 16 * std::sin(i * 0.12);
    d.corners[0] = {x - c + sn, y - sn - c};
    d.corners[1] = {x + c + sn, y + sn - c};
    d.corners[2] = {x + c - sn, y + sn + c};
    d.corners[3] = {x - c - sn, y - sn + c};
    d.color.a = 0.8;
    items.push_back(d);
  }
  // Pictures still missing from the art are drawn by neither engine, so that both draw the same.
  DrawListExporter exporter(s->platform().assetsDir());
  std::erase_if(items, [&](const DrawItem& d) {
    return (d.kind == ObjectKind::Image || d.kind == ObjectKind::Particle) && !exporter.exists(d.file, area.imageSuffix());
  });
  if (!exportFile.empty()) {
    std::FILE* out = std::fopen(exportFile.c_str(), "w");
    if (!out) return 3;
    exporter.write(out, 0, items, area);
    std::fclose(out);
  }
  // A cold frame: every picture decoded and uploaded, then drawn.
  const double c0 = nowMs();
  FrameRenderer frame(window.renderer(), s->platform().assetsDir());
  window.clear();
  frame.drawList(items, area, e.textLanguage());
  SDL_RenderPresent(window.renderer());
  const double coldMs = nowMs() - c0;
  SDL_RenderFlush(window.renderer());
  // The frame in three parts: the list queued, the queue sent to the driver (which bins it for its
  // threads), and the present (the driver's threads fill the pixels, then the picture goes out).
  std::vector<double> times, queued, sent, presented;
  const long faults0 = minorFaults();
  for (int k = 0; k < frames; ++k) {
    const double t0 = nowMs();
    window.clear();
    frame.drawList(items, area, e.textLanguage());
    const double t1 = nowMs();
    SDL_RenderFlush(window.renderer());
    const double t2 = nowMs();
    SDL_RenderPresent(window.renderer());
    const double t3 = nowMs();
    times.push_back(t3 - t0);
    queued.push_back(t1 - t0);
    sent.push_back(t2 - t1);
    presented.push_back(t3 - t2);
  }
  const double faultsPerFrame = frames > 0 ? static_cast<double>(minorFaults() - faults0) / frames : 0;
  std::printf("draw.renderer: %s\ndraw.draws: %zu\ndraw.frames: %d\n", window.describe().c_str(), items.size(),
              frames);
  std::printf("draw.cold_ms: %.3f\ndraw.median_ms: %.4f\ndraw.p99_ms: %.4f\n", coldMs, percentile(times, 0.5),
              percentile(times, 0.99));
  std::printf("draw.queue.median_ms: %.4f\ndraw.send.median_ms: %.4f\ndraw.present.median_ms: %.4f\n",
              percentile(queued, 0.5), percentile(sent, 0.5), percentile(presented, 0.5));
  std::printf("draw.minor_faults_per_frame: %.1f\n", faultsPerFrame);
  return 0;
}

// A fixed headless tour of every scene and back, for counting instructions.
int runTour(const Args& a) {
  const int frames = a.number("frames", 60);
  ReplaySession s;
  Stagewright& sw = s.app().stagewright();
  s.frames(170);
  int total = 170;
  for (const std::string& scene : tourScenes()) {
    for (const char* to : {scene.c_str(), "title"}) {
      sw.changeScene(to, "crossfade");
      s.frames(frames);
      total += frames;
    }
  }
  std::printf("tour.frames: %d\ntour.scene: %s\n", total, sw.getCurrScene().c_str());
  return 0;
}

}  // namespace wl::bench
