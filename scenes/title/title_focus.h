// The title's order for the keyboard focus: the thumbnails left to right, then the parents button
// and the promotion panel's two controls. A thumbnail the focus comes to is brought whole onto the
// screen by moving the strip, as a drag would.
#pragma once

#include <vector>

#include "engine/keyboard_focus.h"
#include "scenes/title/strip.h"
#include "scenes/title/title_objects.h"

namespace wl::title {

[[nodiscard]] std::vector<FocusTarget> titleFocusOrder(const TitleObjects& objects, Strip& strip);

}  // namespace wl::title
