#include "scenes/scene_factories.h"
#include "shell/app.h"

namespace wl {

void registerGameScenes(Stagewright& sw) {
  sw.registerScene("title", [](App& app) { return makeTitleModule(app); });
  sw.registerScene("credits2", [](App& app) { return makeParentsModule(app); });
  for (int k = 1; k <= 12; ++k) {
    const std::string name = "puzzle" + std::to_string(k);
    sw.registerScene(name, [name](App& app) { return makePuzzleModule(app, name); });
  }
}

}  // namespace wl
