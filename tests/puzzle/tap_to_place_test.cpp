// Tap-to-place: a tap on a tray piece picks it up and it stays picked up; the next tap puts it
// down centred on the tap point, judged by the same open 80 × 80 window as a release; a press on
// another piece sends the carried one home; dragging, the back button and the keys work as
// ever; and without the option a tap is what it always was.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/puzzle/puzzle_visit.h"
#include "tests/support/keys.h"

namespace wl::testing {
namespace {

PlayOptions tapToPlace() {
  PlayOptions o;
  o.tapToPlace = true;
  return o;
}

struct TapPuzzle : PuzzleVisit {
  explicit TapPuzzle(const std::string& scene = "puzzle1", PlayOptions play = tapToPlace())
      : PuzzleVisit(scene, play) {}
  void tap(double x, double y) {
    session().press(x, y);
    session().release(x, y);
  }
  void tap(Point p) { tap(p.x, p.y); }
  // Taps the piece where it lies.
  void tapPiece(std::size_t slot) { tap(piece(slot)->x, piece(slot)->y); }
  Point home(std::size_t slot) const { return def().pieces.at(slot - 1).traySlot; }
  bool atHome(std::size_t slot) const {
    const Point h = home(slot);
    return std::abs(piece(slot)->x - h.x) <= 1 && std::abs(piece(slot)->y - h.y) <= 1;
  }
};

using Sounds = std::vector<std::string>;

// Puzzle 1's second piece: tray slot (42, 161), window (207, 170), snap point (208, 170). Carried,
// at full size in the tray, it covers x −69.5 to 153.5 and y 97 to 225.
TEST(TapToPlace, TheTapPointIsJudgedByTheSnapWindowOfARelease) {
  struct Case {
    const char* what;
    double x, y;  // the second tap
    bool snaps;
  };
  const Case cases[] = {
      {"39.9 right, 39.9 below", 246.9, 209.9, true}, {"39.9 left, 39.9 above", 167.1, 130.1, true},
      {"on the window centre", 207, 170, true},       {"exactly 40 right", 247, 170, false},
      {"exactly 40 left", 167, 170, false},           {"exactly 40 below", 207, 210, false},
      {"exactly 40 above", 207, 130, false},          {"40 off on both axes", 247, 210, false},
      {"far off on the picture", 400, 60, false},     {"on the carried piece itself, in the tray", 30, 150, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TapPuzzle v;
    v.tapPiece(2);
    EXPECT_EQ(v.plays(), Sounds{"boing2.wav"});
    v.session().frames(5);
    v.tap(c.x, c.y);
    Image* p = v.piece(2);
    if (c.snaps) {
      EXPECT_EQ(v.plays(), Sounds{"chime.wav"});
      EXPECT_EQ(p->x, 208);
      EXPECT_EQ(p->y, 170);
      EXPECT_FALSE(p->hasTouchListener()) << "a placed piece takes no touches";
      v.session().frames(1);
      ASSERT_EQ(v.particles("FairyDust"), 1u) << "the star burst at the snap point";
      EXPECT_EQ(v.labelled("FairyDust")->x, 208);
    } else {
      EXPECT_EQ(v.plays(), Sounds{"return1.wav"});
      EXPECT_EQ(p->x, c.x) << "put down centred on the tap point";
      EXPECT_EQ(p->y, c.y);
      EXPECT_TRUE(p->hasTouchListener());
      v.session().frames(60);
      EXPECT_TRUE(v.atHome(2)) << p->x << ", " << p->y;
      EXPECT_NEAR(p->xScale, 0.3, 1e-9) << "shrunk back to its return scale";
      EXPECT_EQ(v.particles("FairyDust"), 0u);
    }
  }
}

TEST(TapToPlace, ATapPicksThePieceUpAndItStaysUp) {
  TapPuzzle v;
  Image* p = v.piece(1);  // at (42, 68), scale 0.3
  v.tapPiece(1);
  EXPECT_EQ(v.plays(), Sounds{"boing2.wav"});
  EXPECT_EQ(v.order().back(), "1piece1.png") << "it comes to the top";
  EXPECT_EQ(v.engine().focus(), nullptr) << "the finger is gone: nothing holds the touch";
  for (double want : {0.5, 0.7, 0.9, 1.0, 1.0}) {
    v.session().frames(1);
    EXPECT_NEAR(p->xScale, want, 1e-9);
  }
  v.session().frames(60);
  EXPECT_EQ(p->xScale, 1) << "still carried, full size";
  EXPECT_EQ(p->x, 42) << "and resting where it was picked up";
  EXPECT_EQ(p->y, 68);
  EXPECT_TRUE(v.plays().empty());
  // Its own place is a tap away.
  v.tap(v.def().pieces[0].windowCentre);
  EXPECT_EQ(v.plays(), Sounds{"chime.wav"});
  EXPECT_EQ(p->x, 268);
}

TEST(TapToPlace, ATapIsAFingerThatStaysWithinTenUnits) {
  struct Case {
    const char* what;
    std::vector<Point> path;  // moves after the press, the last one is the release; from the press
    bool tap;
  };
  const Case cases[] = {
      {"no move", {{0, 0}}, true},
      {"9.9 right and down", {{9.9, 9.9}}, true},
      {"9.9 left and up, moving", {{-5, -5}, {-9.9, -9.9}, {-9.9, -9.9}}, true},
      {"released 10 right", {{10, 0}}, false},
      {"released 10 up", {{0, -10}}, false},
      {"out 12 and back", {{12, 0}, {0, 0}, {0, 0}}, false},
      {"dragged away", {{60, 20}, {120, 40}, {120, 40}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TapPuzzle v;
    Image* p = v.piece(3);  // at (42, 255), window (331, 222)
    const Point at{p->x, p->y};
    v.session().press(at.x, at.y);
    for (std::size_t i = 0; i + 1 < c.path.size(); ++i) v.session().move(at.x + c.path[i].x, at.y + c.path[i].y);
    v.session().release(at.x + c.path.back().x, at.y + c.path.back().y);
    if (c.tap) {
      EXPECT_EQ(v.plays(), Sounds{"boing2.wav"}) << "picked up";
      v.session().frames(10);
      EXPECT_EQ(p->xScale, 1);
      // It follows the moves (not the release), as a held piece does, and rests there.
      const Point moved = c.path.size() > 1 ? c.path[c.path.size() - 2] : Point{0, 0};
      EXPECT_EQ(p->x, at.x + moved.x) << "resting where the finger left it, not gliding home";
      EXPECT_EQ(p->y, at.y + moved.y);
      v.tap(331, 222);
      EXPECT_EQ(v.plays(), Sounds{"chime.wav"}) << "the next tap puts it in its place";
    } else {
      EXPECT_EQ(v.plays(), (Sounds{"boing2.wav", "return1.wav"})) << "a drag's release, judged as ever";
      v.session().frames(30);
      EXPECT_TRUE(v.atHome(3));
      EXPECT_NEAR(p->xScale, 0.3, 1e-9);
      // Nothing is carried: a tap on the picture is nothing.
      v.tap(331, 222);
      EXPECT_TRUE(v.plays().empty());
      EXPECT_TRUE(v.atHome(3));
    }
  }
}

TEST(TapToPlace, AnotherPieceTakenSendsTheCarriedOneHome) {
  for (const char* how : {"tapped", "dragged"}) {
    SCOPED_TRACE(how);
    TapPuzzle v;
    v.tapPiece(1);
    v.session().frames(5);
    v.plays();
    Image* second = v.piece(2);
    const Point window = v.def().pieces[1].windowCentre;
    if (std::string(how) == "tapped") {
      v.tapPiece(2);
      EXPECT_EQ(v.plays(), (Sounds{"return1.wav", "boing2.wav"}));
      v.tap(window);
    } else {
      v.drag(2, window.x, window.y);
      EXPECT_EQ(v.plays(), (Sounds{"return1.wav", "boing2.wav", "chime.wav"}));
    }
    EXPECT_EQ(second->x, 208) << "the second piece went to its place";
    v.session().frames(30);
    EXPECT_TRUE(v.atHome(1)) << "the first went home";
    EXPECT_NEAR(v.piece(1)->xScale, 0.3, 1e-9);
    // Home, it is no longer carried: a tap on the picture puts nothing down.
    v.plays();
    v.tap(268, 84);
    EXPECT_TRUE(v.plays().empty());
    EXPECT_TRUE(v.atHome(1));
  }
}

TEST(TapToPlace, DraggingWorksAsEver) {
  TapPuzzle v;
  // A drag onto the place snaps, a drag elsewhere goes home, as without the option.
  v.drag(1, 150, 300);
  EXPECT_EQ(v.plays(), (Sounds{"boing2.wav", "return1.wav"}));
  v.session().frames(30);
  EXPECT_TRUE(v.atHome(1));
  v.drag(1, 268, 84);
  EXPECT_EQ(v.plays(), (Sounds{"boing2.wav", "chime.wav"}));
  // The carried piece can be dragged too: quietly taken up again, it follows the finger with its
  // grab offset and is judged where the drag lets go.
  v.tapPiece(2);
  v.session().frames(5);
  EXPECT_EQ(v.plays(), Sounds{"boing2.wav"});
  Image* p = v.piece(2);
  v.session().press(50, 165);
  v.session().move(120, 170);
  v.session().move(215, 174);
  EXPECT_EQ(p->x, 207);
  EXPECT_EQ(p->y, 170);
  v.session().release(215, 174);
  EXPECT_EQ(v.plays(), Sounds{"chime.wav"});
  EXPECT_EQ(p->x, 208);
}

TEST(TapToPlace, ADragOnThePictureWhileCarryingPutsNothingDown) {
  TapPuzzle v;
  v.tapPiece(3);
  v.session().frames(5);
  v.plays();
  v.session().press(300, 200);
  v.session().move(320, 210);
  v.session().move(331, 222);
  v.session().release(331, 222);
  EXPECT_TRUE(v.plays().empty());
  v.session().frames(10);
  Image* p = v.piece(3);
  EXPECT_EQ(p->x, 42) << "still carried, where it was";
  EXPECT_EQ(p->xScale, 1);
  // A cancelled tap on the picture puts nothing down either.
  v.session().press(331, 222);
  v.session().cancel(331, 222);
  EXPECT_TRUE(v.plays().empty());
  v.tap(331, 222);
  EXPECT_EQ(v.plays(), Sounds{"chime.wav"});
}

TEST(TapToPlace, TheBackButtonLeavesWhileAPieceIsCarried) {
  TapPuzzle v;
  v.tapPiece(2);
  v.session().frames(5);
  v.plays();
  v.tap(438, 290);
  EXPECT_EQ(v.plays(), Sounds{"button.wav"});
  v.session().ms(200);
  EXPECT_EQ(v.session().app().stagewright().getNextScene(), "title");
  EXPECT_EQ(v.piece(2)->x, 42) << "the carried piece stays where it was";
}

// With the keys as well, the keys carry as ever: the touch they hold never counts as a tap,
// not even when the back key puts the piece down where it was picked up.
TEST(TapToPlace, TheKeysCarryAsEver) {
  PlayOptions both = keyboardPlay();
  both.tapToPlace = true;
  TapPuzzle v("puzzle1", both);
  tapKey(v.session(), "tab");
  tapKey(v.session(), "space");
  v.session().key("back", true);
  v.session().key("back", false);
  EXPECT_EQ(v.plays(), (Sounds{"boing2.wav", "return1.wav"}));
  v.session().ms(2000);
  EXPECT_TRUE(v.atHome(1));
  EXPECT_NEAR(v.piece(1)->xScale, 0.3, 1e-9);
  EXPECT_EQ(v.session().currentScene(), "puzzle1");
}

TEST(TapToPlace, WithoutTheOptionATapIsAPressAndARelease) {
  TapPuzzle v("puzzle1", PlayOptions{});
  v.tapPiece(2);
  EXPECT_EQ(v.plays(), (Sounds{"boing2.wav", "return1.wav"})) << "released in the tray, it misses";
  v.session().frames(30);
  Image* p = v.piece(2);
  EXPECT_EQ(p->x, 42);
  EXPECT_EQ(p->y, 161);
  EXPECT_NEAR(p->xScale, 0.3, 1e-9);
  v.tap(207, 170);
  EXPECT_TRUE(v.plays().empty()) << "a tap on the picture is nothing";
  EXPECT_EQ(p->x, 42);
  EXPECT_FALSE(v.labelled("frame overlay")->hasTouchListener());
  TapPuzzle on;
  EXPECT_TRUE(on.labelled("frame overlay")->hasTouchListener());
}

}  // namespace
}  // namespace wl::testing
