#include "engine/keyboard_focus.h"

#include <algorithm>
#include <utility>

#include "engine/content_area.h"

namespace wl {

namespace {

bool centreOnScreen(const Bounds& b) {
  const Point c = b.centre();
  return !b.empty && c.x >= 0 && c.y >= 0 && c.x <= kContentWidth && c.y <= kContentHeight;
}

int stepOf(const std::string& key) {
  if (key == "tab" || key == "right" || key == "down") return 1;
  if (key == "shift+tab" || key == "left" || key == "up") return -1;
  return 0;
}

bool acts(const std::string& key) { return key == "space" || key == "return"; }

}  // namespace

FocusTarget focusTargetOf(DisplayObject& object, std::string label) {
  FocusTarget t;
  t.object = &object;
  t.label = std::move(label);
  if (object.kind() == ObjectKind::Image || object.kind() == ObjectKind::Particle)
    t.image = static_cast<const Image&>(object).file();
  t.ring = object.contentBounds();
  t.centre = t.ring.centre();
  return t;
}

void KeyboardFocus::setEnabled(bool on) {
  enabled_ = on;
  if (!on) {
    object_ = nullptr;
    place_.reset();
  }
}

FocusOrderHandle KeyboardFocus::addOrder(FocusOrder order) {
  const std::uint64_t id = nextId_++;
  orders_.push_back({id, std::move(order)});
  return {lifeline(), id};
}

void KeyboardFocus::release(std::uint64_t id) {
  std::erase_if(orders_, [id](const Entry& e) { return e.id == id; });
}

bool KeyboardFocus::holds(std::uint64_t id) const {
  return std::any_of(orders_.begin(), orders_.end(), [id](const Entry& e) { return e.id == id; });
}

std::vector<FocusTarget> KeyboardFocus::targets() const {
  if (orders_.empty()) return {};
  const FocusOrder order = orders_.back().order;  // the list may register or drop orders
  return order ? order() : std::vector<FocusTarget>{};
}

bool KeyboardFocus::focusable(const FocusTarget& t) const {
  if (!t.object || t.object->isRemoved() || !t.object->isShownOnScreen()) return false;
  const DisplayObject* root = t.object;
  while (root->parent()) root = root->parent();
  return root == &stage_;
}

std::optional<std::size_t> KeyboardFocus::find(const std::vector<FocusTarget>& list) const {
  if (!object_) return std::nullopt;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].object == object_ && list[i].label == label_) return i;
  return std::nullopt;
}

void KeyboardFocus::followNewestOrder() {
  const std::uint64_t newest = orders_.empty() ? 0 : orders_.back().id;
  if (newest == orderId_) return;
  orderId_ = newest;
  object_ = nullptr;
  place_.reset();
}

std::optional<FocusTarget> KeyboardFocus::current() const {
  if (!enabled_ || !object_ || orders_.empty() || orders_.back().id != orderId_) return std::nullopt;
  std::vector<FocusTarget> list = targets();
  const auto i = find(list);
  if (!i || !focusable(list[*i])) return std::nullopt;
  return std::move(list[*i]);
}

void KeyboardFocus::forgetObject(const DisplayObject* obj) {
  if (object_ && isWithin(*object_, *obj)) object_ = nullptr;
}

void KeyboardFocus::letGoOfKeys() {
  actKey_.clear();
  backTaken_ = false;
}

