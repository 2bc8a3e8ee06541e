// Tap-to-place, for children who cannot drag: a tap on a piece in the tray picks it up (the
// boing, it comes to the front and grows, as a press does) and it stays picked up, full size,
// when the finger lifts. The next tap puts it down where it lands: the piece is centred on the
// tap point and judged as a release there, so it snaps in with the chime and the stars inside
// its 80 × 80 window and goes home with the return sound anywhere else. The tap may land on the
// picture, the frame or the carried piece itself, which lies partly over the picture at full size.
//
// A press on another piece sends the carried one home first (the return sound), then picks the
// new one up as ever. A finger that goes kTapSlop or further from its press drags: the piece
// follows it and its release is judged as always; a drag that starts on the picture while a
// piece is carried does nothing. The back button and the back key work as ever.
#include "scenes/puzzle/piece_rules.h"
#include "scenes/puzzle/puzzle_scene.h"

namespace wl {

PuzzleScene::Piece* PuzzleScene::carriedPiece() {
  for (Piece& p : pieces_)
    if (p.held && !p.placed && !p.isFocus) return &p;
  return nullptr;
}

bool PuzzleScene::beginStroke(Piece& p, const TouchEvent& e) {
  Piece* carried = carriedPiece();  // one at most: each press sends the one before home
  if (carried && carried != &p) {
    carried->held = false;
    play(Return);
  }
  stroke_ = Stroke{{e.x, e.y}, false, carried == &p};
  return carried == &p;
}

void PuzzleScene::followStroke(const TouchEvent& e) {
  if (!pieces::withinTapSlop({e.x, e.y}, stroke_.from)) stroke_.strayed = true;
}

bool PuzzleScene::tapped(const TouchEvent& e) {
  followStroke(e);
  return !stroke_.strayed;
}

void PuzzleScene::drop(Piece& p, const TouchEvent& e) {
  p.image->x = e.x;
  p.image->y = e.y;
  judge(p);
}

bool PuzzleScene::onPictureTouch(const TouchEvent& e) {
  const bool mine = engine_.focus() == frame_;
  switch (e.phase) {
    case TouchPhase::Began:
      // With nothing carried the touch goes on below, as it always has.
      if (!carriedPiece()) return false;
      engine_.setFocus(frame_);
      stroke_ = Stroke{{e.x, e.y}, false, true};
      return true;
    case TouchPhase::Moved:
      if (mine) followStroke(e);
      return mine;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      if (!mine) return false;
      engine_.setFocus(nullptr);
      if (e.phase == TouchPhase::Ended && tapped(e))
        if (Piece* p = carriedPiece()) drop(*p, e);
      return true;
  }
  return false;
}

}  // namespace wl
