// The application shell: start-up, the splash and the hand-off to the title, and the shared
// services every scene reaches through it (scene manager, settings, language, storefront).
#pragma once

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/kvstore.h"
#include "shell/globals.h"
#include "shell/stagewright.h"

namespace wl {

// What grown-ups can set up beyond the game's ordinary play; every one of them is off unless asked
// for, and then the game plays as it always does otherwise.
struct PlayOptions {
  bool keyboard = false;  // a focus the keys move and act on, drawn as a ring
  bool mute = false;      // starts silent; the M key gives the sound back (and takes it away again)
  bool kiosk = false;     // for classrooms: the back key asks nothing, no rating prompt, no address opens
  // For children who cannot drag: a tap picks a piece up and the next tap puts it down.
  bool tapToPlace = false;
  int scanMs = 0;  // one-switch play: the focus moves on by itself every scanMs ms (0: never)
};

struct AppOptions {
  Storefront storefront = buildStorefront();
  std::string firstScene = "title";  // what the hand-off asks for
  PlayOptions play;
};

class Splash;
class BackKey;
class MuteKey;

class App {
 public:
  App(Engine& engine, AppOptions options = {});
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Runs the start-up sequence at t = 0; the splash and the hand-off follow on timers.
  void start();

  [[nodiscard]] Engine& engine() { return engine_; }
  [[nodiscard]] Globals& globals() { return globals_; }
  [[nodiscard]] const Globals& globals() const { return globals_; }
  [[nodiscard]] Stagewright& stagewright() { return *stagewright_; }
  // The store "settings"; every opener sees the same values.
  [[nodiscard]] KeyValueStore& settings();
  // The text of a translation key in the language in use.
  [[nodiscard]] std::string translate(const std::string& key) const;
  [[nodiscard]] const std::string& language() const { return globals_.language; }
  // The rating target of the build's store (the prompt's first button, the parents' rate link).
  void openRatingTarget();
  // Where the documents folder is.
  [[nodiscard]] std::string documentsDir() const;
  [[nodiscard]] const PlayOptions& playOptions() const { return options_.play; }

 private:
  Engine& engine_;
  AppOptions options_;
  Globals globals_;
  std::unique_ptr<Stagewright> stagewright_;
  std::unique_ptr<KeyValueStore> settings_;
  std::unique_ptr<Splash> splash_;
  std::unique_ptr<BackKey> backKey_;
  std::unique_ptr<MuteKey> muteKey_;
};

// Registers every scene of the game with the scene manager.
void registerGameScenes(Stagewright& sw);

}  // namespace wl
