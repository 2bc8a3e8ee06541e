// Key listeners: asked in registration order until one consumes the key. A dialog that is up,
// or a suspended app, is the engine's to check first.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/graveyard.h"
#include "engine/handle.h"

namespace wl {

struct KeyEvent {
  std::string name;  // "back" for the back key (Escape, Android back), otherwise a key name
  bool down = true;
};
// Returns true to consume the key, false to leave it to the platform.
using KeyListener = std::function<bool(const KeyEvent&)>;

class KeyListeners : public HandleOwner {
 public:
  explicit KeyListeners(Graveyard& graveyard) : graveyard_(graveyard) {}
  ~KeyListeners() { cutLifeline(); }

  [[nodiscard]] KeyListenerHandle add(KeyListener fn);
  // Returns true when a listener consumed the key.
  bool dispatch(const KeyEvent& ev);
  [[nodiscard]] std::size_t count() const;

 private:
  struct Entry {
    std::uint64_t id;
    KeyListener fn;
    bool alive;
  };

  void release(std::uint64_t id) override;
  [[nodiscard]] bool holds(std::uint64_t id) const override;

  Graveyard& graveyard_;
  std::uint64_t nextId_ = 1;
  std::vector<Entry> listeners_;
};

}  // namespace wl
