// The engine: the one object the game is written against, a thin front over its parts. It owns
// the stage (the root of the display tree) and the parts that do the work:
//   Scheduler      the virtual clock, per-frame listeners, timers, fades   engine/scheduler.h
//   TouchDispatch  touch dispatch over the tree, the touch focus           engine/touch_dispatch.h
//   KeyListeners   the key listeners                                       engine/key_listeners.h
//   KeyboardFocus  the keyboard focus, which acts through the touch dispatch engine/keyboard_focus.h
//   SwitchScan     the focus moving on by itself for one-switch play       engine/switch_scan.h
//   Dialogs        the modal alerts                                        engine/dialogs.h
//   SoundBank      loaded sounds                                           engine/sound_bank.h
// and it joins them where one concern meets another: a dialog or a suspended app keeps touches
// from the game, a dialog that opens or an app that goes away ends the touch in progress.
//
// Time is virtual: frame k runs at t = (k * 1000) / 30 ms. Inside one frame the order is:
// due timers (by due time, then creation), fades, per-frame listeners (registration order),
// the switch scan's step when it is on; drawing happens after the frame, in the backend. Adding or removing listeners, timers or
// objects during any of these is safe. A per-frame listener added while the listeners run waits
// for the next frame; one added earlier in the frame (by a timer, say) runs in this one.
//
// Frame, key and touch listeners, timers, fades and sounds come back as handles (engine/handle.h)
// that take them back when they go; a scene keeps them in its Subscriptions. Handles may outlive
// the engine and the objects they refer to.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/asset_readiness.h"
#include "engine/audio.h"
#include "engine/content_area.h"
#include "engine/dialogs.h"
#include "engine/display.h"
#include "engine/graveyard.h"
#include "engine/handle.h"
#include "engine/key_listeners.h"
#include "engine/keyboard_focus.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/scheduler.h"
#include "engine/sound_bank.h"
#include "engine/switch_scan.h"
#include "engine/text_metrics.h"
#include "engine/touch_dispatch.h"

namespace wl {

// What the replay tool reports between dumps.
struct OpenRequest {
  enum Kind { Url, StorePopup, ReviewPrompt } kind;
  std::string target;  // url or product id
  StorePopupMode mode = StorePopupMode::Page;
};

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
  void collectGarbage() { graveyard_.collect(); }
  // Called by DisplayObject::removeSelf.
  void retire(std::unique_ptr<DisplayObject> obj) { graveyard_.retire(std::move(obj)); }
  // Called when an object leaves the tree: its fades stop and it gives up the focus.
  void forgetObject(DisplayObject* obj);

  // ---- pictures about to be shown ----
  // The pictures of the scene the game is about to open, named before it is built so that a
  // backend can decode them in the background; the headless backend has nothing to get ready.
  // Replaces the previous list; an empty list lets the previous one go.
  void preparePictures(std::vector<std::string> files) { preparedPictures_ = std::move(files); }
  [[nodiscard]] const std::vector<std::string>& preparedPictures() const { return preparedPictures_; }
  // Pictures the game may well open a scene with a little later (say the puzzles whose
  // thumbnails are on show), named so that a backend that decodes slowly can decode them ahead,
  // holding no more than this list; nothing is uploaded or drawn for being named here. Replaces
  // the previous list; an empty list lets it go.
  void foreseePictures(std::vector<std::string> files) { foreseenPictures_ = std::move(files); }
  [[nodiscard]] const std::vector<std::string>& foreseenPictures() const { return foreseenPictures_; }

  // ---- files still on their way ----
  // Every file is on hand unless a backend says otherwise (the browser's loader does); the
  // backend keeps `readiness` alive while it is set; nullptr goes back to "always on hand".
  void setAssetReadiness(AssetReadiness* readiness) { readiness_ = readiness ? readiness : &allOnHand_; }
  [[nodiscard]] AssetReadiness& assets() { return *readiness_; }

  // ---- clock, frames, timers and fades (the Scheduler) ----
  [[nodiscard]] double now() const { return scheduler_.now(); }
  [[nodiscard]] std::int64_t frameCount() const { return scheduler_.frameCount(); }
  // Wall-clock seconds: epoch + virtual time.
  [[nodiscard]] double clockSeconds() const { return epochSeconds_ + now() / 1000.0; }
  void setEpoch(double seconds) { epochSeconds_ = seconds; }
  void stepFrame() { scheduler_.stepFrame(); }
  void advance(double ms) { scheduler_.advance(ms); }
  [[nodiscard]] double nextFrameTime() const { return scheduler_.nextFrameTime(); }
  [[nodiscard]] FrameListenerHandle addFrameListener(std::function<void()> fn) {
    return scheduler_.addFrameListener(std::move(fn));
  }
  [[nodiscard]] TimerHandle addTimer(double delayMs, std::function<void()> fn) {
    return scheduler_.addTimer(delayMs, std::move(fn));
  }
  [[nodiscard]] FadeHandle fadeTo(DisplayObject* obj, double alpha, double ms, std::function<void()> done = {}) {
    return scheduler_.fadeTo(obj, alpha, ms, std::move(done));
  }

  // Suspend (app in the background): the touch in progress is cancelled first (cancelTouch), as
  // the finger is lost with the screen; then no frames, timers or fades run and sound pauses. On
  // resume every pending timer and fade is shifted by the time spent away. Every backend sends
  // the app away through this one call.
  void suspend();
  void resume();
  [[nodiscard]] bool suspended() const { return scheduler_.suspended(); }

