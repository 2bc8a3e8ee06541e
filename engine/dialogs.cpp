/*
 * Keeps the open dialogs as a stack whose last entry takes the keys and the answers. Key presses
 * move the selection or end in answerTop, while pressedInto_ remembers each pressed key until its
 * release, so that the release is swallowed even after the dialog has closed.
 */
#include "engine/dialogs.h"

#include <algorithm>
#include <utility>

namespace wl {

std::uint64_t Dialogs::show(std::string title, std::string message, std::vector<std::string> buttons,
                            std::function<void(AlertAnswer)> onAnswer, int defaultButton) {
  const std::uint64_t id = nextId_++;
  // At least 1 even without buttons, as clamp needs an upper bound not below the lower one.
  const int last = std::max(static_cast<int>(buttons.size()), 1);
  const int first = std::clamp(defaultButton, 1, last);
  alerts_.push_back({id, std::move(title), std::move(message), std::move(buttons), std::move(onAnswer), first, first});
  return id;
}

bool Dialogs::select(int button) {
  if (alerts_.empty()) return false;
  Alert& a = alerts_.back();
  a.selected = std::clamp(button, 1, std::max(static_cast<int>(a.buttons.size()), 1));
  return true;
}

bool Dialogs::key(const KeyEvent& ev, bool fullKeyboard) {
  if (!ev.down) {
    auto it = std::find(pressedInto_.begin(), pressedInto_.end(), ev.name);
    if (it != pressedInto_.end()) {
      pressedInto_.erase(it);
      return true;
    }
    // While a dialog is up, the release of a key pressed before it opened is taken too.
    return !alerts_.empty();
  }
  if (alerts_.empty()) return false;
  // A repeated press adds no second entry, since one release removes only one.
  if (std::find(pressedInto_.begin(), pressedInto_.end(), ev.name) == pressedInto_.end())
    pressedInto_.push_back(ev.name);
  const std::string& k = ev.name;
  const int selected = alerts_.back().selected;
  const bool hasButtons = !alerts_.back().buttons.empty();
  if (k == "back") {
    answerTop(0);
  } else if (k == "left" || k == "up" || (fullKeyboard && k == "shift+tab")) {
    select(selected - 1);
  } else if (k == "right" || k == "down" || k == "tab" || k == "shift+tab") {
    select(selected + 1);
  } else if (k == "return" || (fullKeyboard && k == "space")) {
    answerTop(hasButtons ? selected : 0);
  }
  return true;
}

bool Dialogs::answerTop(int index) {
  if (alerts_.empty()) return false;
  Alert a = std::move(alerts_.back());
  // Off the stack before the handler runs, so a handler that opens another dialog does not have it
  // popped in place of this one.
  alerts_.pop_back();
  if (index < 0 || index > static_cast<int>(a.buttons.size())) index = 0;
  if (a.onAnswer) a.onAnswer(AlertAnswer{index});
  graveyard_.collect();
  return true;
}

}  // namespace wl
