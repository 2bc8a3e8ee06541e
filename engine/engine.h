// The engine: the one object the game is written against. It owns the stage (the root of the
// display tree), the virtual clock, per-frame listeners, timers, fades, touch dispatch and focus,
// key listeners, sound, dialogs, the random generator and the platform's requests.
//
// Time is virtual: frame k runs at t = (k * 1000) / 30 ms. Inside one frame the order is:
// due timers (by due time, then creation), fades, per-frame listeners (registration order);
// drawing happens after the frame, in the backend. Adding or removing listeners, timers or
// objects during any of these is safe. A per-frame listener added while the listeners run waits
// for the next frame; one added earlier in the frame (by a timer, say) runs in this one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/asset_readiness.h"
#include "engine/audio.h"
#include "engine/display.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/text_metrics.h"

namespace wl {

using ListenerId = std::uint64_t;
using TimerId = std::uint64_t;
using FadeId = std::uint64_t;
using SoundId = std::uint64_t;

constexpr double kContentWidth = 480;
constexpr double kContentHeight = 320;
constexpr double kFrameMs = 1000.0 / 30.0;

struct KeyEvent {
  std::string name;  // "back" for the back key (Escape, Android back), otherwise a key name
  bool down = true;
};
// Returns true to consume the key, false to leave it to the platform.
using KeyListener = std::function<bool(const KeyEvent&)>;

struct AlertAnswer {
  int index = 0;  // 1-based index of the button pressed; 0 when closed otherwise
};

struct Alert {
  std::uint64_t id = 0;
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
  std::function<void(AlertAnswer)> onAnswer;
  // The button a backend selects first for the keyboard (1-based; Return presses it). The game
  // gives the one that keeps the player in the game, so one stray Return neither leaves nor
  // opens a store. It changes nothing else: the buttons, their order and the answers stay.
  int defaultButton = 1;
};

// What the replay tool reports between dumps.
struct SoundEvent {
  enum Kind { Load, Play, StopAll, Release } kind;
  std::string name;
};
struct OpenRequest {
  enum Kind { Url, StorePopup, ReviewPrompt } kind;
  std::string target;  // url or product id
  StorePopupMode mode = StorePopupMode::Page;
};

// How the content area sits in the window (physical pixels).
struct ContentArea {
  double screenWidth = 960, screenHeight = 640;  // pixels
  double scale = 2;                              // pixels per content unit
  double offsetX = 0, offsetY = 0;               // pixels from the window's corner to content (0,0)

  static ContentArea fit(double screenW, double screenH);
  // Content x of the screen's left edge (negative with side bars showing).
  [[nodiscard]] double screenOriginX() const { return -offsetX / scale; }
  [[nodiscard]] double screenOriginY() const { return -offsetY / scale; }
  // "" , "@2x" or "@4x" for this scale.
  [[nodiscard]] const char* imageSuffix() const;
};
const char* imageSuffixForScale(double scale);

class Engine {
 public:
  Engine(Platform& platform, AudioBackend& audio, const TextMetrics* metrics = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // ---- display tree ----
  [[nodiscard]] Group& stage() { return *stage_; }
  Group* newGroup(Group* parent);
  Image* newImage(Group* parent, const std::string& file, double w, double h);
  Text* newText(Group* parent, const std::string& text, double fontSize, Color color);
  RectShape* newRect(Group* parent, double left, double top, double w, double h, Color fill);
  Particle* newParticle(Group* parent, const std::string& file, double w, double h);
  // Frees objects removed since the last call; the backends call it after each event and frame.
  void collectGarbage();
  // Called by DisplayObject::removeSelf.
  void retire(std::unique_ptr<DisplayObject> obj);

  // ---- pictures about to be shown ----
  // The pictures of the scene the game is about to open, named before it is built so that a
  // backend can decode them in the background; the headless backend has nothing to get ready.
  // Replaces the previous list; an empty list lets the previous one go.
  void preparePictures(std::vector<std::string> files) { preparedPictures_ = std::move(files); }
  [[nodiscard]] const std::vector<std::string>& preparedPictures() const { return preparedPictures_; }

  // ---- files still on their way ----
  // Every file is on hand unless a backend says otherwise (the browser's loader does); the
  // backend keeps `readiness` alive while it is set; nullptr goes back to "always on hand".
  void setAssetReadiness(AssetReadiness* readiness) { readiness_ = readiness ? readiness : &allOnHand_; }
  [[nodiscard]] AssetReadiness& assets() { return *readiness_; }

  // ---- clock and frames ----
  [[nodiscard]] double now() const { return now_; }
  [[nodiscard]] std::int64_t frameCount() const { return frame_; }
  // Wall-clock seconds: epoch + virtual time.
  [[nodiscard]] double clockSeconds() const { return epochSeconds_ + now_ / 1000.0; }
  void setEpoch(double seconds) { epochSeconds_ = seconds; }
  // Runs the next frame (t = (k * 1000) / 30).
  void stepFrame();
  // Moves the clock by ms, running every frame that falls due on the way.
  void advance(double ms);
  [[nodiscard]] double nextFrameTime() const;

  ListenerId addFrameListener(std::function<void()> fn);
  void removeFrameListener(ListenerId id);
  [[nodiscard]] bool hasFrameListener(ListenerId id) const;

  TimerId addTimer(double delayMs, std::function<void()> fn);
  void cancelTimer(TimerId id);

  // Linear alpha fade from the current alpha; `done` runs when it reaches its end.
  FadeId fadeTo(DisplayObject* obj, double alpha, double ms, std::function<void()> done = {});
  void cancelFade(FadeId id);

  // Suspend (app in the background): the touch in progress is cancelled first (cancelTouch), as
  // the finger is lost with the screen; then no frames, timers or fades run and sound pauses. On
  // resume every pending timer and fade is shifted by the time spent away. Every backend sends
  // the app away through this one call.
  void suspend();
  void resume();
  [[nodiscard]] bool suspended() const { return suspended_; }

  // ---- input ----
  void dispatchTouch(const TouchEvent& ev);
  // Ends the touch in progress for the game (a dialog opens, the app goes away, the window loses
  // the pointer): its receiver is told with a Cancelled at the last point seen, and the rest of
  // that touch (its moves and its release) reaches nobody. Without a touch in progress, nothing.
  void cancelTouch();
  // The touch in progress was cancelled and its finger has not started a new one yet.
  [[nodiscard]] bool touchCutOff() const { return touch_ == TouchState::CutOff; }
  void setFocus(DisplayObject* obj);
  [[nodiscard]] DisplayObject* focus() const { return focus_; }
  ListenerId addKeyListener(KeyListener fn);
  void removeKeyListener(ListenerId id);
  // Returns true when a listener consumed the key.
  bool dispatchKey(const KeyEvent& ev);

  // ---- dialogs ----
  // defaultButton is 1-based and held within the buttons.
  std::uint64_t showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                          std::function<void(AlertAnswer)> onAnswer = {}, int defaultButton = 1);
  [[nodiscard]] const std::vector<Alert>& alerts() const { return alerts_; }
  // Answers the topmost dialog; index 1-based, 0 = closed without a button. False if none open.
  bool answerTopAlert(int index);

