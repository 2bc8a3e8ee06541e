// The puzzle module: one scene module for every puzzle definition, made afresh for every visit.
#include "puzzles/registry.h"
#include "scenes/puzzle/puzzle_scene.h"
#include "scenes/scene_factories.h"
#include "scenes/scene_module_of.h"
#include "shell/app.h"

namespace wl {

std::unique_ptr<SceneModule> makePuzzleModule(App& app, const std::string& sceneName) {
  const PuzzleDefinition* def = findPuzzle(sceneName);
  if (!def) return nullptr;
  return makeSceneModule<PuzzleScene>(app, def->sceneName, *def);
}

}  // namespace wl

namespace wl {

std::vector<std::string> puzzlePictures(const std::string& sceneName) {
  const PuzzleDefinition* def = findPuzzle(sceneName);
  return def ? puzzlePictures(*def) : std::vector<std::string>{};
}

std::vector<std::string> puzzleOtherFiles(const std::string& sceneName) {
  const PuzzleDefinition* def = findPuzzle(sceneName);
  return def ? puzzleOtherFiles(*def) : std::vector<std::string>{};
}

}  // namespace wl
