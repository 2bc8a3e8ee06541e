// The contract between a scene and the scene manager.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.h"

namespace wl {

class App;

// The optional parameter table of a scene change; no scene of the game passes one.
struct SceneParams {};

// The display group a scene's newScene() returns; its hooks are optional.
class SceneGroup : public Group {
 public:
  using Group::Group;
  std::function<void()> clean;     // called when the scene's layer is removed at its swap
  std::function<void()> initVars;  // called right after the group is placed in the incoming layer
};

class SceneModule {
 public:
  virtual ~SceneModule() = default;
  // Whether the module offers newScene() (the scene's `new`).
  [[nodiscard]] virtual bool hasNew() const { return true; }
  // Builds the whole scene and returns its display group. May throw.
  virtual std::unique_ptr<DisplayObject> newScene(const SceneParams* params) = 0;
  // Optional module clean-up, called when the module is unloaded.
  [[nodiscard]] virtual bool hasClean() const { return false; }
  virtual void clean() {}
};

// Makes a freshly loaded module; may return nullptr or throw when the module cannot load.
using SceneFactory = std::function<std::unique_ptr<SceneModule>(App&)>;

// The pictures a freshly built scene holds (in the app's current language), known without
// building it, so that they can be decoded while the game waits to open it.
using ScenePictures = std::function<std::vector<std::string>(const App&)>;
// The other files a scene loads while it runs (its sounds, its particles' pictures), named the
// same way, so that all of them can be fetched before it is built where files come over a network.
using SceneFiles = std::function<std::vector<std::string>(const App&)>;

}  // namespace wl
