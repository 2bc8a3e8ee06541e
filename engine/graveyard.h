// Where removed display objects wait to be destroyed: after the event or frame in progress, so
// that pointers held during a traversal stay valid (see DisplayObject::removeSelf).
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/display.h"

namespace wl {

class Graveyard {
 public:
  void retire(std::unique_ptr<DisplayObject> obj) { dead_.push_back(std::move(obj)); }
  // Frees everything retired so far.
  void collect() {
    // Destroying one object may retire others (a scene tearing itself down), so loop.
    while (!dead_.empty()) {
      auto dead = std::move(dead_);
      dead_.clear();
      dead.clear();
    }
  }

 private:
  std::vector<std::unique_ptr<DisplayObject>> dead_;
};

}  // namespace wl
