// The puzzle's order for the keyboard focus: the pieces still to place in tray order, then the
// back button; while a piece is carried, the places of the pieces still missing (the carried
// piece hovers over the focused one); once the puzzle is complete, the bubbles on the screen,
// then the back button.
#include <algorithm>

#include "engine/content_area.h"
#include "scenes/puzzle/puzzle_scene.h"

namespace wl {

namespace {

bool onScreen(const Bounds& b) {
  return !b.empty && b.xMax > 0 && b.yMax > 0 && b.xMin < kContentWidth && b.yMin < kContentHeight;
}

}  // namespace

std::vector<FocusTarget> PuzzleScene::focusOrder() const {
  std::vector<FocusTarget> out;
  if (leaving_) return out;
  const auto carried = std::find_if(pieces_.begin(), pieces_.end(), [](const Piece& p) { return p.isFocus; });
  if (carried != pieces_.end()) {
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
      const Piece& p = pieces_[i];
      if (p.placed) continue;
      FocusTarget t;
      t.object = carried->image;
      t.label = "place" + std::to_string(i + 1);
      t.image = carried->image->file();
      t.centre = p.table->windowCentre;
      t.ring.add(Point{p.table->snapPoint.x - p.table->width / 2, p.table->snapPoint.y - p.table->height / 2});
      t.ring.add(Point{p.table->snapPoint.x + p.table->width / 2, p.table->snapPoint.y + p.table->height / 2});
      out.push_back(std::move(t));
    }
    return out;
  }
  if (complete_) {
    for (const Celebration::Bubble& b : celebration_.bubbles())
      if (b.image && onScreen(b.image->contentBounds())) out.push_back(focusTargetOf(*b.image, "bubble"));
  } else {
    for (const Piece& p : pieces_) {
      if (p.placed) continue;
      out.push_back(focusTargetOf(*p.image, p.image->label));
      out.back().carried = true;
      out.back().home = p.table->traySlot;
    }
  }
  out.push_back(focusTargetOf(*backButton_, backButton_->label));
  return out;
}

}  // namespace wl
