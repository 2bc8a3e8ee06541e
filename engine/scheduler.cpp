/*
 * Drives a virtual clock in fixed frames: advance plays the frame slots up to its target, and a
 * frame that runs fires timers, moves fades, then calls the listeners and the end hook. Callbacks
 * may add or release entries while a pass is under way, so no pass keeps an iterator or reference
 * into a vector across a call. Listeners and fades are only marked dead and swept later by their
 * own pass, while timers can be erased at once because runTimers rescans after each callback.
 */
#include "engine/scheduler.h"

#include <algorithm>
#include <utility>

namespace wl {

void Scheduler::advance(double ms) {
  const double target = now_ + ms;
  while (nextFrameTime() <= target) runFrameAt(nextFrameTime());
  // Frames leave the clock on the grid, so the rest is added here: advance(50) from 0 runs the
  // frame at 33.3 ms and ends at 50. The max keeps a negative ms from turning the clock back.
  now_ = std::max(now_, target);
}

void Scheduler::runFrameAt(double t) {
  // The frame grid is fixed; a suspended app lets its slots pass without running them.
  ++frame_;
  // Set even while suspended, because resume measures the time away with it.
  now_ = t;
  if (suspended_) return;
  runTimers();
  runFades();
  runFrameListeners();
  if (frameEnd_) frameEnd_();
  graveyard_.collect();
}

FrameListenerHandle Scheduler::addFrameListener(std::function<void()> fn) {
  const std::uint64_t id = nextId_++;
  frameListeners_.push_back({id, std::move(fn), true});
  return {lifeline(), id};
}

void Scheduler::runFrameListeners() {
  const std::size_t n = frameListeners_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!frameListeners_[i].alive) continue;
    // The copy also survives a reallocation of the list when the listener adds another.
    auto fn = frameListeners_[i].fn;  // the listener may remove itself
    fn();
    graveyard_.collect();
  }
  std::erase_if(frameListeners_, [](const FrameEntry& e) { return !e.alive; });
}

TimerHandle Scheduler::addTimer(double delayMs, std::function<void()> fn) {
  const std::uint64_t id = nextId_++;
  timers_.push_back({id, now_ + std::max(0.0, delayMs), std::move(fn)});
  return {lifeline(), id};
}

void Scheduler::runTimers() {
  // Timers that fall due now run in due order. The list is in creation order and the scan keeps
  // the first of equal due times, so ties run in creation order.
  for (;;) {
    auto best = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      // The tolerance lets a due time that rounding put a hair after the frame still run in it.
      if (it->due > now_ + 1e-9) continue;
      if (best == timers_.end() || it->due < best->due) best = it;
    }
    if (best == timers_.end()) return;
    // Taken out and erased before the call, since fn may change timers_. A timer it adds with no
    // delay is due already and runs in this same pass.
    auto fn = std::move(best->fn);
    timers_.erase(best);
    fn();
    graveyard_.collect();
  }
}

FadeHandle Scheduler::fadeTo(DisplayObject* obj, double alpha, double ms, std::function<void()> done) {
  if (!obj) return {};
  const std::uint64_t id = nextId_++;
  fades_.push_back({id, obj, obj->alpha, alpha, now_, std::max(0.0, ms), std::move(done), true});
  return {lifeline(), id};
}

void Scheduler::runFades() {
  const std::size_t n = fades_.size();
  // Callbacks wait until the loop and the sweep are over, so that one may start a new fade without
  // moving the entries f refers to.
  std::vector<std::function<void()>> finished;
  for (std::size_t i = 0; i < n; ++i) {
    FadeEntry& f = fades_[i];
    if (!f.alive) continue;
    const double p = f.duration <= 0 ? 1.0 : std::min(1.0, (now_ - f.start) / f.duration);
    f.obj->alpha = f.from + (f.to - f.from) * p;
    if (p >= 1.0) {
      f.obj->alpha = f.to;
      f.alive = false;
      if (f.done) finished.push_back(std::move(f.done));
    }
  }
  std::erase_if(fades_, [](const FadeEntry& f) { return !f.alive; });
  for (auto& fn : finished) {
    fn();
    graveyard_.collect();
  }
}

void Scheduler::suspend() {
  if (suspended_) return;
  suspended_ = true;
  suspendedAt_ = now_;
}

void Scheduler::resume() {
  if (!suspended_) return;
  suspended_ = false;
  const double away = now_ - suspendedAt_;
  // A timer due at 1500, suspended at 1000 and resumed at 4000, becomes due at 4500 and still has
  // its 500 ms to go.
  for (auto& t : timers_) t.due += away;
  for (auto& f : fades_) f.start += away;
}

// Fades hold bare object pointers, and a dead entry's pointer is not followed again, so this has
// to come before the object is freed.
void Scheduler::forgetObject(const DisplayObject* obj) {
  for (auto& f : fades_)
    if (f.alive && isWithin(*f.obj, *obj)) f.alive = false;
}

void Scheduler::release(std::uint64_t id) {
  for (auto& e : frameListeners_)
    if (e.id == id) e.alive = false;
  std::erase_if(timers_, [id](const TimerEntry& t) { return t.id == id; });
  for (auto& f : fades_)
    if (f.id == id) f.alive = false;
}

bool Scheduler::holds(std::uint64_t id) const {
  return std::any_of(frameListeners_.begin(), frameListeners_.end(),
                     [id](const FrameEntry& e) { return e.id == id && e.alive; }) ||
         std::any_of(timers_.begin(), timers_.end(), [id](const TimerEntry& t) { return t.id == id; }) ||
         std::any_of(fades_.begin(), fades_.end(), [id](const FadeEntry& f) { return f.id == id && f.alive; });
}

std::size_t Scheduler::frameListenerCount() const {
  return static_cast<std::size_t>(
      std::count_if(frameListeners_.begin(), frameListeners_.end(), [](const FrameEntry& e) { return e.alive; }));
}

std::size_t Scheduler::fadeCount() const {
  return static_cast<std::size_t>(
      std::count_if(fades_.begin(), fades_.end(), [](const FadeEntry& f) { return f.alive; }));
}

}  // namespace wl
