// The parents module: the scene module for "credits2", made afresh for every visit.
#include <algorithm>

#include "scenes/parents/parents_layout.h"
#include "scenes/parents/parents_scene.h"
#include "scenes/scene_factories.h"
#include "scenes/scene_module_of.h"
#include "shell/app.h"

namespace wl {

std::unique_ptr<SceneModule> makeParentsModule(App& app) {
  return makeSceneModule<parents::ParentsScene>(app, "credits2");
}

// The list keeps table order and names each file once. Plants 1 and 3 share "bgplants1.png" and
// plants 2 and 4 share "bgplants2.png", so the 26 table rows give 24 names.
std::vector<std::string> parentsPictures(const App& app) {
  std::vector<std::string> files;
  for (const parents::PictureSpec& spec : parents::pictures()) {
    std::string file = parents::pictureFile(spec, app.language());
    // The language must be the one makePictures uses, or the names listed here would differ from
    // those the scene loads.
    if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(std::move(file));
  }
  return files;
}

std::vector<std::string> parentsOtherFiles(const App&) { return {parents::kButtonSound}; }

}  // namespace wl