  // ---- input ----
  // Nothing reaches the game while a dialog is up or the app is suspended.
  void dispatchTouch(const TouchEvent& ev);
  // Ends the touch in progress for the game (a dialog opens, the app goes away, the window loses
  // the pointer): its receiver is told with a Cancelled at the last point seen, and the rest of
  // that touch (its moves and its release) reaches nobody. Without a touch in progress, nothing.
  void cancelTouch() { touch_.cancelTouch(); }
  // The touch in progress was cancelled and its finger has not started a new one yet.
  [[nodiscard]] bool touchCutOff() const { return touch_.cutOff(); }
  void setFocus(DisplayObject* obj) { touch_.setFocus(obj); }
  [[nodiscard]] DisplayObject* focus() const { return touch_.focus(); }
  [[nodiscard]] KeyListenerHandle addKeyListener(KeyListener fn) { return keys_.add(std::move(fn)); }
  // A key goes to the open dialog (engine/dialogs.h), else to the keyboard focus when keyboard
  // play is on, else to the key listeners. Returns true when one of them took it; while a dialog
  // is up it takes every key.
  bool dispatchKey(const KeyEvent& ev);

  // ---- keyboard play (the KeyboardFocus) ----
  void setKeyboardPlay(bool on) { keyFocus_.setEnabled(on); }
  [[nodiscard]] bool keyboardPlay() const { return keyFocus_.enabled(); }
  // A scene's focus order; the newest one held counts.
  [[nodiscard]] FocusOrderHandle addFocusOrder(FocusOrder order) { return keyFocus_.addOrder(std::move(order)); }
  // What the keyboard focus is on now; none without keyboard play.
  [[nodiscard]] std::optional<FocusTarget> keyboardFocus() const { return keyFocus_.current(); }
  // One-switch play: with keyboard play on, the focus moves on by itself every ms of game time
  // (engine/switch_scan.h); 0 (the default) turns it off.
  void setSwitchScan(double ms);

  // ---- dialogs ----
  // Opens a dialog over the game and ends the touch in progress. defaultButton is 1-based.
  std::uint64_t showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                          std::function<void(AlertAnswer)> onAnswer = {}, int defaultButton = 1);
  [[nodiscard]] const std::vector<Alert>& alerts() const { return dialogs_.alerts(); }
  // Answers the topmost dialog; index 1-based, 0 = closed without a button. False if none open.
  bool answerTopAlert(int index) { return dialogs_.answerTop(index); }
  // Moves the topmost dialog's selection (a pointer over a button); false if none open.
  bool selectAlertButton(int index) { return dialogs_.select(index); }

  // ---- sound (the SoundBank) ----
  [[nodiscard]] SoundHandle loadSound(const std::string& file) { return sounds_.load(file); }
  void playSound(const SoundHandle& sound) { sounds_.play(sound); }
  void stopAllSounds() { sounds_.stopAll(); }
  // Muted, the game's sounds go on as ever but none is heard (SoundBank::setMuted).
  void setSoundMuted(bool muted) { sounds_.setMuted(muted); }
  [[nodiscard]] bool soundMuted() const { return sounds_.muted(); }
  [[nodiscard]] std::vector<std::string> loadedSounds() const { return sounds_.loadedNames(); }

  // ---- platform ----
  [[nodiscard]] Platform& platform() { return platform_; }
  // The three ways out of the app to a store or a web page. Locked, each does nothing at all:
  // the platform is not asked and nothing is reported as opened.
  void openURL(const std::string& url);
  void showStorePopup(StorePopupMode mode, const std::string& productId);
  void showReviewPrompt();
  void setOutsideLocked(bool locked) { outsideLocked_ = locked; }
  [[nodiscard]] bool outsideLocked() const { return outsideLocked_; }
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
  std::vector<SoundEvent> takeSoundEvents() { return sounds_.takeEvents(); }
  std::vector<OpenRequest> takeOpenRequests();
  [[nodiscard]] std::size_t frameListenerCount() const { return scheduler_.frameListenerCount(); }
  [[nodiscard]] std::size_t keyListenerCount() const { return keys_.count(); }
  [[nodiscard]] std::size_t timerCount() const { return scheduler_.timerCount(); }
  [[nodiscard]] std::size_t fadeCount() const { return scheduler_.fadeCount(); }
  [[nodiscard]] std::size_t touchListenerCount() const { return touch_.listenerCount(); }

 private:
  DisplayObject* place(Group* parent, std::unique_ptr<DisplayObject> obj);

  Platform& platform_;
  EstimatedTextMetrics estimated_;
  const TextMetrics* metrics_;
  // The parts outlive the stage: objects and scenes torn down with it still reach them.
  Graveyard graveyard_;
  Scheduler scheduler_;
  KeyListeners keys_;
  Dialogs dialogs_;
  SoundBank sounds_;
  std::unique_ptr<Group> stage_;
  TouchDispatch touch_;
  KeyboardFocus keyFocus_;
  SwitchScan scan_;

  double epochSeconds_ = 1700000000;
  std::vector<OpenRequest> openRequests_;
  std::vector<std::string> preparedPictures_;
  std::vector<std::string> foreseenPictures_;
  AssetReadiness allOnHand_;
  AssetReadiness* readiness_ = &allOnHand_;
  bool exited_ = false;
  bool outsideLocked_ = false;
  Random random_;
  ContentArea area_;
  std::string textLanguage_ = "en";
};

}  // namespace wl
