// Touch dispatch over the display tree, the touch focus, and cutting a touch off; the table of
// who receives which event is in engine/touch.h. Dialogs and suspension are the engine's to
// check: what comes here reaches the game.
//
// A touch comes from the pointer (a finger, the mouse) or from the keys (the keyboard focus acts
// by touching its target's centre). The game cannot tell them apart; the dispatch tells them apart
// only so that the two never make one touch: a pointer's press while the keys hold the touch
// cuts the keys' touch off first, and the pointer's other events while the keys hold it reach
// nobody.
#pragma once

#include <cstddef>

#include "engine/display.h"
#include "engine/graveyard.h"
#include "engine/touch.h"

namespace wl {

class TouchDispatch {
 public:
  TouchDispatch(Group& stage, Graveyard& graveyard) : stage_(stage), graveyard_(graveyard) {}

  enum class Source { Pointer, Keys };

  void dispatch(const TouchEvent& ev, Source source = Source::Pointer);
  // Ends the touch in progress for the game; see Engine::cancelTouch.
  void cancelTouch();
  // The touch in progress was cancelled and its finger has not started a new one yet.
  [[nodiscard]] bool cutOff() const { return touch_ == State::CutOff; }
  // A touch has begun and neither ended nor been cut off.
  [[nodiscard]] bool live() const { return touch_ == State::Live; }
  [[nodiscard]] bool heldByKeys() const { return live() && source_ == Source::Keys; }

  void setFocus(DisplayObject* obj) { focus_ = obj; }
  [[nodiscard]] DisplayObject* focus() const { return focus_; }
  // obj leaves the tree: if it or anything inside it holds the focus, the focus is given up.
  void forgetObject(const DisplayObject* obj);

  // Objects in the tree with a touch listener.
  [[nodiscard]] std::size_t listenerCount() const;

 private:
  enum class State { None, Live, CutOff };

  bool dispatchTo(DisplayObject* obj, const TouchEvent& ev);
  void deliver(const TouchEvent& ev);

  Group& stage_;
  Graveyard& graveyard_;
  DisplayObject* focus_ = nullptr;
  TouchEvent last_;  // where the game last saw the finger
  State touch_ = State::None;
  Source source_ = Source::Pointer;  // of the touch in progress
};

}  // namespace wl
