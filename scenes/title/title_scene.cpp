#include "scenes/title/title_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "scenes/title/title_focus.h"
#include "shell/app.h"
#include "shell/leave_to.h"
#include "shell/settings.h"

namespace wl::title {

TitleScene::TitleScene(App& app, Group& group) : app_(app), engine_(app.engine()), group_(group) {}

void TitleScene::build() {
  KeyValueStore& settings = app_.settings();
  // The game only ever stores a strip position within reach; any other value is brought back
  // within it, so that the child can still drag the strip.
  const double place =
      std::clamp(settingNumber(settings, "puzzleplace", kStripRightBound), kStripLeftBound, kStripRightBound);
  const bool panelOn = settingBool(settings, "adsactive4", true);
  const bool firstTime = settingBool(settings, "firsttime", true);
  const Globals& globals = app_.globals();

  buttonSound_ = engine_.loadSound(kButtonSound);

  objects_ = makeTitleObjects(engine_, group_, globals.language, place,
                              [this](const std::string& key) { return app_.translate(key); });
  objects_.image(Item::ParentsButton)->visible = !globals.flags.otherapp;

  strip_ = std::make_unique<Strip>(engine_, objects_.image(Item::Background), objects_.thumbnails, place);
  parentsGate_ = std::make_unique<ParentsGate>(engine_, objects_.image(Item::ParentsButton),
                                               objects_.text(Item::ParentsHint), buttonSound_, *strip_);
  const PanelObjects panelObjects{objects_.image(Item::PlainBanner),  objects_.image(Item::PanelBanner),
                                  objects_.image(Item::PanelPicture), objects_.image(Item::CancelButton),
                                  objects_.text(Item::PanelHint),     objects_.text(Item::NoticesHint)};
  panel_ = std::make_unique<PromoPanel>(app_, panelObjects, buttonSound_, *strip_, panelOn && !globals.flags.otherapp);
  decorations_ =
      std::make_unique<Decorations>(objects_.items[index(Item::SmallFish)], objects_.items[index(Item::FishPair)],
                                    objects_.items[index(Item::JellyLegs)], objects_.items[index(Item::JellyHead)]);

  panel_->build(firstTime);

  subs_.add(engine_.addFocusOrder([this] { return titleFocusOrder(objects_, *strip_); }));
  restingAt_ = strip_->position();
  // The decoding ahead is looked at with the decorations' step, not in a listener of its own:
  // the game's own frame listeners stay what they were.
  subs_.add(engine_.addFrameListener([this] {
    decorations_->step();
    foresee();
  }));
  subs_.add(engine_.addFrameListener([this] { parentsGate_->step(); }));
  strip_->attachBackground();
  subs_.add(engine_.addTimer(kArmMs, [this] { arm(); }));
}

void TitleScene::arm() {
  // A held thumbnail or parents button is likely to open its scene: its pictures are decoded
  // while the finger is down.
  strip_->attachThumbnails([this](std::size_t k) { return openPuzzle(k); },
                           [this](std::size_t k, bool pressed) { prepare(pressed ? puzzleName(k) : ""); });
  parentsGate_->attach([this] { return openParents(); },
                       [this](bool pressed) { prepare(pressed ? kParentsScene : ""); });
  panel_->attach();
}

// The scene manager drops every request made while it is busy, as it is during the title's own
// entry crossfade; a title that tore itself down then would leave the child with dead controls.
// So while the manager is busy a tap is not taken (the thumbnail simply comes back to full
// alpha and stays live) and a completed hold waits, still held, for the first frame it is free.

std::string TitleScene::puzzleName(std::size_t k) { return "puzzle" + std::to_string(k); }

void TitleScene::prepare(const std::string& scene) {
  if (scene.empty())
    app_.stagewright().cancelPreparedScene();
  else
    app_.stagewright().prepareScene(scene);
}

void TitleScene::foresee() {
  // Not while a scene change is under way (the title's own entry among them), nor while the strip
  // moves: only what the child can see standing still.
  if (app_.stagewright().busy()) return;
  if (strip_->position() != restingAt_) {
    restingAt_ = strip_->position();
    restFrames_ = 0;
    return;
  }
  if (restFrames_ < kForeseeRestFrames) {
    ++restFrames_;
    return;
  }
  std::array<std::size_t, kThumbnailCount> nearest{};
  for (std::size_t i = 0; i < kThumbnailCount; ++i) nearest[i] = i;
  const auto offCentre = [this](std::size_t i) { return std::abs(objects_.thumbnails[i]->x - kContentWidth / 2); };
  std::stable_sort(nearest.begin(), nearest.end(),
                   [&](std::size_t a, std::size_t b) { return offCentre(a) < offCentre(b); });
  std::array<std::size_t, kForeseenPuzzles> puzzles{};
  std::copy_n(nearest.begin(), kForeseenPuzzles, puzzles.begin());
  if (foreseenWhole_ && puzzles == foreseenFor_) return;
  std::vector<std::string> files;
  bool whole = true;
  for (std::size_t k : puzzles)
    for (std::string& f : app_.stagewright().scenePictures(puzzleName(k + 1))) {
      if (std::find(files.begin(), files.end(), f) != files.end()) continue;
      // Only what has arrived: the rest is named as it comes.
      if (engine_.assets().ready({f}))
        files.push_back(std::move(f));
      else
        whole = false;
    }
  foreseenFor_ = puzzles;
  foreseenWhole_ = whole;
  if (files != engine_.foreseenPictures()) engine_.foreseePictures(std::move(files));
}

bool TitleScene::openPuzzle(std::size_t k) {
  if (app_.stagewright().busy()) return false;
  engine_.stopAllSounds();
  buttonSound_.reset();
  teardown();
  KeyValueStore& settings = app_.settings();
  settings.store("pickedad", static_cast<double>(panel_->advanceIndex()));
  settings.store("puzzleplace", strip_->position());
  settings.save();
  leaveTimer_ = leaveTo(app_, puzzleName(k), kPuzzleDelayMs);
  return true;
}

bool TitleScene::openParents() {
  if (app_.stagewright().busy()) return false;
  prepare(kParentsScene);
  engine_.stopAllSounds();
  buttonSound_.reset();
  teardown();
  KeyValueStore& settings = app_.settings();
  settings.store("puzzleplace", strip_->position());
  settings.save();
  engine_.setFocus(nullptr);
  app_.stagewright().changeScene(kParentsScene, "crossfade");
  return true;
}

void TitleScene::teardown() {
  if (tornDown_) return;
  tornDown_ = true;
  panel_->detach();
  parentsGate_->detach();
  strip_->detach();
  subs_.clear();
  engine_.foreseePictures({});
}

}  // namespace wl::title
