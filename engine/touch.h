// Touch events as plain data, and who receives them.
//
// Dispatch (Engine::dispatchTouch, carried out by TouchDispatch), one touch at a time:
//   | situation                           | receiver                                        |
//   |-------------------------------------|-------------------------------------------------|
//   | a dialog is open, or the app is     | nobody: the game never sees the event           |
//   | suspended                           |                                                 |
//   | the touch is cancelled for the game | the focused object, or else the objects under   |
//   | (Engine::cancelTouch: a dialog      | the last point as for any event: a Cancelled at |
//   | opens, the app is suspended, the    | the last point seen, once; the focus is given   |
//   | window loses the pointer)           | up                                              |
//   | later moves / release of that touch | nobody, until the next press begins a new touch |
//   | the keys hold the touch (keyboard   | a pointer's press cuts the keys' touch off as    |
//   | focus, engine/keyboard_focus.h) and | above, then begins its own; the pointer's other  |
//   | the pointer reports                 | events reach nobody                              |
//   | an object holds the touch focus     | that object only, whatever it returns            |
//   | otherwise                           | objects under the point, topmost first, until one|
//   |                                     | returns true; hidden / alpha 0 (self or ancestor)|
//   |                                     | objects are skipped                              |
// Focus is taken with Engine::setFocus(obj) and given up with setFocus(nullptr); removing the
// focused object (or an ancestor) gives it up too.
#pragma once

#include <functional>

namespace wl {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
  TouchPhase phase = TouchPhase::Began;
  double x = 0;  // content units
  double y = 0;
  double xStart = 0;  // where this touch began
  double yStart = 0;
};

class DisplayObject;
// Returns true to consume the event, false to let it reach the object below.
using TouchListener = std::function<bool(DisplayObject& self, const TouchEvent&)>;

const char* phaseName(TouchPhase p);

}  // namespace wl
