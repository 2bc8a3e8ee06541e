// A scene that only builds an empty group, for shell tests that need some scene in place.
#pragma once

#include "shell/app.h"

namespace wl::testing {

class EmptyScene : public SceneModule {
 public:
  explicit EmptyScene(Engine& e) : engine_(e) {}
  std::unique_ptr<DisplayObject> newScene(const SceneParams*) override {
    auto g = std::make_unique<SceneGroup>(engine_);
    engine_.newImage(g.get(), "empty.png", 10, 10)->label = "emptyScene";
    return g;
  }

 private:
  Engine& engine_;
};

inline void useEmptyScene(App& app, const std::string& name) {
  app.stagewright().registerScene(name, [](App& a) { return std::make_unique<EmptyScene>(a.engine()); });
}

}  // namespace wl::testing
