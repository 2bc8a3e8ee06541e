// A button of the parents screen: the press dims it, captures the touch and clicks; while the
// finger moves it is dim inside and bright outside; a release inside acts, anything else does not.
//
// Its handler passes every event on to the objects below, so where two buttons overlap both are
// pressed and the lower one, capturing last, receives the rest of the touch. A press counts as
// live only while this button still holds the capture: the upper one of such a pair stays dim
// and never acts on a touch it lost.
#pragma once

#include <functional>

#include "engine/engine.h"

namespace wl::parents {

class PressButton {
 public:
  enum class AfterAction { Brighten, StayDim };

  PressButton(Engine& engine, Image& image, AfterAction after, std::function<void()> onPress,
              std::function<void()> action);
  // The alpha the button shows when not dimmed (1 unless set): a panel whose group has been
  // hidden under the finger goes back to hidden, not to a stray bright panel.
  void setBrightAlpha(std::function<double()> bright) { bright_ = std::move(bright); }
  ~PressButton();
  PressButton(const PressButton&) = delete;
  PressButton& operator=(const PressButton&) = delete;

  // From now on the button takes touches (when shown).
  void attach();
  // The button stops taking touches and gives up a capture it holds.
  void detach();

  [[nodiscard]] Image& image() const { return image_; }

 private:
  bool onTouch(const TouchEvent& e);
  [[nodiscard]] bool holdsTouch() const;
  void endPress();
  [[nodiscard]] double brightAlpha() const { return bright_ ? bright_() : 1; }

  Engine& engine_;
  Image& image_;
  AfterAction after_;
  std::function<void()> onPress_;
  std::function<void()> action_;
  std::function<double()> bright_;
  bool pressed_ = false;
  TouchListenerHandle touch_;
};

}  // namespace wl::parents
