#include "shell/back_key.h"

#include "shell/app.h"

namespace wl {

BackKey::BackKey(App& app) : app_(app) {
  listener_ = app_.engine().addKeyListener([this](const KeyEvent& ev) { return onKeyEvent(ev); });
}

bool BackKey::onKeyEvent(const KeyEvent& ev) {
  if (ev.name != "back" || !ev.down) return false;
  Engine& engine = app_.engine();
  // The title counts as loaded from the request that brings it in until the swap that replaces it.
  if (app_.stagewright().isLoaded("title")) {
    // In a kiosk nobody is to leave: the key is taken, so the platform does not close the app
    // either, and nothing is asked.
    if (app_.playOptions().kiosk) return true;
    // Return alone keeps the child in the game: "NO" is selected first.
    engine.showAlert(
        "Exit App", "Would you like to leave the app?", {"NO", "YES"},
        [&engine](AlertAnswer a) {
          if (a.index == 2) engine.exitApp();
        },
        1);
    return true;
  }
  Globals& g = app_.globals();
  g.switchscene = true;
  timers_.add(engine.addTimer(kSwitchSceneMs, [&g] { g.switchscene = false; }));
  return true;
}

}  // namespace wl
