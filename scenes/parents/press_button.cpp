/*
 * Turns touch events on one image into a press that either acts or is dropped. The press is live
 * only while pressed_ is set and the engine's focus is still this image, so both are checked
 * together. Nothing is heard until attach is called.
 */
#include "scenes/parents/press_button.h"

namespace wl::parents {

namespace {
constexpr double kDimmed = 0.5;
}  // namespace

PressButton::PressButton(Engine& engine, Image& image, AfterAction after, std::function<void()> onPress,
                         std::function<void()> action)
    : engine_(engine), image_(image), after_(after), onPress_(std::move(onPress)), action_(std::move(action)) {}

PressButton::~PressButton() {
  // Only this image's own capture is released; one that another object has taken is left alone.
  if (engine_.focus() == &image_) engine_.setFocus(nullptr);
}

void PressButton::attach() {
  touch_ = image_.setTouchListener([this](DisplayObject&, const TouchEvent& e) { return onTouch(e); });
}

void PressButton::detach() {
  touch_.reset();
  // This test must come before pressed_ is cleared, since holdsTouch reads it.
  if (holdsTouch()) endPress();
  pressed_ = false;
}

bool PressButton::holdsTouch() const { return pressed_ && engine_.focus() == &image_; }

void PressButton::endPress() {
  pressed_ = false;
  engine_.setFocus(nullptr);
}

bool PressButton::onTouch(const TouchEvent& e) {
  const bool inside = hitTest(image_, e.x, e.y);
  switch (e.phase) {
    case TouchPhase::Began:
      // A capture left over from a touch that never ended can deliver a press far away.
      if (!inside) {
        if (holdsTouch()) endPress();
        break;
      }
      image_.alpha = kDimmed;
      pressed_ = true;
      engine_.setFocus(&image_);
      if (onPress_) onPress_();
      break;
    case TouchPhase::Moved:
      if (holdsTouch()) image_.alpha = inside ? kDimmed : brightAlpha();
      break;
    case TouchPhase::Ended:
      if (!holdsTouch()) break;
      // The press is closed and the alpha settled before the action runs, because the action may
      // detach this button or start a fade on its image.
      endPress();
      // A release outside leaves the button bright even when the finger jumped there unseen.
      if (!inside || after_ == AfterAction::Brighten) image_.alpha = brightAlpha();
      if (inside && action_) action_();
      break;
    case TouchPhase::Cancelled:
      if (holdsTouch()) endPress();
      break;
  }
  return false;
}

}  // namespace wl::parents
