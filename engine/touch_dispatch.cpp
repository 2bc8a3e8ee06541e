#include "engine/touch_dispatch.h"

#include <vector>

namespace wl {

bool TouchDispatch::dispatchTo(DisplayObject* obj, const TouchEvent& ev) {
  if (obj->kind() == ObjectKind::Group) {
    auto* g = static_cast<Group*>(obj);
    if (!g->visible || g->alpha <= 0) return false;
    // Snapshot, topmost first: a listener may restructure the tree.
    std::vector<DisplayObject*> kids;
    kids.reserve(g->numChildren());
    for (std::size_t i = g->numChildren(); i-- > 0;) kids.push_back(g->child(i));
    for (DisplayObject* kid : kids) {
      if (kid->parent() != g) continue;
      if (dispatchTo(kid, ev)) return true;
    }
  }
  if (!obj->hasTouchListener() || obj->isRemoved() || !obj->isShownOnScreen()) return false;
  if (!obj->contentBounds().contains({ev.x, ev.y})) return false;
  auto fn = obj->touchListener();
  return fn(*obj, ev);
}

void TouchDispatch::dispatch(const TouchEvent& ev, Source source) {
  if (source == Source::Pointer && heldByKeys()) {
    if (ev.phase != TouchPhase::Began) return;
    cancelTouch();
  }
  if (ev.phase == TouchPhase::Began) {
    touch_ = State::Live;
    source_ = source;
  } else if (touch_ == State::CutOff) {
    return;  // the rest of a touch that was already cancelled for the game
  } else if (ev.phase != TouchPhase::Moved) {
    touch_ = State::None;
  }
  last_ = ev;
  deliver(ev);
  graveyard_.collect();
}

void TouchDispatch::deliver(const TouchEvent& ev) {
  if (focus_) {
    DisplayObject* f = focus_;
    if (f->hasTouchListener()) {
      auto fn = f->touchListener();
      fn(*f, ev);
    }
  } else {
    dispatchTo(&stage_, ev);
  }
}

void TouchDispatch::cancelTouch() {
  if (touch_ != State::Live) return;
  touch_ = State::CutOff;
  // Whoever would receive the next event of the touch is told, the object holding it or else
  // whatever is under the last point, exactly as a Cancelled from the platform would reach them.
  TouchEvent cancelled = last_;
  cancelled.phase = TouchPhase::Cancelled;
  deliver(cancelled);
  focus_ = nullptr;
}

void TouchDispatch::forgetObject(const DisplayObject* obj) {
  if (focus_ && isWithin(*focus_, *obj)) focus_ = nullptr;
}

namespace {
std::size_t countListeners(const DisplayObject* o) {
  std::size_t n = o->hasTouchListener() ? 1 : 0;
  if (o->kind() == ObjectKind::Group) {
    const auto* g = static_cast<const Group*>(o);
    for (std::size_t i = 0; i < g->numChildren(); ++i) n += countListeners(g->child(i));
  }
  return n;
}
}  // namespace

std::size_t TouchDispatch::listenerCount() const { return countListeners(&stage_); }

}  // namespace wl
