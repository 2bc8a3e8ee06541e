// Playing the pieces of a puzzle: the snap window, the glide home, growing and shrinking,
// cancelled and stray touches, and the sounds of each.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/puzzle/puzzle_visit.h"

namespace wl::testing {
namespace {

bool has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(PiecePlay, TheSnapWindowIsOpenOnEverySide) {
  struct Case {
    const char* what;
    double x, y;  // release point for "1piece2.png", window (207, 170), snap point (208, 170)
    bool snaps;
  };
  // The window is measured from (207, 170), not from the snap point. Releasing at 167.1 is 39.9
  // from the window centre but 40.9 from x 208, and still snaps; 247 is only 39 from 208, and
  // misses.
  const Case cases[] = {
      {"39.9 right, 39.9 below", 246.9, 209.9, true}, {"39.9 left, 39.9 above", 167.1, 130.1, true},
      {"exactly 40 right", 247, 170, false},          {"exactly 40 left", 167, 170, false},
      {"exactly 40 below", 207, 210, false},          {"exactly 40 above", 207, 130, false},
  };
  for (const auto& c : cases) {
    PuzzleVisit v("puzzle1");
    v.drag(2, c.x, c.y);
    Image* p = v.piece(2);
    // plays() empties the record, so the result is kept and searched several times.
    const auto sounds = v.plays();
    EXPECT_TRUE(has(sounds, "boing2.wav")) << c.what;
    if (c.snaps) {
      EXPECT_EQ(p->x, 208) << c.what;
      EXPECT_EQ(p->y, 170) << c.what;
      EXPECT_TRUE(has(sounds, "chime.wav")) << c.what;
      EXPECT_FALSE(p->hasTouchListener()) << c.what << ": a placed piece takes no touches";
      EXPECT_EQ(v.particles("FairyDust"), 0u) << c.what << ": the stars come with the next frame";
      v.session().frames(1);
      EXPECT_EQ(v.particles("FairyDust"), 1u) << c.what << ": the star burst begins at the snap point";
      EXPECT_EQ(v.labelled("FairyDust")->x, 208) << c.what;
    } else {
      EXPECT_TRUE(has(sounds, "return1.wav")) << c.what;
      EXPECT_FALSE(has(sounds, "chime.wav")) << c.what;
      EXPECT_TRUE(p->hasTouchListener()) << c.what;
      // The longest way home is from x 247, 205 units out: 13 frames bring it to 9 and eight more
      // to 1, so 30 are enough. A glide can rest a whole unit from home, hence the tolerance.
      v.session().frames(30);
      EXPECT_LE(std::abs(p->x - 42), 1) << c.what << ": back home";
      EXPECT_LE(std::abs(p->y - 161), 1) << c.what;
      EXPECT_NEAR(p->xScale, 0.3, 1e-9) << c.what;
    }
  }
}

TEST(PiecePlay, AMissedPieceGlidesHomeFrameByFrame) {
  struct Case {
    const char* what;
    double dx, dy;  // released this far from its tray slot
    std::vector<Point> frames;
  };
  // A frame can take both a step of 15 and a step of 1: from 17, 17 - 15 - 1 = 1. From 50 the
  // offsets are 35 and 20, then 20 - 15 - 1 = 4, and after that single units down to 1, where it
  // rests.
  const Case cases[] = {
      {"16 right", 16, 0, {{1, 0}, {1, 0}}},
      {"17 right", 17, 0, {{1, 0}, {1, 0}}},
      {"15.5 right", 15.5, 0, {{0.5, 0}, {0.5, 0}}},
      {"below its slot", 0, 50, {{0, 35}, {0, 20}, {0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 1}}},
  };
  for (const auto& c : cases) {
    PuzzleVisit v("puzzle1");
    // Slots are counted from 1 in drag() and piece() but the table from 0, so entry 1 is slot 2.
    const Point slot = v.def().pieces[1].traySlot;
    v.drag(2, slot.x + c.dx, slot.y + c.dy);
    // Confirms that the release was judged a miss; otherwise there would be no glide to follow.
    EXPECT_TRUE(has(v.plays(), "return1.wav")) << c.what;
    Image* p = v.piece(2);
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
      v.session().frames(1);
      EXPECT_DOUBLE_EQ(p->x - slot.x, c.frames[f].x) << c.what << ", frame " << f + 1;
      EXPECT_DOUBLE_EQ(p->y - slot.y, c.frames[f].y) << c.what << ", frame " << f + 1;
    }
  }
}

TEST(PiecePlay, GrowsToFullSizeWhileHeldAndShrinksBackAfterAMiss) {
  PuzzleVisit v("puzzle1");
  Image* p = v.piece(1);
  v.session().press(p->x, p->y);
  EXPECT_EQ(v.order().back(), "1piece1.png") << "pressed, it comes to the top";
  // From 0.3 the piece gains 0.2 a frame, and the fourth step, to 1.1, is held at 1.
  for (double want : {0.5, 0.7, 0.9, 1.0, 1.0}) {
    v.session().frames(1);
    EXPECT_NEAR(p->xScale, want, 1e-9);
    EXPECT_EQ(p->xScale, p->yScale);
  }
  v.session().move(150, 300);
  v.session().release(150, 300);
  // The fourth step would reach 0.2 and is stopped at the return scale of 0.3.
  for (double want : {0.8, 0.6, 0.4, 0.3, 0.3}) {
    v.session().frames(1);
    EXPECT_NEAR(p->xScale, want, 1e-9);
  }
}

TEST(PiecePlay, TheGrabOffsetIsKeptWhileDragging) {
  PuzzleVisit v("puzzle1");
  Image* p = v.piece(3);  // at (42, 255)
  // The finger lands 8 right of and 5 above the piece's centre. That offset is kept, so a finger
  // at (150, 100) puts the piece at (142, 105).
  v.session().press(50, 250);
  v.session().move(150, 100);
  EXPECT_EQ(p->x, 142);
  EXPECT_EQ(p->y, 105);
  v.session().move(-20, 400);  // the captured touch follows the finger anywhere
  EXPECT_EQ(p->x, -28);
  EXPECT_EQ(p->y, 405);
}

TEST(PiecePlay, PressedAgainWhileGlidingItStopsAndGrowsFromItsScale) {
  PuzzleVisit v("puzzle1");
  Image* p = v.piece(2);
  v.session().press(p->x, p->y);
  // Four frames take the scale from 0.3 to 1, so the two frames after the release bring it to 0.6.
  v.session().frames(4);
  v.session().move(340, 60);
  v.session().release(340, 60);
  v.session().frames(2);
  const double x = p->x, y = p->y;
  EXPECT_NEAR(p->xScale, 0.6, 1e-9);
  EXPECT_LT(x, 340);
  // Pressing exactly on the present centre makes the grab offset zero.
  v.session().press(x, y);
  for (double want : {0.8, 1.0, 1.0}) {
    v.session().frames(1);
    EXPECT_EQ(p->x, x) << "held, it no longer glides";
    EXPECT_EQ(p->y, y);
    EXPECT_NEAR(p->xScale, want, 1e-9);
  }
}

TEST(PiecePlay, ACancelledTouchLeavesThePieceWhereItIsAndHeld) {
  PuzzleVisit v("puzzle1");
  Image* p = v.piece(1);
  v.session().press(p->x, p->y);
  v.session().move(300, 200);
  v.session().cancel(300, 200);
  // Ten frames would show any glide or shrinking. The scale reaches 1 instead, because a cancelled
  // touch neither judges the piece nor ends its held state.
  v.session().frames(10);
  EXPECT_EQ(p->x, 300);
  EXPECT_EQ(p->y, 200);
  EXPECT_EQ(p->xScale, 1);
  const auto sounds = v.plays();
  EXPECT_FALSE(has(sounds, "return1.wav"));
  EXPECT_FALSE(has(sounds, "chime.wav"));
  EXPECT_EQ(v.engine().focus(), nullptr) << "the capture is released";
  // Pressed again it follows the finger once more, and snaps.
  v.session().press(300, 200);
  v.session().move(268, 84);
  v.session().release(268, 84);
  // The earlier plays() call emptied the record, so this chime belongs to the second touch.
  EXPECT_TRUE(has(v.plays(), "chime.wav"));
  EXPECT_EQ(p->x, 268);
}

TEST(PiecePlay, ATouchThatEndsOverATrayPieceIsJudgedThere) {
  PuzzleVisit v("puzzle1");
  Image* p = v.piece(2);
  v.session().press(300, 100);  // on the picture, where nothing listens
  v.session().move(42, 161);
  v.session().release(42, 161);
  const auto sounds = v.plays();
  // The whole list is compared: the piece was never pressed, so no "boing2.wav" may appear, only
  // the sound of a miss.
  EXPECT_EQ(sounds, std::vector<std::string>{"return1.wav"});
  v.session().frames(5);
  EXPECT_EQ(p->x, 42);
  EXPECT_EQ(p->y, 161);
  EXPECT_NEAR(p->xScale, 0.3, 1e-9);
}

TEST(PiecePlay, SnappedWhileStillGrowingItGrowsOnInPlace) {
  PuzzleVisit v("puzzle1");
  Image* p = v.piece(3);
  v.session().press(p->x, p->y);
  v.session().frames(1);
  v.session().move(331, 222);
  v.session().release(331, 222);
  // The single held frame reached 0.5; growth goes on from there although the release has already
  // placed the piece.
  for (double want : {0.7, 0.9, 1.0, 1.0}) {
    v.session().frames(1);
    EXPECT_NEAR(p->xScale, want, 1e-9);
    EXPECT_EQ(p->x, 331);
  }
}

TEST(PiecePlay, SnapsRaiseTheBackButtonWhereThePieceSaysSo) {
  struct Case {
    const char* scene;
    std::size_t slot;
    bool raises;
  };
  const Case cases[] = {{"puzzle1", 3, false}, {"puzzle1", 1, true}, {"puzzle2", 2, true}, {"puzzle2", 4, false}};
  for (const auto& c : cases) {
    PuzzleVisit v(c.scene);
    const PieceSpec& piece = v.def().pieces[c.slot - 1];
    v.drag(c.slot, piece.windowCentre.x, piece.windowCentre.y);
    const auto o = v.order();
    // The last label is the topmost object: the button if the snap raised it, otherwise the piece
    // that was brought up when pressed.
    EXPECT_EQ(o.back(), c.raises ? "back button" : piece.image) << c.scene << " " << piece.image;
    // A placed piece lying over the button does not keep touches from it.
    v.session().press(438, 290);
    // Half alpha shows that the button itself took the press.
    EXPECT_EQ(static_cast<Image*>(v.labelled("back button"))->alpha, 0.5) << c.scene << " " << piece.image;
    EXPECT_TRUE(has(v.plays(), "button.wav"));
  }
}

}  // namespace
}  // namespace wl::testing
