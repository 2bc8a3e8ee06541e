/*
 * Implements the scene tree: groups own their children through unique_ptr, and each child points
 * back at its parent. Transforms, alpha and visibility are worked out on demand by walking up
 * those parent pointers, so nothing is cached that a move could leave stale. Moving an object
 * between groups hands over its ownership, while removing it goes through detach, which tells the
 * engine to forget it, and then to the engine's retire.
 */
#include "engine/display.h"

#include <algorithm>

#include "engine/engine.h"

namespace wl {

const char* kindName(ObjectKind k) {
  switch (k) {
    case ObjectKind::Group: return "group";
    case ObjectKind::Image: return "image";
    case ObjectKind::Text: return "text";
    case ObjectKind::Rect: return "rect";
    case ObjectKind::Particle: return "particle";
  }
  return "?";
}

const char* phaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Cancelled: return "cancelled";
  }
  return "?";
}

namespace {
// Only the order of births matters, so one count serves every engine of the process.
std::uint64_t births = 0;
}  // namespace

DisplayObject::DisplayObject(Engine& engine, ObjectKind kind) : engine_(engine), kind_(kind), birth_(++births) {}

DisplayObject::~DisplayObject() { cutLifeline(); }

// Each call takes a new id, so a handle from an earlier listener no longer matches and its release
// leaves the newer listener in place.
TouchListenerHandle DisplayObject::setTouchListener(TouchListener l) {
  touch_ = std::move(l);
  return {lifeline(), ++touchId_};
}

void DisplayObject::release(std::uint64_t id) {
  if (id == touchId_) touch_ = nullptr;
}

bool DisplayObject::holds(std::uint64_t id) const { return id == touchId_ && touch_; }

// Ownership passes to the engine instead of ending here. A second call does nothing, because
// detach has cleared the parent and set the removed flag.
void DisplayObject::removeSelf() {
  if (removed_ || !parent_) return;
  Group* p = parent_;
  auto owned = p->detach(this);
  if (owned) engine_.retire(std::move(owned));
}

void DisplayObject::toFront() {
  if (parent_) parent_->insert(this);
}

void DisplayObject::toFrontUnderNewerParticles() {
  if (!parent_) return;
  // As high as it goes while every younger particle stays above it: just under the lowest one.
  std::size_t at = parent_->numChildren();
  for (std::size_t i = 0; i < parent_->numChildren(); ++i) {
    const DisplayObject* c = parent_->child(i);
    if (c->kind() == ObjectKind::Particle && c->birth() > birth_) {
      at = i;
      break;
    }
  }
  // insertAt counts the places without the object itself.
  if (at > 0 && parent_->indexOf(this) < at) --at;
  parent_->insertAt(at, this);
}

Transform DisplayObject::localTransform() const {
  // Read from right to left for a point: anchor shift, scale, rotation, then position. A width of
  // 100 with anchorX 0.5 is shifted by -50 first, so the object turns and scales about its anchor.
  // Groups have no anchor shift.
  Transform t = Transform::translate(x, y) * Transform::rotate(rotation) * Transform::scale(xScale, yScale);
  if (kind_ != ObjectKind::Group) t = t * Transform::translate(-anchorX * width, -anchorY * height);
  return t;
}

Transform DisplayObject::worldTransform() const {
  Transform t = localTransform();
  // Each ancestor is multiplied on the left, so its transform applies after those of everything
  // below it.
  for (const Group* p = parent_; p; p = p->parent_) t = p->localTransform() * t;
  return t;
}

Bounds DisplayObject::contentBounds() const {
  const Transform t = worldTransform();
  // All four corners are added because a rotated object's extremes may lie at any of them; the
  // result is the upright box around it.
  Bounds b;
  b.add(t.apply({0, 0}));
  b.add(t.apply({width, 0}));
  b.add(t.apply({0, height}));
  b.add(t.apply({width, height}));
  return b;
}

bool DisplayObject::isShownOnScreen() const {
  for (const DisplayObject* o = this; o; o = o->parent_) {
    if (!o->visible || o->alpha <= 0) return false;
  }
  return true;
}

