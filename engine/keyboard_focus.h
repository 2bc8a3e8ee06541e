// The keyboard focus: for players who use keys instead of a finger. The scene on screen lists
// what can be focused, in its order; the keys move the focus along that list and act on the
// focused target by touching it, through the one touch dispatch, so a key does exactly what a
// finger on the target's centre would do.
//   Tab, Right, Down: the next target       Shift+Tab, Left, Up: the previous one (both wrap)
//   Space, Return down: a touch begins at the target's centre; up: it ends there
// Held, an acting key is a finger held still: a hold gate counts its frames and fires only when a
// finger would. While it is held the focus stays where it is.
//
// A target that is carried (a puzzle piece) is picked up by an act: its touch begins and stays
// down when the key comes up. The scene then lists where it can go; the focus starts on the first
// of them and every move carries the touch there (a Moved to the target's centre); the next act
// ends the touch where the focus is. The back key while carrying ends the touch at the carried
// target's home instead of going back.
//
// Off unless the game turns it on; while it is off it takes no key and nothing is focused.
// Hidden and fully transparent targets (by themselves or through a group above them) and targets
// no longer in the tree are passed over. A focused target that leaves the order (a bubble that
// has floated off) leaves its place to the one that followed it: that is the next one forwards.
// A focus that has nowhere to come from (a new scene) starts with the first target whose centre
// is on the screen going forwards and the last one going back, so that a first key does not
// scroll what the child left far away.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/handle.h"
#include "engine/key_listeners.h"
#include "engine/touch_dispatch.h"

namespace wl {

struct FocusTarget {
  DisplayObject* object = nullptr;  // whose visibility and presence decide whether it can be focused
  std::string label;                // what the state reports
  std::string image;                // the picture it shows ("" for none)
  Point centre;                     // where acting touches, in content units
  Bounds ring;                      // what the focus ring goes round, in content units
  // Brings the target wholly on screen when the focus arrives (the title's strip scrolls).
  std::function<void()> reveal;
  // Acting picks it up and carries it (see above); the back key puts it down at home.
  bool carried = false;
  Point home;
};

// The target made from an object: its picture, its drawn bounds and their centre.
[[nodiscard]] FocusTarget focusTargetOf(DisplayObject& object, std::string label);

// Lists the scene's targets, in focus order, as they are now.
using FocusOrder = std::function<std::vector<FocusTarget>()>;

class KeyboardFocus : public HandleOwner {
 public:
  KeyboardFocus(Group& stage, TouchDispatch& touch) : stage_(stage), touch_(touch) {}
  ~KeyboardFocus() { cutLifeline(); }

  void setEnabled(bool on);
  [[nodiscard]] bool enabled() const { return enabled_; }

  // The order of the newest registration that is still held counts.
  [[nodiscard]] FocusOrderHandle addOrder(FocusOrder order);

  // True when the focus took the key.
  bool key(const KeyEvent& ev);

  // The focused target as it is now; none while nothing is focused, or the focused object is
  // hidden, transparent or gone.
  [[nodiscard]] std::optional<FocusTarget> current() const;

  // obj leaves the tree: a focus on it or inside it lets go (the place in the order is kept).
  void forgetObject(const DisplayObject* obj);
  // A dialog opens: it takes the keys, and the release of a key held now goes to it, so the keys
  // the focus was holding are its no longer.
  void letGoOfKeys();

  [[nodiscard]] std::size_t orderCount() const { return orders_.size(); }
  // A target picked up by the keys is being carried.
  [[nodiscard]] bool carrying() const { return carrying_ && touch_.heldByKeys(); }

  // For a focus that moves by itself (engine/switch_scan.h): an acting key is down, and the focus
  // stays where it is, as it does for the arrows.
  [[nodiscard]] bool heldInPlace() const { return !actKey_.empty() || (touch_.heldByKeys() && !carrying()); }
  // Moves on to the next target as Tab does (carrying what is carried); false when it stays,
  // held in place or with nothing to go to.
  bool stepOn();

 private:
  struct Entry {
    std::uint64_t id;
    FocusOrder order;
  };

  void release(std::uint64_t id) override;
  [[nodiscard]] bool holds(std::uint64_t id) const override;

  [[nodiscard]] std::vector<FocusTarget> targets() const;
  [[nodiscard]] bool focusable(const FocusTarget& t) const;
  [[nodiscard]] std::optional<std::size_t> find(const std::vector<FocusTarget>& list) const;
  // A new scene's order forgets the focus of the last one.
  void followNewestOrder();
  // False when there was nothing to go to.
  bool move(int step);
  void actDown(const std::string& key);
  void actUp();
  void carryTo(Point p);
  void putDown(Point p);

  Group& stage_;
  TouchDispatch& touch_;
  bool enabled_ = false;
  std::uint64_t nextId_ = 1;
  std::vector<Entry> orders_;
  // The focused target is known by its object and label (a scene may list one object more than
  // once); the object is never dereferenced, so a focus on something gone is merely lost.
  std::uint64_t orderId_ = 0;  // the registration the focus belongs to
  const DisplayObject* object_ = nullptr;
  std::string label_;
  std::optional<std::size_t> place_;  // its place in the order when it was focused
  std::string actKey_;                // the key acting now
  Point actAt_;                       // where the keys' touch is
  bool carrying_ = false;
  Point home_;              // of what is carried
  bool backTaken_ = false;  // the back key went down to put something down
};

}  // namespace wl
