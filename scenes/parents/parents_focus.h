// The parents screen's order for the keyboard focus: its links in reading order (the four links
// top to bottom, then the Nook build's promotion panels row by row, left to right), then its back
// button. Panels that are not shown are passed over by the focus itself.
#pragma once

#include <array>
#include <vector>

#include "engine/keyboard_focus.h"
#include "scenes/parents/parents_layout.h"

namespace wl::parents {

[[nodiscard]] std::vector<FocusTarget> parentsFocusOrder(const std::array<Image*, kItemCount>& items);

}  // namespace wl::parents
