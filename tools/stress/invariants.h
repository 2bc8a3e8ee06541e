// The rules the game must keep after every event and every frame of a stress run, checked on
// the running game: one current scene with a known name, at most twenty bubbles, a touch focus
// that is still on the stage, and the title's own bookkeeping when the child comes back to it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/replay/session.h"

namespace wl::stress {

// Every scene the game can show; "main" is the manager's name before the first hand-off.
[[nodiscard]] bool knownScene(const std::string& name);
[[nodiscard]] const std::vector<std::string>& sceneNames();
// Whether the title has a way into the scene: its parents button, or a thumbnail of its strip.
[[nodiscard]] bool opensFromTitle(const std::string& name);

// Rules that hold at every instant; returns what broke, empty when all hold.
[[nodiscard]] std::vector<std::string> checkState(ReplaySession& session);

// What the title leaves behind once it has settled, compared on every return to it.
struct Bookkeeping {
  std::size_t frameListeners = 0, touchListeners = 0, timers = 0, fades = 0, keys = 0;
  std::size_t objects = 0, sounds = 0;
  bool operator==(const Bookkeeping&) const = default;
  [[nodiscard]] std::string describe() const;
};
[[nodiscard]] Bookkeeping bookkeeping(ReplaySession& session);

// A picture of the whole tree (every object's place, look and listener) to show that a touch
// changed nothing.
[[nodiscard]] std::string treeSignature(ReplaySession& session);

// The images of the puzzle pieces of the current puzzle scene (empty elsewhere).
[[nodiscard]] std::vector<const Image*> pieceImages(ReplaySession& session);

// The current scene's object with that label, or nullptr.
[[nodiscard]] DisplayObject* findLabelled(ReplaySession& session, const std::string& label);

}  // namespace wl::stress
