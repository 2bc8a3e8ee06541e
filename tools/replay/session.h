// One run of the whole game on the headless backend: what wavelorn-replay drives from a script
// and what the tests drive directly. A session is one launch; relaunch() starts the next launch
// on the same documents folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "shell/app.h"

namespace wl {

struct SessionOptions {
  std::string storefront;  // "" = as built; else google|apple|amazon|nook|samsung|windows|other
  std::string locale = "en_US";
  std::string platform = "desktop";
  std::string platformVersion;
  std::string dataDir;  // "" = a fresh temporary folder, removed with the session
  double clockSeconds = 1700000000;
  std::string scene;  // "" = "title"
  double screenWidth = 960, screenHeight = 640;  // pixels; picks "@2x" at the default size
  PlayOptions play;  // --keyboard, --scan MS, --mute, --kiosk, --tap-to-place
  AudioBackend* audio = nullptr;  // what the sounds reach (a test's recorder); none: silence
};

class ReplaySession {
 public:
  explicit ReplaySession(SessionOptions options = {});
  ~ReplaySession();

  [[nodiscard]] Engine& engine() { return *engine_; }
  [[nodiscard]] App& app() { return *app_; }
  [[nodiscard]] HeadlessPlatform& platform() { return *platform_; }
  [[nodiscard]] const std::string& dataDir() const { return dataDir_; }

  // Script commands.
  void frames(int n);
  void ms(double n);
  void press(double x, double y);
  void move(double x, double y);
  void release(double x, double y);
  void cancel(double x, double y);
  void key(const std::string& name, bool down);
  void keyBack() { key("back", true), key("back", false); }
  bool alert(int button);  // 1-based; 0 = close; false when no dialog is open
  void background();
  void foreground();
  // The dump line (one JSON object) and the events it reports are taken.
  std::string dump();
  // Renders the content area into a PNG of 480*scale x 320*scale pixels. False when the picture
  // could not be rendered or written in full (`whyNot` then says why); no partial file is left.
  bool shot(const std::string& file, double scale = 1, std::string* whyNot = nullptr);
  // The text of the scene manager's error report while it is up ("Stagewright ERROR: …"), whose
  // dismissal raises the error; null when none is up.
  [[nodiscard]] const std::string* openErrorReport() const;

  // Starts the next launch on the same documents folder (the old one ends first).
  void relaunch();

  // Helpers for tests.
  [[nodiscard]] std::vector<DisplayObject*> objects() const;  // flattened, draw order
  [[nodiscard]] Image* findImage(const std::string& file) const;  // topmost with that picture
  [[nodiscard]] std::vector<Image*> findImages(const std::string& file) const;
  [[nodiscard]] DisplayObject* findLabelled(const std::string& label) const;  // first in draw order
  [[nodiscard]] std::string currentScene() { return app_->stagewright().getCurrScene(); }
  std::vector<SoundEvent> takeSounds() { return engine_->takeSoundEvents(); }
  std::vector<OpenRequest> takeOpened() { return engine_->takeOpenRequests(); }

 private:
  void launch();
  void touch(TouchPhase phase, double x, double y);

  SessionOptions options_;
  std::string dataDir_;
  bool ownsDataDir_ = false;
  std::unique_ptr<HeadlessPlatform> platform_;
  std::unique_ptr<SilentAudio> audio_;
  std::unique_ptr<TextMetrics> metrics_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<App> app_;
  double touchStartX_ = 0, touchStartY_ = 0;
};

}  // namespace wl