  // ---- sound ----
  SoundId loadSound(const std::string& file);
  void playSound(SoundId id);
  void stopAllSounds();
  void releaseSound(SoundId id);
  [[nodiscard]] std::vector<std::string> loadedSounds() const;

  // ---- platform ----
  [[nodiscard]] Platform& platform() { return platform_; }
  void openURL(const std::string& url);
  void showStorePopup(StorePopupMode mode, const std::string& productId);
  void showReviewPrompt();
  void exitApp();
  [[nodiscard]] bool exitRequested() const { return exited_; }

  Random& random() { return random_; }

  [[nodiscard]] const ContentArea& contentArea() const { return area_; }
  void setContentArea(const ContentArea& a) { area_ = a; }
  [[nodiscard]] const TextMetrics& textMetrics() const { return *metrics_; }
  // The interface language, which picks the fonts of run-time text.
  void setTextLanguage(std::string lang) { textLanguage_ = std::move(lang); }
  [[nodiscard]] const std::string& textLanguage() const { return textLanguage_; }

  // ---- what happened, for the replay tool ----
  std::vector<SoundEvent> takeSoundEvents();
  std::vector<OpenRequest> takeOpenRequests();
  [[nodiscard]] std::size_t frameListenerCount() const;
  [[nodiscard]] std::size_t keyListenerCount() const;
  [[nodiscard]] std::size_t timerCount() const;
  [[nodiscard]] std::size_t fadeCount() const;
  [[nodiscard]] std::size_t touchListenerCount() const;

  // Called when an object leaves the tree: its fades stop and it gives up the focus.
  void forgetObject(DisplayObject* obj);

 private:
  struct FrameEntry {
    ListenerId id;
    std::function<void()> fn;
    bool alive;
  };
  struct TimerEntry {
    TimerId id;
    double due;
    std::function<void()> fn;
  };
  struct FadeEntry {
    FadeId id;
    DisplayObject* obj;
    double from, to, start, duration;
    std::function<void()> done;
    bool alive;
  };
  struct KeyEntry {
    ListenerId id;
    KeyListener fn;
    bool alive;
  };
  struct SoundEntry {
    SoundId id;
    std::string name;
    int handle;
  };

  enum class TouchState { None, Live, CutOff };

  void runFrameAt(double t);
  void runTimers();
  void runFades();
  bool dispatchTo(DisplayObject* obj, const TouchEvent& ev);
  void deliverTouch(const TouchEvent& ev);

  Platform& platform_;
  AudioBackend& audio_;
  EstimatedTextMetrics estimated_;
  const TextMetrics* metrics_;
  std::unique_ptr<Group> stage_;
  std::vector<std::unique_ptr<DisplayObject>> graveyard_;

  double now_ = 0;
  std::int64_t frame_ = 0;
  double epochSeconds_ = 1700000000;
  bool suspended_ = false;
  double suspendedAt_ = 0;
  double pausedMs_ = 0;  // total virtual time spent suspended (frames don't count it)

  std::uint64_t nextId_ = 1;
  std::vector<FrameEntry> frameListeners_;
  std::vector<TimerEntry> timers_;
  std::vector<FadeEntry> fades_;
  std::vector<KeyEntry> keyListeners_;
  std::vector<Alert> alerts_;
  std::vector<SoundEntry> sounds_;
  DisplayObject* focus_ = nullptr;
  TouchEvent lastTouch_;  // where the game last saw the finger
  TouchState touch_ = TouchState::None;

  std::vector<SoundEvent> soundEvents_;
  std::vector<OpenRequest> openRequests_;
  std::vector<std::string> preparedPictures_;
  AssetReadiness allOnHand_;
  AssetReadiness* readiness_ = &allOnHand_;
  bool exited_ = false;
  Random random_;
  ContentArea area_;
  std::string textLanguage_ = "en";
};

}  // namespace wl
