// One-switch scanning: for players who work the game with a single switch (Space). The keyboard
// focus moves on by itself, one target every interval of game time, and the switch acts on
// whatever it is on, exactly as the keyboard's Space does (engine/keyboard_focus.h).
//
// It runs at the end of every frame that runs (after the per-frame listeners), on the engine's
// virtual clock, so that the window, the page and the replay scan alike and a replay scans the
// same way every time. A step falls on the first frame at or after its time, as a timer does;
// steps keep the interval's rhythm even when it is no whole number of frames.
//   - The focus is never left on nothing: when it has nothing it can show (a new scene's order,
//     a piece put down, its target hidden or gone), it goes at once to the next target (from
//     nowhere: the first one centred on the screen), and a full interval starts there.
//   - A key the game's focus or a dialog takes (the switch going down or up, above all) starts a
//     full interval, so that after every act the player has the whole interval on where the focus
//     is then; so does the app coming back from the background.
//   - While an acting key is down the focus stays (a hold gate counts on, as under a finger).
//   - While a piece is carried it runs over the places, the piece hovering over each.
//   - It wraps round the scene's order.
//   - While a dialog is up it steps the dialog's selected button instead (wrapping), starting
//     from the default button with a full interval; the switch chooses it. Nothing behind the
//     dialog moves.
// With no interval (0) it is off and does nothing at all.
#pragma once

#include <cstdint>

#include "engine/dialogs.h"
#include "engine/keyboard_focus.h"

namespace wl {

class SwitchScan {
 public:
  SwitchScan(KeyboardFocus& focus, Dialogs& dialogs) : focus_(focus), dialogs_(dialogs) {}

  // ms between steps; 0 turns the scan off. Turned on, the first interval starts at now.
  void setInterval(double ms, double now);
  [[nodiscard]] bool on() const { return interval_ > 0; }

  // The end of a frame at game time now.
  void frame(double now);
  // A full interval from now (the player acted, the app came back).
  void restart(double now);

 private:
  [[nodiscard]] bool due(double now) const;
  void stepped(double now);
  void stepDialog();

  KeyboardFocus& focus_;
  Dialogs& dialogs_;
  double interval_ = 0;
  double from_ = 0;           // when the interval running now began
  std::int64_t steps_ = 0;    // steps made since then
  std::uint64_t dialog_ = 0;  // the dialog being scanned (0: none)
};

}  // namespace wl
