// The button a dialog opens with selected, where a backend selects one for the keyboard (the
// desktop window: Return presses it). The game marks the button that keeps the player in the
// game, so that one stray Return cannot send anyone to a store or out of the app; an unmarked
// dialog opens on its first button. The mark changes nothing else: the buttons, their order and
// the answers stay the dialog's own.
#pragma once

#include <cstdint>

namespace wl {

class Engine;
struct Alert;

// For the dialog `alertId` that `engine` shows now; button is 1-based.
void markDefaultButton(const Engine& engine, std::uint64_t alertId, int button);
// The marked button of an open dialog of `engine`, else 1.
[[nodiscard]] int defaultButton(const Engine& engine, const Alert& alert);

}  // namespace wl
