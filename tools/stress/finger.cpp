/*
 * Follows one touch from press to lift and judges whether it completed a hold.
 */
#include "tools/stress/finger.h"

#include "scenes/title/hold_gate.h"

namespace wl::stress {

void Finger::pressed(const DisplayObject* gate) {
  down_ = true;
  gate_ = gate;
  onGate_ = gate != nullptr;
  heldFrames_ = 0;
}

void Finger::moved(double x, double y) {
  if (onGate_ && gate_ && !hitTest(*gate_, x, y)) onGate_ = false;
}

void Finger::lifted() {
  down_ = false;
  onGate_ = false;
  gate_ = nullptr;
  heldFrames_ = 0;
}

bool Finger::completed(const DisplayObject* gate) const {
  // Strictly more: a count equal to kHoldFrames is not yet a completed hold.
  return down_ && onGate_ && gate && gate_ == gate && heldFrames_ > title::kHoldFrames;
}

}  // namespace wl::stress
