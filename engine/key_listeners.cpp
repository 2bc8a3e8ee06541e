/*
 * Offers a key to live listeners until one returns true. Releasing a handle only marks its entry
 * dead; dispatch erases dead entries after its loop, so a listener removing itself shifts no
 * others. Retired display objects are freed last.
 */
#include "engine/key_listeners.h"

#include <algorithm>
#include <utility>

namespace wl {

KeyListenerHandle KeyListeners::add(KeyListener fn) {
  const std::uint64_t id = nextId_++;
  listeners_.push_back({id, std::move(fn), true});
  return {lifeline(), id};
}

bool KeyListeners::dispatch(const KeyEvent& ev) {
  bool consumed = false;
  // Counted before the loop: with two listeners, a third added meanwhile sits at index 2 and is
  // not asked.
  const std::size_t n = listeners_.size();
  for (std::size_t i = 0; i < n && !consumed; ++i) {
    if (!listeners_[i].alive) continue;
    // The copy also survives listeners_ reallocating when the callback adds one.
    auto fn = listeners_[i].fn;  // the listener may remove itself
    consumed = fn(ev);
  }
  std::erase_if(listeners_, [](const Entry& k) { return !k.alive; });
  graveyard_.collect();
  return consumed;
}

std::size_t KeyListeners::count() const {
  return static_cast<std::size_t>(
      std::count_if(listeners_.begin(), listeners_.end(), [](const Entry& k) { return k.alive; }));
}

void KeyListeners::release(std::uint64_t id) {
  for (auto& k : listeners_)
    if (k.id == id) k.alive = false;
}

bool KeyListeners::holds(std::uint64_t id) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [id](const Entry& k) { return k.id == id && k.alive; });
}

}  // namespace wl
