#include "scenes/title/parents_gate.h"

#include "scenes/title/hold_gate.h"

namespace wl::title {

ParentsGate::ParentsGate(Engine& engine, Image* button, Text* hint, const SoundHandle& buttonSound, Strip& strip)
    : engine_(engine), button_(button), hint_(engine, hint), sound_(buttonSound), strip_(strip) {}

void ParentsGate::attach(HeldHandler onHeld, PressHandler onPress) {
  onHeld_ = std::move(onHeld);
  onPress_ = std::move(onPress);
  touch_ = button_->setTouchListener([this](DisplayObject&, const TouchEvent& e) { return onTouch(e); });
}

void ParentsGate::detach() { touch_.reset(); }

void ParentsGate::step() {
  strip_.clearDragAnchor();
  if (!holding_) return;
  ++holdCount_;
  // A hold the title cannot take yet keeps its count and fires on the first frame it can.
  if (holdCount_ > kHoldFrames && onHeld_ && onHeld_()) {
    holdCount_ = 0;
    engine_.setFocus(nullptr);
  }
}

void ParentsGate::letGo() {
  if (holding_ && onPress_) onPress_(false);
  button_->alpha = 1;
  hint_.to(0, kHintFadeMs);
  holding_ = false;
  holdCount_ = 0;
}

bool ParentsGate::onTouch(const TouchEvent& e) {
  const bool inside = hitTest(*button_, e.x, e.y);
  if (e.phase == TouchPhase::Began) {
    button_->alpha = kPressedAlpha;
    active_ = true;
    holding_ = true;
    hint_.to(1, kHintFadeMs);
    engine_.setFocus(button_);
    engine_.playSound(sound_);
    if (onPress_) onPress_(true);
    return false;
  }
  if (e.phase == TouchPhase::Moved && active_) {
    if (inside)
      button_->alpha = kPressedAlpha;
    else
      letGo();
    return false;
  }
  engine_.setFocus(nullptr);
  if (e.phase == TouchPhase::Moved || !active_) return false;
  active_ = false;
  // Lifted inside or outside, the hold ends: a finger lifted outside left the button on its way
  // there even when no movement report said so, and a hold must never outlive its touch.
  letGo();
  return false;
}

}  // namespace wl::title
