// How a scene that has torn itself down leaves for the next one.
#pragma once

#include <string>
#include <utility>

#include "shell/app.h"
#include "shell/stagewright.h"

namespace wl {

// The next scene's pictures are decoded while the leave waits `delayMs`; then the scene manager is
// asked for a crossfade to it. The request goes through the app, which outlives the leaving scene; the
// timer is the scene's, to cancel should the scene go first.
[[nodiscard]] inline auto leaveTo(App& app, std::string scene, double delayMs) {
  app.stagewright().prepareScene(scene);
  App* a = &app;
  return app.engine().addTimer(delayMs,
                               [a, scene = std::move(scene)] { a->stagewright().changeScene(scene, "crossfade"); });
}

}  // namespace wl
