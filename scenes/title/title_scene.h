// One visit of the title, the hub scene: the logo, the strip of puzzle thumbnails, the parents
// button and its hold, the sea creatures and the promotion panel. Built afresh on every entry,
// it leaves by tearing itself down and then asking the scene manager for the next scene.
//
// The scene lives in its display group (scenes/scene_module_of.h) and dies with it, so its listeners and
// timers can never outlast the objects they move.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "engine/engine.h"
#include "scenes/title/decorations.h"
#include "scenes/title/parents_gate.h"
#include "scenes/title/promo_panel.h"
#include "scenes/title/strip.h"
#include "scenes/title/title_objects.h"
#include "shell/scene_module.h"

namespace wl {

class App;

namespace title {

// The title's controls come alive this long after it is built; the background drag at once.
inline constexpr double kArmMs = 350;
// A tapped thumbnail's puzzle is asked for this long after the title tore itself down.
inline constexpr double kPuzzleDelayMs = 100;
inline constexpr const char* kParentsScene = "credits2";
// While the title rests, the pictures of the puzzles whose thumbnails are nearest the middle of
// the screen are decoded ahead, this many puzzles' worth at most (a phone has little memory to
// spare), once the strip has stood still for this many frames.
inline constexpr std::size_t kForeseenPuzzles = 2;
inline constexpr int kForeseeRestFrames = 10;
// The title's one sound: its buttons' press.
inline constexpr const char* kButtonSound = "button.wav";

class TitleScene {
 public:
  TitleScene(App& app, Group& group);
  TitleScene(const TitleScene&) = delete;
  TitleScene& operator=(const TitleScene&) = delete;

  // The scene's `new`, after its group is made.
  void build();

 private:
  void arm();
  static std::string puzzleName(std::size_t k);
  // Names the scene the title is likely to open next ("" = none).
  void prepare(const std::string& scene);
  // Names the pictures of the puzzles likely to be tapped next, for decoding ahead.
  void foresee();
  bool openPuzzle(std::size_t k);
  bool openParents();
  void teardown();

  App& app_;
  Engine& engine_;
  Group& group_;
  TitleObjects objects_;
  SoundHandle buttonSound_;
  std::unique_ptr<Strip> strip_;
  std::unique_ptr<ParentsGate> parentsGate_;
  std::unique_ptr<PromoPanel> panel_;
  std::unique_ptr<Decorations> decorations_;
  // The frame listeners and the arming timer, gone at the teardown.
  Subscriptions subs_;
  TimerHandle leaveTimer_;
  bool tornDown_ = false;
  double restingAt_ = 0;  // the strip's position while it stands still
  int restFrames_ = 0;    // frames it has stood there, up to kForeseeRestFrames
  // The puzzles last named for decoding ahead, and whether all their pictures had arrived then:
  // named whole, they are not looked up again until other puzzles are nearest.
  std::array<std::size_t, kForeseenPuzzles> foreseenFor_{};
  bool foreseenWhole_ = false;
};

}  // namespace title
}  // namespace wl
