// stagewright: the scene manager. It holds the one current scene and replaces it on request,
// by name, with a crossfade, a fade through a colour, or no effect; it loads the requested
// module, builds the new scene off-screen, runs the effect, then removes the old scene and
// unloads its module, so that every visit builds a scene afresh. While a change runs a blocker
// swallows every touch and further requests are dropped. Where files come over a network, a
// scene whose files have not all arrived is built only once they have: until then the change
// waits, busy, with the blocker up and the old scene playing on. Where pictures and texts are
// made ready for drawing ahead of time, the built scene waits in the same way, off-screen and
// hidden, until it can be drawn with nothing left to make, and only then does its effect begin.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/engine.h"
#include "shell/scene_module.h"

namespace wl {

// Raised after an error report; the game's top level ends the run with its text.
class StagewrightError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One argument of changeScene, as loosely typed as a script would pass it.
using SceneArg = std::variant<std::monostate, bool, double, std::string, SceneParams>;

class Stagewright {
 public:
  Stagewright(Engine& engine, App& app);
  ~Stagewright();

  void registerScene(const std::string& name, SceneFactory factory, ScenePictures pictures = {},
                     SceneFiles otherFiles = {});

  // Names the pictures of a scene the game is about to open (a thumbnail is held, a leave
  // timer runs), so that they are ready when it is built; cancelPreparedScene() lets them go.
  // The next change that completes lets them go too, as its scene then holds its own.
  void prepareScene(const std::string& name);
  void cancelPreparedScene();
  [[nodiscard]] std::vector<std::string> scenePictures(const std::string& name) const;
  // Every file the scene loads: its pictures, then its other files, each once.
  [[nodiscard]] std::vector<std::string> sceneFiles(const std::string& name) const;
  // The scene's files have all arrived and its pictures are ready to be drawn; until then the
  // pictures that are here are named for decoding, as they come.
  [[nodiscard]] bool readyToBuild(const std::string& name);
  // A change is waiting for its scene's files to arrive.
  [[nodiscard]] bool waitingForFiles() const { return static_cast<bool>(waitListener_); }
  // A change has built its scene and waits for it to be drawable before its effect begins.
  [[nodiscard]] bool waitingToShow() const { return static_cast<bool>(showListener_); }
  // The longest a built scene waits to be drawable: then its effect begins all the same.
  static constexpr double kShowWaitMs = 1000;

  // Both call forms: (params, name, effect, colour…) or (name, effect, colour…).
  bool changeScene(const std::vector<SceneArg>& args);
  bool changeScene(const std::string& name, const std::string& effect = "");
  void changeFxTime(const SceneArg& ms);
  void changeSafeDelay(const SceneArg& ms);

  [[nodiscard]] std::string getCurrScene() const { return currentName_; }
  [[nodiscard]] std::string getNextScene() const { return incomingName_; }
  [[nodiscard]] std::string getPrevScene() const { return previousName_; }
  [[nodiscard]] bool busy() const { return busy_; }
  // The module of that name is loaded now.
  [[nodiscard]] bool isLoaded(const std::string& name) const { return modules_.count(name) != 0; }

  [[nodiscard]] Group* view() const { return view_; }
  [[nodiscard]] Group* currentLayer() const { return currentLayer_; }
  [[nodiscard]] Group* incomingLayer() const { return incomingLayer_; }
  [[nodiscard]] DisplayObject* blocker() const { return blocker_; }
  [[nodiscard]] DisplayObject* currentGroup() const { return currentGroup_; }

  bool showDebug = true;
  double effectTime = 500;
  double safeDelay = 100;

 private:
  void report(const std::string& message);
  void sweep(const std::string& name, Group* into);
  bool enter(const std::string& name, const SceneParams* params, const std::string& effect,
             const std::vector<SceneArg>& colourArgs);
  void startEffect(const std::string& effect, const std::vector<SceneArg>& colourArgs);
  void waitToShow(const std::string& effect, const std::vector<SceneArg>& colourArgs);
  std::vector<std::string> picturesOnHand(const std::string& name);
  void waitForFiles(const SceneParams* params, const std::string& effect, const std::vector<SceneArg>& colourArgs);
  bool loadIncoming(const std::string& name, const SceneParams* params);
  void swapScenes();
  void renewLayer(Group*& layer, std::size_t index, double x);
  void restoreLayerOrder();
  [[nodiscard]] double offscreenRightX() const;

  Engine& engine_;
  App& app_;
  std::map<std::string, SceneFactory> factories_;
  std::map<std::string, ScenePictures> pictures_;
  std::map<std::string, SceneFiles> otherFiles_;
  std::map<std::string, std::unique_ptr<SceneModule>> modules_;
  // Unloaded modules wait for the garbage collection after a swap: their scene's objects may
  // still hold listeners that point into them until then.
  std::vector<std::unique_ptr<SceneModule>> retiredModules_;

  Group* view_ = nullptr;
  Group* currentLayer_ = nullptr;
  Group* previousLayer_ = nullptr;
  Group* incomingLayer_ = nullptr;
  Group* blockerLayer_ = nullptr;
  Group* fadeLayer_ = nullptr;
  RectShape* blocker_ = nullptr;

  std::string currentName_ = "main";
  std::string previousName_ = "main";
  std::string incomingName_ = "main";
  std::string pendingName_;
  DisplayObject* currentGroup_ = nullptr;
  DisplayObject* incomingGroup_ = nullptr;
  bool busy_ = false;
  TouchListenerHandle blockerTouch_;
  FrameListenerHandle waitListener_;
  FrameListenerHandle showListener_;
  int shownAfter_ = 0;  // frames left of the longest wait to be drawable
  // The effects' fades and timers and the clean-up timers after a swap.
  Subscriptions effects_;
};

}  // namespace wl
