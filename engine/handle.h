// Handles: what the engine gives back for a per-frame listener, a key listener, a touch
// listener, a timer, a fade, a loaded sound or a scene's focus order. A handle is move-only and
// takes back what it stands for when it is destroyed or reset: the listener stops listening, the
// timer and the fade are cancelled, the sound is released, the order is no longer asked.
// Subscriptions gathers a scene's handles so that its teardown is one clear().
//
// Lifetime: a handle may outlive what it refers to. A timer that has run, a fade that has
// finished, an object that has been destroyed, even the engine itself: resetting a handle to
// something gone does nothing. Each owner keeps a lifeline that its handles watch; when the
// owner goes, so does the lifeline.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace wl {

class Handle;

// The side that hands handles out and takes back what they stood for.
class HandleOwner {
 public:
  HandleOwner() = default;
  HandleOwner(const HandleOwner&) = delete;
  HandleOwner& operator=(const HandleOwner&) = delete;

 protected:
  ~HandleOwner() = default;
  // Made on the first handle handed out, so that owners that never hand one out cost nothing.
  [[nodiscard]] std::weak_ptr<HandleOwner*> lifeline();
  // From now on every handle of this owner refers to nothing; owners call it first thing in
  // their destructor, before any of their state goes.
  void cutLifeline() { lifeline_.reset(); }

 private:
  friend class Handle;
  // Removes, cancels or releases what id stands for; nothing when that is already gone.
  virtual void release(std::uint64_t id) = 0;
  // id still stands for something live: a listener listening, a timer pending, a sound loaded.
  [[nodiscard]] virtual bool holds(std::uint64_t id) const = 0;

  std::shared_ptr<HandleOwner*> lifeline_;
};

class [[nodiscard]] Handle {
 public:
  Handle() = default;
  // For owners: id 0 makes an empty handle.
  Handle(std::weak_ptr<HandleOwner*> owner, std::uint64_t id);
  ~Handle() { reset(); }
  Handle(Handle&& other) noexcept;
  Handle& operator=(Handle&& other) noexcept;
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  // Takes back what the handle stands for, at once, and leaves it empty.
  void reset();
  // The handle stands for something (it was not reset, moved from or made empty) …
  explicit operator bool() const { return id_ != 0; }
  // … that is still live: the listener listens, the timer has not run, the fade runs on.
  [[nodiscard]] bool active() const;
  [[nodiscard]] std::uint64_t id() const { return id_; }

 private:
  std::weak_ptr<HandleOwner*> owner_;
  std::uint64_t id_ = 0;
};

// One kind of handle per kind of thing, so that a timer cannot be passed where a sound is meant.
class [[nodiscard]] FrameListenerHandle : public Handle {
  using Handle::Handle;
};
class [[nodiscard]] KeyListenerHandle : public Handle {
  using Handle::Handle;
};
class [[nodiscard]] TouchListenerHandle : public Handle {
  using Handle::Handle;
};
class [[nodiscard]] TimerHandle : public Handle {
  using Handle::Handle;
};
class [[nodiscard]] FadeHandle : public Handle {
  using Handle::Handle;
};
class [[nodiscard]] SoundHandle : public Handle {
  using Handle::Handle;
};
class [[nodiscard]] FocusOrderHandle : public Handle {
  using Handle::Handle;
};

// The handles one scene (or one part of it) holds. clear() and the destructor take them all
// back, in the order they were added (sounds are released in the order they were loaded).
class Subscriptions {
 public:
  Subscriptions() = default;
  ~Subscriptions() { clear(); }
  Subscriptions(Subscriptions&&) = default;
  Subscriptions& operator=(Subscriptions&& other) noexcept;
  Subscriptions(const Subscriptions&) = delete;
  Subscriptions& operator=(const Subscriptions&) = delete;

  // Keeps h until clear(). Handles with nothing live behind them any more (a timer that ran, a
  // fade that finished) are let go on the way, so a bag that lives long does not grow.
  void add(Handle h);
  void clear();
  // Handles kept now.
  [[nodiscard]] std::size_t size() const { return handles_.size(); }

 private:
  std::vector<Handle> handles_;
};

}  // namespace wl
