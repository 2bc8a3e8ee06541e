/*
 * Converts SDL's pointer positions to drawable pixels and follows one press from down to up:
 * source_ and finger_ say what holds it, owner_ who receives it. The owner is chosen at the press;
 * a game's touch turns to Gone when a later move or lift finds an alert open. The game gets
 * content units, the dialog gets pixels together with its current layout. Window geometry has to
 * be set again after a size change, because later events are converted with the stored ratios.
 */
#include "engine/sdl/input_router.h"

#include "engine/sdl/content_mapping.h"

namespace wl {

std::string keyName(SDL_Keycode key, Uint16 mod) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return "back";
    case SDLK_TAB:
      return (mod & KMOD_SHIFT) ? "shift+tab" : "tab";
    case SDLK_LEFT:
      return "left";
    case SDLK_RIGHT:
      return "right";
    case SDLK_UP:
      return "up";
    case SDLK_DOWN:
      return "down";
    case SDLK_SPACE:
      return "space";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "return";
    default: {
      const char* name = SDL_GetKeyName(key);
      return name ? name : "";
    }
  }
}

void InputRouter::setWindowGeometry(double pixelsPerPointX, double pixelsPerPointY, double pixelWidth,
                                    double pixelHeight) {
  // A ratio that is not above 0, NaN included, becomes 1, which leaves mouse coordinates as they
  // are.
  ratioX_ = pixelsPerPointX > 0 ? pixelsPerPointX : 1;
  ratioY_ = pixelsPerPointY > 0 ? pixelsPerPointY : 1;
  pixelW_ = pixelWidth;
  pixelH_ = pixelHeight;
}

bool InputRouter::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // True only means the event is of a kind handled here; other buttons are taken without
      // effect.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      const Point px{e.button.x * ratioX_, e.button.y * ratioY_};
      if (e.type == SDL_MOUSEBUTTONDOWN)
        press(Source::Mouse, 0, px);
      else
        lift(Source::Mouse, 0, px);
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      const Point px{e.motion.x * ratioX_, e.motion.y * ratioY_};
      if (source_ == Source::Mouse)
        moveTo(Source::Mouse, 0, px);
      else if (source_ == Source::None)
        hover(px);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
      // SDL gives finger positions as fractions of the window: 0.5 on a drawable 960 pixels wide
      // is pixel 480.
      const Point px{e.tfinger.x * pixelW_, e.tfinger.y * pixelH_};
      if (e.type == SDL_FINGERDOWN)
        press(Source::Finger, e.tfinger.fingerId, px);
      else if (e.type == SDL_FINGERMOTION)
        moveTo(Source::Finger, e.tfinger.fingerId, px);
      else
        lift(Source::Finger, e.tfinger.fingerId, px);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      key(e.key, e.type == SDL_KEYDOWN);
      return true;
    default:
      return false;
  }
}

void InputRouter::sendTouch(TouchPhase phase, Point px) {
  // The content area is read for each phase, so a touch that outlasts a resize follows the current
  // fit.
  const Point c = toContent(engine_.contentArea(), px);
  engine_.dispatchTouch(TouchEvent{phase, c.x, c.y, start_.x, start_.y});
}

void InputRouter::press(Source src, SDL_FingerID finger, Point px) {
  if (source_ != Source::None) return;
  source_ = src;
  finger_ = finger;
  if (!engine_.alerts().empty()) {
    // Set even when there is no layout yet, so the press still cannot reach the game.
    owner_ = Owner::Dialog;
    if (const DialogLayout* l = layout_()) dialog_.pointerDown(*l, px.x, px.y);
    return;
  }
  owner_ = Owner::Game;
  start_ = toContent(engine_.contentArea(), px);
  sendTouch(TouchPhase::Began, px);
}

void InputRouter::moveTo(Source src, SDL_FingerID finger, Point px) {
  if (!isActive(src, finger)) return;
  // Gone keeps source_ set: other presses stay ignored until this one lifts.
  if (owner_ == Owner::Game && !engine_.alerts().empty()) owner_ = Owner::Gone;
  if (owner_ == Owner::Game)
    sendTouch(TouchPhase::Moved, px);
  else if (owner_ == Owner::Dialog)
    hover(px);
}

void InputRouter::lift(Source src, SDL_FingerID finger, Point px) {
  if (!isActive(src, finger)) return;
  // Cleared before the owner is told, so touchActive() is already false while the touch or dialog
  // button is answered.
  source_ = Source::None;
  if (owner_ == Owner::Game && !engine_.alerts().empty()) owner_ = Owner::Gone;
  if (owner_ == Owner::Game) {
    sendTouch(TouchPhase::Ended, px);
  } else if (owner_ == Owner::Dialog) {
    if (const DialogLayout* l = layout_()) dialog_.pointerUp(*l, px.x, px.y);
  }
}

void InputRouter::hover(Point px) {
  if (engine_.alerts().empty()) return;
  if (const DialogLayout* l = layout_()) dialog_.pointerMove(*l, px.x, px.y);
}

void InputRouter::cancelTouch() {
  forgetPointer();
  engine_.cancelTouch();
}

void InputRouter::forgetPointer() {
  if (source_ == Source::None) return;
  source_ = Source::None;
  // Let go off every button: the button held down comes up without answering.
  if (owner_ == Owner::Dialog) {
    if (const DialogLayout* l = layout_()) dialog_.pointerUp(*l, -1, -1);
  }
}

void InputRouter::key(const SDL_KeyboardEvent& k, bool down) {
  if (k.repeat) return;
  const std::string name = keyName(k.keysym.sym, k.keysym.mod);
  if (!name.empty()) engine_.dispatchKey({name, down});
}

}  // namespace wl
