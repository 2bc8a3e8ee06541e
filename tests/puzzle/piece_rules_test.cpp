// The snap window, the growing and shrinking, and the glide home of a puzzle piece.
#include "scenes/puzzle/piece_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace wl {
namespace {

struct WindowCase {
  const char* what;
  double dx, dy;  // centre minus window centre
  bool inside;
};

TEST(SnapWindow, IsTheOpenSquareOfSide80) {
  const Point w{207, 170};
  // Being 39.9 off on both axes is about 56 from the centre and still inside, so the axes are
  // tested separately, not as a radius. Offsets of exactly 40 stay exact when added to 207 or 170,
  // so those cases do test the open edge.
  const WindowCase cases[] = {
      {"centre", 0, 0, true},
      {"39.9 right", 39.9, 0, true},
      {"39.9 left", -39.9, 0, true},
      {"39.9 below", 0, 39.9, true},
      {"39.9 above", 0, -39.9, true},
      {"39.9 on both axes", 39.9, 39.9, true},
      {"-39.9 on both axes", -39.9, -39.9, true},
      {"exactly 40 right", 40, 0, false},
      {"exactly 40 left", -40, 0, false},
      {"exactly 40 below", 0, 40, false},
      {"exactly 40 above", 0, -40, false},
      {"40 right, 39.9 below", 40, 39.9, false},
      {"far away", 200, -150, false},
  };
  for (const auto& c : cases) EXPECT_EQ(pieces::insideSnapWindow({w.x + c.dx, w.y + c.dy}, w), c.inside) << c.what;
}

// While `held` is true the shrink step and return scale play no part; they matter only for
// shrunk().
struct ScaleCase {
  const char* what;
  double start;
  bool held;
  double shrinkStep, returnScale;
  std::vector<double> frames;  // the scale after each frame
};

TEST(PieceScale, GrowsWhileHeldAndShrinksToItsReturnScale) {
  // Growing stops at 1: 0.81 + 0.2 would be 1.01. Shrinking stops at the return scale: 0.25 - 0.1
  // = 0.15 becomes 0.2. A piece already smaller than its return scale is left alone, so 0.3 does
  // not jump up to 0.55.
  const ScaleCase cases[] = {
      {"0.3 grows to 1 in four frames", 0.3, true, 0.2, 0.3, {0.5, 0.7, 0.9, 1, 1}},
      {"0.21 grows past 1 and is held there", 0.21, true, 0.2, 0.21, {0.41, 0.61, 0.81, 1, 1}},
      {"1 shrinks back to 0.3", 1, false, 0.2, 0.3, {0.8, 0.6, 0.4, 0.3, 0.3}},
      {"1 shrinks to 0.21, raised from 0.2", 1, false, 0.2, 0.21, {0.8, 0.6, 0.4, 0.21, 0.21}},
      {"0.1 steps shrink slower", 0.5, false, 0.1, 0.3, {0.4, 0.3, 0.3}},
      {"below its return scale it keeps its size", 0.3, false, 0.1, 0.55, {0.3, 0.3}},
      {"0.25 drops straight to 0.2", 0.25, false, 0.1, 0.2, {0.2, 0.2}},
  };
  for (const auto& c : cases) {
    double s = c.start;
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
      // Each result is the input of the next frame, so a wrong step shows in the frames after it
      // too.
      s = c.held ? pieces::grown(s) : pieces::shrunk(s, c.shrinkStep, c.returnScale);
      EXPECT_NEAR(s, c.frames[f], 1e-9) << c.what << ", frame " << f + 1;
    }
  }
}

struct GlideCase {
  const char* what;
  Point offset;               // released this far from home
  std::vector<Point> frames;  // offset from home after each frame
};

TEST(PieceGlide, ComesHomeWithoutOvershooting) {
  // The axes move independently. From 40 a step of 15 leaves 25; the next frame takes 15 and then
  // 1, leaving 9, and single units follow. From 31 the first frame takes 15 only, since 16 remain.
  // An offset of one unit or less is not closed, which avoids passing home and swinging back.
  const GlideCase cases[] = {
      {"16 right rests 1 right", {16, 0}, {{1, 0}, {1, 0}}},
      {"17 right: 15 then 1 in one frame", {17, 0}, {{1, 0}, {1, 0}}},
      {"15.5 right rests half a unit right", {15.5, 0}, {{0.5, 0}, {0.5, 0}}},
      {"31 right: 15, then 15 + 1", {31, 0}, {{16, 0}, {1, 0}, {1, 0}}},
      {"4 right creeps by one", {4, 0}, {{3, 0}, {2, 0}, {1, 0}, {1, 0}}},
      {"40 below glides up", {0, 40}, {{0, 25}, {0, 9}, {0, 8}, {0, 7}}},
      {"16 left", {-16, 0}, {{-1, 0}, {-1, 0}}},
      {"20 above", {0, -20}, {{0, -4}, {0, -3}}},
      {"both axes", {32, -33}, {{17, -18}, {1, -2}, {1, -1}, {1, -1}}},
      {"within a unit it rests", {0.7, -0.9}, {{0.7, -0.9}}},
  };
  const Point home{42, 161};
  for (const auto& c : cases) {
    // Starting from a home other than the origin shows that steps are taken relative to home.
    Point p{home.x + c.offset.x, home.y + c.offset.y};
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
      p = pieces::glided(p, home);
      EXPECT_NEAR(p.x - home.x, c.frames[f].x, 1e-9) << c.what << ", frame " << f + 1;
      EXPECT_NEAR(p.y - home.y, c.frames[f].y, 1e-9) << c.what << ", frame " << f + 1;
    }
  }
}

}  // namespace
}  // namespace wl