double DisplayObject::effectiveAlpha() const {
  double a = 1;
  // Alphas multiply up the tree: 0.5 inside a group at 0.5 gives 0.25.
  for (const DisplayObject* o = this; o; o = o->parent_) a *= o->alpha;
  return a;
}

Group::~Group() {
  // Children go first, deepest first, so each can still tell the engine it is leaving.
  while (!children_.empty()) {
    // The child leaves the list and loses its parent pointer before it is destroyed, so nothing
    // called meanwhile can reach it through this group.
    auto c = std::move(children_.back());
    children_.pop_back();
    c->parent_ = nullptr;
    engine_.forgetObject(c.get());
  }
}

// Takes over a newly made or detached object, which must not be null, and clears the removed flag
// so that removeSelf works on it again.
DisplayObject* Group::insert(std::unique_ptr<DisplayObject> obj) {
  DisplayObject* raw = obj.get();
  raw->parent_ = this;
  raw->removed_ = false;
  children_.push_back(std::move(obj));
  return raw;
}

void Group::insert(DisplayObject* obj) { insertAt(children_.size(), obj); }

void Group::insertAt(std::size_t index, DisplayObject* obj) {
  // Putting a group into itself or into one of its own descendants would make a cycle of owners,
  // and the walks up the parents would never end.
  if (!obj || obj == this || (obj->kind() == ObjectKind::Group && static_cast<Group*>(obj)->contains(this))) return;
  std::unique_ptr<DisplayObject> owned;
  if (obj->parent_) {
    Group* old = obj->parent_;
    const std::size_t i = old->indexOf(obj);
    if (i == old->children_.size()) return;
    owned = std::move(old->children_[i]);
    old->children_.erase(old->children_.begin() + static_cast<std::ptrdiff_t>(i));
  } else {
    return;  // not in the tree: nobody owns it that we could take it from
  }
  obj->parent_ = this;
  // Clamped only after the object has been taken out, since a move within the same group has just
  // made the list one shorter.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

std::size_t Group::indexOf(const DisplayObject* obj) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == obj) return i;
  // The child count stands for "not found"; callers compare against it before using the index.
  return children_.size();
}

bool Group::contains(const DisplayObject* obj) const {
  for (const DisplayObject* o = obj; o; o = o->parent()) {
    if (o == this) return true;
  }
  return false;
}

// The union of the children's boxes, hidden children included; the group's own width and height
// play no part.
Bounds Group::contentBounds() const {
  Bounds b;
  for (const auto& c : children_) b.add(c->contentBounds());
  return b;
}

// The caller becomes the owner, or gets null when the object is not a direct child. The parent is
// cleared before the engine is told to forget the object.
std::unique_ptr<DisplayObject> Group::detach(DisplayObject* obj) {
  const std::size_t i = indexOf(obj);
  if (i == children_.size()) return nullptr;
  auto owned = std::move(children_[i]);
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
  owned->parent_ = nullptr;
  owned->removed_ = true;
  engine_.forgetObject(owned.get());
  return owned;
}

Text::Text(Engine& engine, std::string text, double fontSize, Color c)
    : DisplayObject(engine, ObjectKind::Text), color(c), text_(std::move(text)), fontSize_(fontSize) {
  measure();
}

void Text::setText(std::string t) {
  text_ = std::move(t);
  measure();
}

// Width and height follow from the text, size and language, so a change of text must come through
// here or the anchor shift and bounds would use the old size.
void Text::measure() {
  const TextSize s = engine_.textMetrics().measure(text_, fontSize_, engine_.textLanguage());
  width = s.width;
  height = s.height;
}

// An object counts as within itself.
bool isWithin(const DisplayObject& obj, const DisplayObject& root) {
  for (const DisplayObject* o = &obj; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

// Tests an upright box centred on the object's position. Only that position goes through the
// parents' transforms; width and height are used as they are, and the edges count as hits: 40 wide
// at x 100 takes 80 to 120.
bool hitTest(const DisplayObject& obj, double px, double py) {
  Point c{obj.x, obj.y};
  if (obj.parent()) c = obj.parent()->worldTransform().apply(c);
  return px >= c.x - obj.width / 2 && px <= c.x + obj.width / 2 && py >= c.y - obj.height / 2 &&
         py <= c.y + obj.height / 2;
}

}  // namespace wl
