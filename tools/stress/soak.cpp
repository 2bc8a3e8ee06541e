/*
 * Plays the game against a fixed number of frames and judges it by leftovers. Each tour visits the
 * scenes that open from the title, leaves each visit by the back key and then compares texture and
 * sound counts on the title. Frames go through step(), which runs the session, draws and raises
 * done_, the count that the loops of run() and wait() hold against budget_. The first checked
 * return supplies the baseline for later ones, and memory is sampled after the first tour and at
 * the end. Both results decide the exit code.
 */
#include "tools/stress/soak.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/sdl/content_mapping.h"
#include "engine/sdl/frame_renderer.h"
#include "puzzles/registry.h"
#include "scenes/title/hold_gate.h"
#include "scenes/title/title_layout.h"
#include "tools/replay/session.h"
#include "tools/stress/invariants.h"

namespace wl::stress {

namespace {

constexpr double kDrawScale = 0.25;        // a small surface; pictures still load at their 1x size
constexpr double kAllowedGrowthMb = 5;     // from the end of the first tour to the end
constexpr std::size_t kSettleFrames = 60;  // the title's own fades and the old scene's clean-up
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUnderSanitizer = true;
#else
constexpr bool kUnderSanitizer = false;
#endif
#else
constexpr bool kUnderSanitizer = false;
#endif

// The second number of statm is the resident size in pages, so it is scaled by the page size:
// 25600 pages of 4096 bytes give 100 MB. A file that cannot be opened or parsed gives 0.
double residentMb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

Point centreOf(const DisplayObject& o) {
  const Bounds b = o.contentBounds();
  return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

class Soak {
 public:
  // Each stage needs the one before it: without a surface there is no renderer, and without a
  // renderer frame_ stays null, which run() reports as a failure. session_ is already built here,
  // so its assets folder can be asked for.
  Soak(std::uint64_t frames, std::ostream& out) : budget_(frames), out_(out) {
    surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kContentWidth * kDrawScale),
                                       static_cast<int>(kContentHeight * kDrawScale), 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (renderer_) frame_ = std::make_unique<FrameRenderer>(renderer_, session_.platform().assetsDir());
  }
  // The frame renderer was made on renderer_, which draws into surface_, so they go in the reverse
  // order of their making. Without the reset, frame_ would be destroyed after this body, when its
  // renderer is already gone.
  ~Soak() {
    frame_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }

  int run() {
    if (!frame_) {
      out_ << "soak: no software renderer\n";
      return 1;
    }
    wait(170);  // the splash and the hand-off
    for (int tour = 1; done_ < budget_; ++tour) {
      for (const std::string& scene : sceneNames()) {
        // Once the budget is spent the remaining scenes are passed over, so the last tour may be a
        // partial one, and tours_ still counts it.
        if (!opensFromTitle(scene) || done_ >= budget_) continue;
        visit(scene);
        settleOnTitle(scene);
      }
      // Growth is measured from here and not from the start, because the first tour loads scenes
      // for the first time.
      if (tour == 1) afterFirstTour_ = residentMb();
      tours_ = tour;
    }
    const double end = residentMb();
    out_ << "frames " << done_ << "\ntours " << tours_ << "\nresident MB after the first tour " << afterFirstTour_
         << "\nresident MB at the end " << end << "\ntitle textures " << textureBaseline_ << ", sounds "
         << soundBaseline_ << "\npuzzles completed " << completed_ << "\nreturns checked " << returns_
         << ", counts not back " << mismatches_ << "\n";
    // A sanitizer keeps freed memory aside on purpose, so resident memory says nothing there.
    const bool judgeMemory = !kUnderSanitizer;
    if (!judgeMemory) out_ << "resident memory not judged under a sanitizer\n";
    // A count that did not come back fails the run even when memory is not judged. With 80 MB
    // after the first tour, 85 MB at the end still passes and 86 MB fails.
    const bool ok = mismatches_ == 0 && (!judgeMemory || end - afterFirstTour_ <= kAllowedGrowthMb);
    out_ << (ok ? "soak: ok\n" : "soak: FAILED\n");
    return ok ? 0 : 1;
  }

 private:
  // The frame is drawn after the session has advanced, so the renderer sees the new state. Sounds
  // and openings are taken and dropped, since nothing here looks at them.
  void step() {
    session_.frames(1);
    frame_->draw(session_.engine(), shotArea(kDrawScale), DialogState{});
    (void)session_.takeSounds();
    (void)session_.takeOpened();
    ++done_;
  }
  // Returns early when the budget runs out, so a caller cannot assume that all n frames ran. Drags
  // and taps call step() directly and may run a few frames past the budget.
  void wait(int n) {
    for (int i = 0; i < n && done_ < budget_; ++i) step();
  }
  void tap(Point p) {
    session_.press(p.x, p.y);
    step();
    session_.release(p.x, p.y);
  }

  // Any name other than "credits2" must carry its number from the seventh character on: "puzzle12"
  // gives 12. std::stoi throws on a name without one.
  void visit(const std::string& scene) {
    if (scene == "credits2") {
      DisplayObject* button = findLabelled(session_, "parentsButton");
      if (!button) return;
      const Point at = centreOf(*button);
      session_.press(at.x, at.y);
      // The finger stays down five frames longer than the hold asks for, and is lifted only
      // afterwards.
      wait(title::kHoldFrames + 5);
      session_.release(at.x, at.y);
      wait(200);
    } else {
      openPuzzle(static_cast<std::size_t>(std::stoi(scene.substr(6))));
      playPuzzle();
    }
    session_.keyBack();
  }

  // Taps the thumbnail once its centre lies between 40 and 440; until then each attempt drags the
  // strip and looks again. After twelve attempts it gives up, and playPuzzle() then returns if the
  // current scene has no puzzle definition.
  void openPuzzle(std::size_t k) {
    for (int attempt = 0; attempt < 12; ++attempt) {
      DisplayObject* thumb = findLabelled(session_, "thumb" + std::to_string(k));
      if (!thumb) return;
      const Point at = centreOf(*thumb);
      if (at.x > 40 && at.x < 440) {
        tap(at);
        wait(60);
        return;
      }
      // Drag the strip by a thumbnail in view towards the one wanted.
      DisplayObject* near = findLabelled(session_, "thumb" + std::to_string(at.x > 440 ? k - 1 : k + 1));
      // The last thumbnail centred between 60 and 420 replaces the neighbour chosen above, which
      // remains only as a fallback when none is in that range.
      for (std::size_t j = 1; j <= title::kThumbnailCount; ++j) {
        DisplayObject* t = findLabelled(session_, "thumb" + std::to_string(j));
        if (t && centreOf(*t).x > 60 && centreOf(*t).x < 420) near = t;
      }
      if (!near) return;
      const Point from = centreOf(*near);
      // A thumbnail beyond the right edge needs the strip pulled left. Twelve moves of 25 make 300
      // units, so a drag from x 400 ends at 100, where the release is sent too.
      const double dir = at.x > 440 ? -1 : 1;
      session_.press(from.x, from.y);
      for (int i = 1; i <= 12; ++i) {
        session_.move(from.x + dir * 25 * i, from.y);
        step();
      }
      session_.release(from.x + dir * 300, from.y);
      step();
    }
  }

  void playPuzzle() {
    const PuzzleDefinition* def = findPuzzle(session_.currentScene());
    if (!def) return;
    for (const PieceSpec& p : def->pieces) {
      // A piece without a touch listener is taken as already placed and is not dragged again.
      Image* piece = session_.findImage(p.image);
      if (!piece || !piece->hasTouchListener()) continue;
      const Point from = centreOf(*piece);
      session_.press(from.x, from.y);
      for (int i = 1; i <= 6; ++i) {
        // The path is cut into sixths, the last landing on the window's centre: from x 100 to 400
        // the moves go to 150, 200 and so on up to 400.
        session_.move(from.x + (p.windowCentre.x - from.x) * i / 6, from.y + (p.windowCentre.y - from.y) * i / 6);
        step();
      }
      session_.release(p.windowCentre.x, p.windowCentre.y);
      wait(20);
    }
    bool left = false;
    for (const PieceSpec& p : def->pieces)
      if (Image* piece = session_.findImage(p.image)) left = left || piece->hasTouchListener();
    // The puzzle counts as completed when none of the pieces found still listens for touches.
    if (!left) ++completed_;
    // The finale with its bubbles, some of them popped.
    for (int i = 0; i < 10; ++i) {
      wait(30);
      if (Image* bubble = session_.findImage("bubble.png"); bubble && bubble->visible) tap(centreOf(*bubble));
    }
  }

  void settleOnTitle(const std::string& left) {
    wait(90);
    wait(kSettleFrames);
    if (done_ >= budget_) return;  // the hour ended on the way back
    if (session_.currentScene() != "title") {
      out_ << "soak: did not come back to the title from " << left << "\n";
      ++mismatches_;
      return;
    }
    const std::size_t textures = frame_->textures().size();
    const std::size_t sounds = session_.engine().loadedSounds().size();
    // The first return that reaches this point only sets the baseline, though returns_ counts it
    // as well. Afterwards a count lower than the baseline is as much a mismatch as a higher one.
    if (returns_++ == 0) {
      textureBaseline_ = textures;
      soundBaseline_ = sounds;
      return;
    }
    if (textures != textureBaseline_ || sounds != soundBaseline_) {
      ++mismatches_;
      out_ << "soak: back from " << left << " with " << textures << " textures and " << sounds << " sounds\n";
    }
  }

  std::uint64_t budget_;
  std::ostream& out_;
  // Declared ahead of frame_, because the constructor asks the session for the assets folder while
  // making the renderer.
  ReplaySession session_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FrameRenderer> frame_;
  std::uint64_t done_ = 0;
  int tours_ = 0;
  double afterFirstTour_ = 0;
  std::size_t textureBaseline_ = 0, soundBaseline_ = 0;
  std::size_t returns_ = 0, mismatches_ = 0;
  std::size_t completed_ = 0;
};

}  // namespace

int runSoak(std::uint64_t frames, std::ostream& out) {
  Soak soak(frames, out);
  return soak.run();
}

}  // namespace wl::stress
