// The scene module of every scene of the game: each visit builds a fresh scene in a display group of
// its own, which owns it, so that the scene's listeners and timers die with the objects they move.
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "shell/app.h"
#include "shell/scene_module.h"

namespace wl {

// The group a scene's `new` returns; the scene goes before the group's children do.
template <class Scene>
class SceneOwner : public SceneGroup {
 public:
  using SceneGroup::SceneGroup;
  ~SceneOwner() override { scene.reset(); }
  std::unique_ptr<Scene> scene;
};

// Builds `Scene(app, args..., group)` and its build() for every visit, in a group labelled `label`.
template <class Scene, class... Args>
class SceneModuleOf : public SceneModule {
 public:
  SceneModuleOf(App& app, std::string label, const Args&... args)
      : app_(app), label_(std::move(label)), args_(args...) {}

  std::unique_ptr<DisplayObject> newScene(const SceneParams*) override {
    auto group = std::make_unique<SceneOwner<Scene>>(app_.engine());
    group->label = label_;
    group->scene = std::apply([&](const Args&... a) { return std::make_unique<Scene>(app_, a..., *group); }, args_);
    group->scene->build();
    return group;
  }

 private:
  App& app_;
  std::string label_;
  std::tuple<const Args&...> args_;  // what every visit is built from, living as long as the game
};

template <class Scene, class... Args>
std::unique_ptr<SceneModule> makeSceneModule(App& app, std::string label, const Args&... args) {
  return std::make_unique<SceneModuleOf<Scene, Args...>>(app, std::move(label), args...);
}

}  // namespace wl
