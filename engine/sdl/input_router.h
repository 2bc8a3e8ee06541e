// Turns SDL's mouse, finger and key events into the engine's touches and keys, in content units.
// One touch at a time: a second finger, or the mouse while a finger is down, is ignored until the
// first lets go, and a touch keeps reporting wherever it moves. The mouse events SDL makes up from
// fingers are ignored (the finger events are used). While a dialog is open, presses and moves go
// to the dialog instead of the game; a touch the game had when the dialog opened is over for the
// game. Keys all go to the engine, which gives them to a dialog that is up (engine/dialogs.h).
#pragma once

#include <SDL2/SDL.h>

#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/sdl/dialog_input.h"
#include "engine/sdl/dialog_layout.h"

namespace wl {

class InputRouter {
 public:
  using LayoutSource = std::function<const DialogLayout*()>;

  InputRouter(Engine& engine, DialogInput& dialog, LayoutSource topDialogLayout)
      : engine_(engine), dialog_(dialog), layout_(std::move(topDialogLayout)) {}

  // Pixels per window point (above 1 on high-DPI screens) and the drawable size in pixels.
  void setWindowGeometry(double pixelsPerPointX, double pixelsPerPointY, double pixelWidth, double pixelHeight);
  // Handles mouse, finger and key events; false for any other event.
  bool handle(const SDL_Event& e);
  // The window lost the pointer: forgetPointer(), and the game's touch in progress is cancelled
  // (Engine::cancelTouch).
  void cancelTouch();
  // The finger or mouse held is forgotten, so that the next press starts a touch, and a dialog
  // button held comes up without answering; the game is not told (before Engine::suspend, which
  // cancels the game's touch itself).
  void forgetPointer();
  [[nodiscard]] bool touchActive() const { return source_ != Source::None; }

 private:
  enum class Source { None, Mouse, Finger };
  enum class Owner { Game, Dialog, Gone };

  void press(Source src, SDL_FingerID finger, Point px);
  void moveTo(Source src, SDL_FingerID finger, Point px);
  void lift(Source src, SDL_FingerID finger, Point px);
  void hover(Point px);
  void key(const SDL_KeyboardEvent& k, bool down);
  void sendTouch(TouchPhase phase, Point px);
  [[nodiscard]] bool isActive(Source src, SDL_FingerID finger) const {
    return source_ == src && (src != Source::Finger || finger_ == finger);
  }

  Engine& engine_;
  DialogInput& dialog_;
  LayoutSource layout_;
  double ratioX_ = 1, ratioY_ = 1, pixelW_ = 960, pixelH_ = 640;
  Source source_ = Source::None;
  SDL_FingerID finger_ = 0;
  Owner owner_ = Owner::Game;
  Point start_;
};

// The engine's name of a key: "back" for Escape and the Android back key; "tab", "shift+tab",
// "left", "right", "up", "down", "space" and "return" (the keypad's Enter too) for the keys that
// move and act in keyboard play and in dialogs; otherwise SDL's name of the key ("" for none).
std::string keyName(SDL_Keycode key, Uint16 mod = KMOD_NONE);

}  // namespace wl
