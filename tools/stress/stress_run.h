// One seeded stress run: a whole game on the headless backend fed random presses, moves,
// releases, cancels, keys, dialog answers and trips to the background, steered through every
// scene and back, with the game's rules checked after every event and every frame.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "tools/replay/session.h"
#include "tools/stress/finger.h"
#include "tools/stress/invariants.h"
#include "tools/stress/stress_figures.h"

namespace wl::stress {

class StressRun {
 public:
  // `tally` is the events per scene over every run so far; the run heads for the scenes it lacks.
  StressRun(std::uint64_t seed, StressFigures& figures, const std::map<std::string, std::uint64_t>& tally);
  // Writes every event as a wavelorn-replay script line (one launch per script: a relaunch is
  // marked by a comment), so that a seed that broke a rule can be replayed and looked at.
  void traceTo(std::ostream* out) { trace_ = out; }
  void run(std::uint64_t events);

 private:
  enum class What { Frame, Press, Move, Release, Cancel, Key, Alert, Background, Foreground };
  struct Step {
    What what = What::Frame;
    bool delivered = false;  // a touch the game was given (no dialog, not in the background)
    int button = 0;          // an answer: 1-based, 0 = closed
    std::size_t alertButtons = 0;
    std::string alertTitle;
    std::string sceneBefore;
    std::string incomingBefore;
    double x = 0, y = 0;
  };

  // ---- the session
  void launch(bool sameFolder);
  void relaunchIfNeeded();

  // ---- events: each runs one event (or one frame) and checks everything after it
  void frame();
  void frames(int n);
  void touch(What what, double x, double y);
  void keyBack(bool down, bool up);
  void otherKey();
  void answer(int button);
  void backgroundTrip();

  // ---- behaviour
  void act();
  void randomEvent();
  void playPuzzle();
  void navigate();
  void tapThumbnail(std::size_t k);
  void holdOn(const std::string& label, int frames);
  void goBack();
  void settleOnTitle();
  [[nodiscard]] std::string leastVisited();
  bool randomTarget(double& x, double& y);

  // ---- checks
  void afterStep(const Step& s);
  void checkOpenings(const Step& s);
  void checkSceneChange(const Step& s);
  void checkBackKeyDeadline();
  void fail(const std::string& what);
  // Runs one event or frame; a game error ends the launch and the run starts a fresh one.
  template <class F>
  void guarded(Step s, F&& f);

  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(double p) { return uniform(0, 1) < p; }

  std::uint64_t seed_;
  StressFigures& figures_;
  const std::map<std::string, std::uint64_t>& tally_;
  std::mt19937_64 rng_;
  SessionOptions options_;
  std::unique_ptr<ReplaySession> session_;
  std::uint64_t eventsLeft_ = 0;
  std::uint64_t eventNo_ = 0;

  Finger finger_;          // the touch as the game saw it
  bool pressing_ = false;  // the driver's own finger is down
  double fingerX_ = 0, fingerY_ = 0;
  bool exited_ = false;
  std::string lastScene_;
  const DisplayObject* lastSceneGroup_ = nullptr;
  std::int64_t stayEvents_ = 0;  // left before the run heads somewhere else
  bool titleCheckPending_ = false;
  std::optional<Bookkeeping> titleBaseline_;
  int backKeyFramesLeft_ = -1;  // frames left for a back key to bring the title
  std::map<std::string, std::uint64_t> ownTally_;
  std::ostream* trace_ = nullptr;
};

}  // namespace wl::stress
