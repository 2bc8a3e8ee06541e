/*
 * Tells the scene manager how to make the title, "credits2" and one scene per puzzle definition,
 * and which files each of them loads.
 */
#include "puzzles/registry.h"
#include "scenes/scene_factories.h"
#include "shell/app.h"

namespace wl {

void registerGameScenes(Stagewright& sw) {
  sw.registerScene(
      "title", [](App& app) { return makeTitleModule(app); }, titlePictures, titleOtherFiles);
  sw.registerScene(
      "credits2", [](App& app) { return makeParentsModule(app); }, parentsPictures, parentsOtherFiles);
  for (const PuzzleDefinition* def : allPuzzles()) {
    // Each lambda keeps its own copy, as the manager calls them after this loop has ended.
    const std::string name = def->sceneName;
    sw.registerScene(
        name, [name](App& app) { return makePuzzleModule(app, name); },
        [name](const App&) { return puzzlePictures(name); }, [name](const App&) { return puzzleOtherFiles(name); });
  }
}

}  // namespace wl
