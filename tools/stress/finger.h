// The stress driver's own finger, as the game saw it: only touches the engine delivered count
// (none while the app is in the background or a dialog is up), and a dialog that opens or a trip
// to the background ends the touch in progress. It tells whether a hold on a gate has been
// completed: pressed on the gate, never slid off it, and held for more frames than the gate counts.
#pragma once

#include "engine/engine.h"

namespace wl::stress {

class Finger {
 public:
  void pressed(const DisplayObject* gate);
  // A delivered move: a slide off the gate ends its hold for good.
  void moved(double x, double y);
  void lifted();
  // The scene the gate belonged to is going: the finger stays down but holds no gate.
  void sceneChanged() {
    gate_ = nullptr;
    onGate_ = false;
  }
  void frameRan() {
    if (down_) ++heldFrames_;
  }
  [[nodiscard]] bool down() const { return down_; }
  [[nodiscard]] bool completed(const DisplayObject* gate) const;

 private:
  bool down_ = false;
  bool onGate_ = false;
  const DisplayObject* gate_ = nullptr;
  int heldFrames_ = 0;
};

}  // namespace wl::stress
