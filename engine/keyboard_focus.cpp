#include "engine/keyboard_focus.h"

#include <algorithm>
#include <utility>

#include "engine/content_area.h"

namespace wl {

namespace {

bool whollyOnScreen(const Bounds& b) {
  return !b.empty && b.xMin >= 0 && b.yMin >= 0 && b.xMax <= kContentWidth && b.yMax <= kContentHeight;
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

void KeyboardFocus::move(int step) {
  followNewestOrder();
  const std::vector<FocusTarget> list = targets();
  const std::size_t n = list.size();
  if (n == 0) return;
  std::optional<std::size_t> from = find(list);
  if (!from && place_) from = std::min(*place_, n - 1);
  std::optional<std::size_t> to;
  if (from) {
    for (std::size_t k = 1; k <= n && !to; ++k) {
      const std::size_t j = (*from + (step > 0 ? k : n - k)) % n;
      if (focusable(list[j])) to = j;
    }
  } else {
    // From nowhere: the first (or last) target wholly on screen, else any that can be focused.
    for (int pass = 0; pass < 2 && !to; ++pass) {
      for (std::size_t k = 0; k < n && !to; ++k) {
        const std::size_t j = step > 0 ? k : n - 1 - k;
        if (focusable(list[j]) && (pass == 1 || whollyOnScreen(list[j].ring))) to = j;
      }
    }
  }
  if (!to) return;
  object_ = list[*to].object;
  label_ = list[*to].label;
  place_ = *to;
  if (list[*to].reveal) list[*to].reveal();
}

void KeyboardFocus::actDown(const std::string& key) {
  // One touch at a time: a finger already down, or another acting key, keeps it.
  if (touch_.live()) return;
  const std::optional<FocusTarget> t = current();
  if (!t) return;
  actKey_ = key;
  actAt_ = t->centre;
  touch_.dispatch(TouchEvent{TouchPhase::Began, actAt_.x, actAt_.y, actAt_.x, actAt_.y}, TouchDispatch::Source::Keys);
}

void KeyboardFocus::actUp() {
  actKey_.clear();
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
  const int step = stepOf(ev.name);
  if (step == 0) return false;
  // A key held on a target is a finger held there: the focus stays with it.
  if (ev.down && !touch_.heldByKeys()) move(step);
  return true;
}

}  // namespace wl
