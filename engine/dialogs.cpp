#include "engine/dialogs.h"

#include <algorithm>
#include <utility>

namespace wl {

std::uint64_t Dialogs::show(std::string title, std::string message, std::vector<std::string> buttons,
                            std::function<void(AlertAnswer)> onAnswer, int defaultButton) {
  const std::uint64_t id = nextId_++;
  const int last = std::max(static_cast<int>(buttons.size()), 1);
  alerts_.push_back({id, std::move(title), std::move(message), std::move(buttons), std::move(onAnswer),
                     std::clamp(defaultButton, 1, last)});
  return id;
}

bool Dialogs::answerTop(int index) {
  if (alerts_.empty()) return false;
  Alert a = std::move(alerts_.back());
  alerts_.pop_back();
  if (index < 0 || index > static_cast<int>(a.buttons.size())) index = 0;
  if (a.onAnswer) a.onAnswer(AlertAnswer{index});
  graveyard_.collect();
  return true;
}

}  // namespace wl
