// The puzzle module: one scene module for every puzzle definition, made afresh for every visit.
#include "puzzles/registry.h"
#include "scenes/puzzle/puzzle_scene.h"
#include "scenes/scene_factories.h"
#include "shell/app.h"

namespace wl {

namespace {

class PuzzleModule : public SceneModule {
 public:
  PuzzleModule(App& app, const PuzzleDefinition& def) : app_(app), def_(def) {}

  std::unique_ptr<DisplayObject> newScene(const SceneParams*) override {
    auto group = std::make_unique<PuzzleSceneGroup>(app_.engine());
    group->label = def_.sceneName;
    group->scene = std::make_unique<PuzzleScene>(app_, def_, *group);
    group->scene->build();
    return group;
  }

 private:
  App& app_;
  const PuzzleDefinition& def_;
};

}  // namespace

std::unique_ptr<SceneModule> makePuzzleModule(App& app, const std::string& sceneName) {
  const PuzzleDefinition* def = findPuzzle(sceneName);
  if (!def) return nullptr;
  return std::make_unique<PuzzleModule>(app, *def);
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
