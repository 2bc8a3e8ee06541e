// The scene modules of the game, by name.
#pragma once

#include <memory>
#include <string>

#include "shell/scene_module.h"

namespace wl {

std::unique_ptr<SceneModule> makeTitleModule(App& app);
std::unique_ptr<SceneModule> makeParentsModule(App& app);
// "puzzle1" … "puzzle12"; nullptr for a name without a puzzle definition.
std::unique_ptr<SceneModule> makePuzzleModule(App& app, const std::string& sceneName);

}  // namespace wl
