// Modal dialogs: a stack of alerts, each with a title, a message and buttons, answered from the
// top. The backend draws them; the engine keeps touches from the game while one is up.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/graveyard.h"

namespace wl {

struct AlertAnswer {
  int index = 0;  // 1-based index of the button pressed; 0 when closed otherwise
};

struct Alert {
  std::uint64_t id = 0;
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
  std::function<void(AlertAnswer)> onAnswer;
  // The button a backend selects first for the keyboard (1-based; Return presses it). The game
  // gives the one that keeps the player in the game, so one stray Return neither leaves nor
  // opens a store. It changes nothing else: the buttons, their order and the answers stay.
  int defaultButton = 1;
};

class Dialogs {
 public:
  explicit Dialogs(Graveyard& graveyard) : graveyard_(graveyard) {}

  // defaultButton is 1-based and held within the buttons.
  std::uint64_t show(std::string title, std::string message, std::vector<std::string> buttons,
                     std::function<void(AlertAnswer)> onAnswer, int defaultButton);
  [[nodiscard]] const std::vector<Alert>& alerts() const { return alerts_; }
  // Answers the topmost dialog; index 1-based, 0 = closed without a button. False if none open.
  bool answerTop(int index);

 private:
  Graveyard& graveyard_;
  std::uint64_t nextId_ = 1;
  std::vector<Alert> alerts_;
};

}  // namespace wl
