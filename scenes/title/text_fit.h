// Keeps a text whole inside the 480 × 320 content area: a text that would run past an edge is
// drawn smaller about its own anchor point, never cut. One that fits keeps its size.
#pragma once

#include "engine/display.h"

namespace wl::title {

// Sets the text's scale (at most 1) so that its box, placed as it is, lies inside the area.
void fitInsideContent(Text& text);

}  // namespace wl::title
