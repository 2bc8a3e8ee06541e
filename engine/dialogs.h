// Modal dialogs: a stack of alerts, each with a title, a message and buttons, answered from the
// top. The backend draws them; the engine keeps touches and keys from the game while one is up.
//
// The keys answer the topmost dialog, in the window and in the replay alike:
//   Left, Up: select the previous button       Right, Down, Tab: the next one (no wrapping)
//   Return: press the selected button          the back key (Escape): close without a button
// and with the whole keyboard in play also Shift+Tab back and Space to press. A key pressed into
// a dialog keeps its release there, even once the dialog has closed, so that the game never sees
// half a key.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/graveyard.h"
#include "engine/key_listeners.h"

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
  // The button the keys are on (1-based); a dialog opens on its default.
  int selected = 1;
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
  // Selects a button of the topmost dialog (held within its buttons); false if none is open.
  bool select(int button);

  // A key while a dialog is up, or the release of one pressed into a dialog: true when the
  // dialogs took it, and then nothing behind them sees it. fullKeyboard: keyboard play is on.
  bool key(const KeyEvent& ev, bool fullKeyboard);

 private:
  Graveyard& graveyard_;
  std::uint64_t nextId_ = 1;
  std::vector<Alert> alerts_;
  std::vector<std::string> pressedInto_;  // keys pressed into a dialog and not released yet
};

}  // namespace wl
