// The scene modules of the game, by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/scene_module.h"

namespace wl {

std::unique_ptr<SceneModule> makeTitleModule(App& app);
std::unique_ptr<SceneModule> makeParentsModule(App& app);
// A puzzle by its scene name ("puzzle1" …); nullptr for a name without a puzzle definition.
std::unique_ptr<SceneModule> makePuzzleModule(App& app, const std::string& sceneName);

// The pictures each scene holds once built (see ScenePictures).
std::vector<std::string> titlePictures(const App& app);
std::vector<std::string> parentsPictures(const App& app);
std::vector<std::string> puzzlePictures(const std::string& sceneName);
// What each scene loads besides those, while it runs: sounds, particles' pictures.
std::vector<std::string> titleOtherFiles(const App& app);
std::vector<std::string> parentsOtherFiles(const App& app);
std::vector<std::string> puzzleOtherFiles(const std::string& sceneName);

}  // namespace wl
