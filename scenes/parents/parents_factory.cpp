// The parents module: the scene module for "credits2", made afresh for every visit.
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

}  // namespace wl
