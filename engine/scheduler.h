// The virtual clock and what runs on it: per-frame listeners, one-shot timers and alpha fades.
//
// Frame k runs at t = (k * 1000) / 30 ms, so that whole-ms instants like 2700 fall exactly on a
// frame. Inside one frame the order is: due timers (by due time, then creation), fades,
// per-frame listeners (registration order), then the engine's own end of the frame. Adding or
// removing listeners, timers or fades during any of these is safe. A per-frame listener added
// while the listeners run waits for the next frame; one added earlier in the frame (by a timer,
// say) runs in this one. While the app is suspended the frame grid runs on, but its frames run
// nothing, and on resume every pending timer and fade is shifted by the time spent away.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/display.h"
#include "engine/graveyard.h"
#include "engine/handle.h"

namespace wl {

constexpr double kFrameMs = 1000.0 / 30.0;

// The time of frame k on the grid.
[[nodiscard]] inline double frameTime(std::int64_t k) { return static_cast<double>(k * 1000) / 30.0; }

class Scheduler : public HandleOwner {
 public:
  // Objects removed by a listener, timer or fade are freed right after it runs.
  explicit Scheduler(Graveyard& graveyard) : graveyard_(graveyard) {}
  ~Scheduler() { cutLifeline(); }

  [[nodiscard]] double now() const { return now_; }
  [[nodiscard]] std::int64_t frameCount() const { return frame_; }
  [[nodiscard]] double nextFrameTime() const { return frameTime(frame_ + 1); }
  // Runs the next frame.
  void stepFrame() { runFrameAt(nextFrameTime()); }
  // Moves the clock by ms, running every frame that falls due on the way.
  void advance(double ms);

  [[nodiscard]] FrameListenerHandle addFrameListener(std::function<void()> fn);
  // The engine's own work at the end of every frame that runs, after the listeners (the switch
  // scan); it is no listener of the game's and not counted as one. Empty: none.
  void setFrameEnd(std::function<void()> fn) { frameEnd_ = std::move(fn); }
  // Runs fn once, in the first frame at or after now + delayMs.
  [[nodiscard]] TimerHandle addTimer(double delayMs, std::function<void()> fn);
  // Linear alpha fade from the current alpha; `done` runs when it reaches its end. A fade of an
  // object that leaves the tree stops where it is, without `done`.
  [[nodiscard]] FadeHandle fadeTo(DisplayObject* obj, double alpha, double ms, std::function<void()> done = {});

  void suspend();
  void resume();
  [[nodiscard]] bool suspended() const { return suspended_; }

  // The fades of obj and of everything inside it stop.
  void forgetObject(const DisplayObject* obj);

  [[nodiscard]] std::size_t frameListenerCount() const;
  [[nodiscard]] std::size_t timerCount() const { return timers_.size(); }
  [[nodiscard]] std::size_t fadeCount() const;

 private:
  struct FrameEntry {
    std::uint64_t id;
    std::function<void()> fn;
    bool alive;
  };
  struct TimerEntry {
    std::uint64_t id;
    double due;
    std::function<void()> fn;
  };
  struct FadeEntry {
    std::uint64_t id;
    DisplayObject* obj;
    double from, to, start, duration;
    std::function<void()> done;
    bool alive;
  };

  // Ids are shared by listeners, timers and fades, so one id names one of them.
  void release(std::uint64_t id) override;
  [[nodiscard]] bool holds(std::uint64_t id) const override;

  void runFrameAt(double t);
  void runTimers();
  void runFades();
  void runFrameListeners();

  Graveyard& graveyard_;
  double now_ = 0;
  std::int64_t frame_ = 0;
  bool suspended_ = false;
  double suspendedAt_ = 0;
  std::uint64_t nextId_ = 1;
  std::vector<FrameEntry> frameListeners_;
  std::function<void()> frameEnd_;
  std::vector<TimerEntry> timers_;
  std::vector<FadeEntry> fades_;
};

}  // namespace wl
