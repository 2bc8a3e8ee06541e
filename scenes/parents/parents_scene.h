// One visit of the parents screen ("credits2"): the credits and the four links for grown-ups
// over an animated underwater backdrop, and the way back to the title.
//
// The scene lives in its display group (scenes/scene_module_of.h) and dies with it, so its listeners
// and timers can never outlast the objects they move.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/engine.h"
#include "scenes/parents/decoration_step.h"
#include "scenes/parents/parents_layout.h"
#include "scenes/parents/parents_links.h"
#include "scenes/parents/press_button.h"
#include "shell/scene_module.h"

namespace wl {

class App;

namespace parents {

// The parents screen's one sound: its buttons' press.
inline constexpr const char* kButtonSound = "button.wav";

class ParentsScene {
 public:
  ParentsScene(App& app, Group& group);
  ParentsScene(const ParentsScene&) = delete;
  ParentsScene& operator=(const ParentsScene&) = delete;

  // The scene's `new`, after its group is made: sound, pictures, listeners, buttons.
  void build();

 private:
  void makePictures();
  void makeButtons();
  void armBackButton();
  void follow(const LinkTarget& target);
  void reveal(bool illustratorsGroup);
  void openPanel(std::size_t i);
  void listenforback();
  void teardown();

  [[nodiscard]] Image& item(Item p) const { return *items_[index(p)]; }
  PressButton& addButton(Item p, PressButton::AfterAction after, std::function<void()> action);

  App& app_;
  Engine& engine_;
  Group& group_;
  std::array<Image*, kItemCount> items_{};
  SoundHandle buttonSound_;
  std::optional<DecorationStep> decoration_;
  PressButton* backButton_ = nullptr;
  std::vector<std::unique_ptr<PressButton>> buttons_;  // links and panels
  std::array<FadeHandle, kPanelCount> panelFades_;
  std::array<bool, kPanelCount> panelShown_{};  // where the last reveal is taking each panel
  // The back poll, the decoration's frame listener and the back button's arming timer, gone at
  // the teardown.
  Subscriptions subs_;
  TimerHandle leaveTimer_;
  bool leaving_ = false;
};

}  // namespace parents
}  // namespace wl