bool KeyboardFocus::move(int step) {
  followNewestOrder();
  const std::vector<FocusTarget> list = targets();
  const std::size_t n = list.size();
  if (n == 0) return false;
  const std::optional<std::size_t> found = find(list);
  std::optional<std::size_t> to;
  if (found || place_) {
    // Next to the focused target; or, when it has left the order, from the place it had, where
    // the one that followed it is now.
    const std::size_t at = found ? *found : std::min(*place_, n);
    const std::size_t start = step > 0 ? (found ? at + 1 : at) : at + n - 1;
    for (std::size_t k = 0; k < n && !to; ++k) {
      const std::size_t j = (step > 0 ? start + k : start + n - k) % n;
      if (focusable(list[j])) to = j;
    }
  } else {
    // From nowhere: the first (or last) target centred on the screen, else any that can be focused.
    for (int pass = 0; pass < 2 && !to; ++pass) {
      for (std::size_t k = 0; k < n && !to; ++k) {
        const std::size_t j = step > 0 ? k : n - 1 - k;
        if (focusable(list[j]) && (pass == 1 || centreOnScreen(list[j].ring))) to = j;
      }
    }
  }
  if (!to) return false;
  object_ = list[*to].object;
  label_ = list[*to].label;
  place_ = *to;
  if (list[*to].reveal) list[*to].reveal();
  if (carrying()) carryTo(list[*to].centre);
  return true;
}

bool KeyboardFocus::stepOn() { return enabled_ && !heldInPlace() && move(1); }

void KeyboardFocus::carryTo(Point p) {
  actAt_ = p;
  touch_.dispatch(TouchEvent{TouchPhase::Moved, p.x, p.y, p.x, p.y}, TouchDispatch::Source::Keys);
}

void KeyboardFocus::putDown(Point p) {
  carrying_ = false;
  if (p.x != actAt_.x || p.y != actAt_.y) carryTo(p);
  touch_.dispatch(TouchEvent{TouchPhase::Ended, p.x, p.y, p.x, p.y}, TouchDispatch::Source::Keys);
  // What was carried has gone where it went; the scene's order changes back, so the next key
  // starts afresh in it.
  object_ = nullptr;
  place_.reset();
}

void KeyboardFocus::actDown(const std::string& key) {
  if (carrying()) {
    if (!actKey_.empty()) return;  // the key that picked it up is still down
    actKey_ = key;
    const std::optional<FocusTarget> t = current();
    putDown(t ? t->centre : actAt_);
    return;
  }
  carrying_ = false;
  // One touch at a time: a finger already down, or another acting key, keeps it.
  if (touch_.live()) return;
  const std::optional<FocusTarget> t = current();
  if (!t) return;
  actKey_ = key;
  actAt_ = t->centre;
  touch_.dispatch(TouchEvent{TouchPhase::Began, actAt_.x, actAt_.y, actAt_.x, actAt_.y}, TouchDispatch::Source::Keys);
  if (t->carried && touch_.heldByKeys()) {
    carrying_ = true;
    home_ = t->home;
    // The scene now lists where it can go: the focus starts on the first and takes it there.
    object_ = nullptr;
    place_.reset();
    move(1);
  }
}

void KeyboardFocus::actUp() {
  actKey_.clear();
  if (carrying()) return;  // carried on until the next act
  // A touch cut off meanwhile (a dialog, the app sent away, a finger) has nothing to end.
  if (!touch_.heldByKeys()) return;
  touch_.dispatch(TouchEvent{TouchPhase::Ended, actAt_.x, actAt_.y, actAt_.x, actAt_.y}, TouchDispatch::Source::Keys);
}

bool KeyboardFocus::key(const KeyEvent& ev) {
  if (!enabled_) return false;
  if (acts(ev.name)) {
    if (ev.down)
      actDown(ev.name);
    else if (ev.name == actKey_)
      actUp();
    return true;
  }
  if (ev.name == "back") {
    // The back key that put something down keeps its release too.
    if (ev.down && carrying()) {
      putDown(home_);
      backTaken_ = true;
      return true;
    }
    if (!ev.down && backTaken_) {
      backTaken_ = false;
      return true;
    }
    return false;
  }
  const int step = stepOf(ev.name);
  if (step == 0) return false;
  // A key held on a target is a finger held there: the focus stays with it. What is carried
  // goes along with the focus once the key that picked it up is released.
  if (ev.down && (!touch_.heldByKeys() || (carrying() && actKey_.empty()))) move(step);
  return true;
}

}  // namespace wl
