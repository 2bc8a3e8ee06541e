// The parents module: the scene module for "credits2", made afresh for every visit.
#include <algorithm>

#include "scenes/parents/parents_layout.h"
#include "scenes/parents/parents_scene.h"
#include "scenes/scene_factories.h"
#include "shell/app.h"

namespace wl {

namespace {

class ParentsModule : public SceneModule {
 public:
  explicit ParentsModule(App& app) : app_(app) {}

  std::unique_ptr<DisplayObject> newScene(const SceneParams*) override {
    auto group = std::make_unique<parents::ParentsSceneGroup>(app_.engine());
    group->label = "credits2";
    group->scene = std::make_unique<parents::ParentsScene>(app_, *group);
    group->scene->build();
    return group;
  }

 private:
  App& app_;
};

}  // namespace

std::unique_ptr<SceneModule> makeParentsModule(App& app) { return std::make_unique<ParentsModule>(app); }

std::vector<std::string> parentsPictures(const App& app) {
  std::vector<std::string> files;
  for (const parents::PictureSpec& spec : parents::pictures()) {
    std::string file = parents::pictureFile(spec, app.language());
    if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(std::move(file));
  }
  return files;
}

std::vector<std::string> parentsOtherFiles(const App&) { return {parents::kButtonSound}; }

}  // namespace wl
