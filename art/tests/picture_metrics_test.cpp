// The measures behind the puzzle checks find the faults they are meant to find, on small made-up pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/outline_bends.h"
#include "tools/picture_metrics.h"

namespace {

// A disc of one colour on a transparent square, the stand-in for a piece.
art::Raster disc(int size, double cx, double cy, double radius, float r, float g, float b) {
  art::Raster out = art::Raster::blank(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= radius) {
        float* p = out.at(x, y);
        p[0] = r, p[1] = g, p[2] = b, p[3] = 1;
      }
  return out;
}

TEST(PictureMetrics, IntersectionOverUnionDropsForAShiftedSilhouette) {
  const art::Mask all = art::Mask::of(100, 100, true);
  const art::Mask a = art::opaqueMask(disc(100, 50, 50, 30, 1, 0, 0));
  EXPECT_DOUBLE_EQ(art::intersectionOverUnion(a, a, all), 1.0);
  // Three pixels off on a disc of radius 30 is already a visible mismatch of piece and hole.
  const art::Mask shifted = art::opaqueMask(disc(100, 53, 50, 30, 1, 0, 0));
  EXPECT_LT(art::intersectionOverUnion(a, shifted, all), 0.95);
  // Pixels left out of the count do not weigh.
  art::Mask onlyLeft = art::Mask::of(100, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 50; ++x) onlyLeft.set(x, y, true);
  const art::Mask right = art::opaqueMask(disc(100, 80, 50, 15, 1, 0, 0));
  EXPECT_DOUBLE_EQ(art::intersectionOverUnion(right, art::Mask::of(100, 100), onlyLeft), 0.0);
  EXPECT_DOUBLE_EQ(art::intersectionOverUnion(art::Mask::of(4, 4), art::Mask::of(4, 4), art::Mask::of(4, 4, true)), 0.0);
}

TEST(PictureMetrics, PaintingOverAndCoverageFollowPremultipliedAlpha) {
  art::Raster back = art::Raster::blank(2, 1);
  for (float* p : {back.at(0, 0), back.at(1, 0)}) p[0] = p[1] = p[2] = p[3] = 1;
  art::Raster half = art::Raster::blank(1, 1);
  half.at(0, 0)[3] = 0.5f;  // half-transparent black
  art::paintOver(back, half, 1, 0);
  art::paintOver(back, half, 5, 5);  // wholly outside: nothing happens
  EXPECT_FLOAT_EQ(back.at(0, 0)[0], 1.0f);
  EXPECT_FLOAT_EQ(back.at(1, 0)[0], 0.5f);
  EXPECT_FLOAT_EQ(back.at(1, 0)[3], 1.0f);
  EXPECT_NEAR(art::coverage(disc(100, 50, 50, 30, 1, 1, 1)), M_PI * 0.09, 0.01);
  EXPECT_DOUBLE_EQ(art::coverage(art::Raster{}), 0.0);
}

TEST(PictureMetrics, ComparisonFindsOnePatchButNotScatteredSpecks) {
  const art::Mask region = art::Mask::of(100, 100, true);
  art::Raster a = art::Raster::blank(100, 100), patch = a, specks = a;
  for (int y = 20; y < 50; ++y)
    for (int x = 20; x < 50; ++x) patch.at(x, y)[0] = 1;
  for (int y = 0; y < 100; y += 4)
    for (int x = 0; x < 100; x += 4) specks.at(x, y)[1] = 1;
  const art::Difference p = art::compareInside(a, patch, region, 0.1);
  EXPECT_NEAR(p.largestPatch, 0.09, 1e-9);
  EXPECT_NEAR(p.mean, 0.03, 1e-6);
  const art::Difference s = art::compareInside(a, specks, region, 0.1);
  EXPECT_NEAR(s.largestPatch, 0.0001, 1e-9);
  // Outside the region nothing counts.
  art::Mask none = art::Mask::of(100, 100);
  EXPECT_DOUBLE_EQ(art::compareInside(a, patch, none, 0.1).mean, 0.0);
  // Pictures of different sizes cannot be compared and count as wholly different.
  EXPECT_DOUBLE_EQ(art::compareInside(a, art::Raster::blank(3, 3), region, 0.1).mean, 1.0);
}

TEST(PictureMetrics, ANearCopyLooksAlikeAndAnotherShapeDoesNot) {
  const art::Raster piece = disc(120, 60, 60, 50, 0.9f, 0.5f, 0.2f);
  art::Raster copy = disc(120, 61, 60, 50, 0.9f, 0.5f, 0.2f);
  for (size_t i = 0; i < copy.px.size(); i += 4) copy.px[i] *= 0.96f;  // a touch less red, one pixel over
  const art::Raster otherColour = disc(120, 60, 60, 50, 0.2f, 0.6f, 0.9f);
  const art::Raster otherShape = disc(120, 60, 60, 30, 0.9f, 0.5f, 0.2f);
  const art::Look look = art::lookAt(piece, 0.3);
  EXPECT_LT(art::lookDistance(look, art::lookAt(copy, 0.3)), art::kLookAlikeBelow);
  EXPECT_GE(art::lookDistance(look, art::lookAt(otherColour, 0.3)), art::kLookAlikeBelow);
  EXPECT_GE(art::lookDistance(look, art::lookAt(otherShape, 0.3)), art::kLookAlikeBelow);
  // The same picture seen at a very different size is not the same piece.
  EXPECT_GE(art::lookDistance(look, art::lookAt(piece, 0.2)), art::kLookAlikeBelow);
}

// A rectangle of one colour, the stand-in for a figure part.
art::Raster block(int w, int h, int x0, int y0, int x1, int y1, float r, float g, float b) {
  art::Raster out = art::Raster::blank(w, h);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      float* p = out.at(x, y);
      p[0] = r, p[1] = g, p[2] = b, p[3] = 1;
    }
  return out;
}

TEST(PictureMetrics, APieceOfPlainWaterShowsNoThingAndAFishDoes) {
  const std::vector<art::Backdrop> backdrop{{"water", {{0.7, 0.95, 0.95}, {0.2, 0.55, 0.75}}}};
  // Water from the gradient's middle, with a red fish over a quarter of it and a few transparent pixels.
  art::Raster piece = block(40, 40, 0, 0, 40, 40, 0.45f, 0.75f, 0.85f);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) piece.at(x, y)[0] = 0.95f, piece.at(x, y)[1] = 0.3f, piece.at(x, y)[2] = 0.2f;
  for (int x = 0; x < 40; ++x) piece.at(x, 39)[3] = piece.at(x, 39)[0] = piece.at(x, 39)[1] = piece.at(x, 39)[2] = 0;
  EXPECT_NEAR(art::shareOffBackdrop(piece, backdrop), 400.0 / 1560.0, 1e-9);
  EXPECT_DOUBLE_EQ(art::shareOffBackdrop(block(8, 8, 0, 0, 8, 8, 0.45f, 0.75f, 0.85f), backdrop), 0.0);
  // Seen shrunk, colours mix but the share of the fish stays about the same.
  EXPECT_NEAR(art::shareOffBackdrop(art::shrunk(piece, 0.25), backdrop), 0.25, 0.1);
  EXPECT_DOUBLE_EQ(art::shareOffBackdrop(art::Raster::blank(4, 4), backdrop), 0.0);
}

TEST(PictureMetrics, ATurnOpensAGapBetweenPartsThatOnlyTouchNotBetweenPartsThatOverlap) {
  // A body above, a tail hinged below it at (50, 50): edge to edge, or reaching 6 pixels up under it.
  const art::Raster body = block(100, 120, 30, 10, 70, 50, 1, 0.8f, 0.6f);
  const art::Raster butted = block(100, 120, 36, 50, 64, 100, 0.2f, 0.7f, 0.6f);
  const art::Raster lapped = block(100, 120, 36, 44, 64, 100, 0.2f, 0.7f, 0.6f);
  auto turned = [](const art::Raster& part, double degrees) {
    art::Raster out = art::Raster::blank(part.width, part.height);
    art::paintTurned(out, part, 50, 50, 50, 50, degrees);
    return out;
  };
  // Where the outlines meet on the contour, two concave corners count a few pixels at rest ...
  const size_t still = art::openBetween(body, turned(butted, 0), 2);
  EXPECT_LE(still, 10u);
  // ... a butt joint turned opens a wedge on one side; an overlapping one stays as it was.
  EXPECT_GE(art::openBetween(body, turned(butted, 8), 2), still + 8);
  EXPECT_LE(art::openBetween(body, turned(lapped, 8), 2), still + 2);
  EXPECT_LE(art::openBetween(body, turned(lapped, -8), 2), still + 2);
  EXPECT_EQ(art::openBetween(body, art::Raster::blank(3, 3), 2), static_cast<size_t>(-1));
  // Turning by nothing is a plain copy.
  const art::Raster same = turned(lapped, 0);
  EXPECT_FLOAT_EQ(same.at(40, 60)[3], 1.0f);
  EXPECT_FLOAT_EQ(same.at(20, 60)[3], 0.0f);
}

// A shape of one colour, anti-aliased as the renderer draws it: each pixel covered in 8 x 8 samples.
template <class Inside>
art::Raster shape(int w, int h, Inside inside, float r = 0.9f, float g = 0.6f, float b = 0.5f) {
  art::Raster out = art::Raster::blank(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 8; ++sy)
        for (int sx = 0; sx < 8; ++sx) hits += inside(x + (sx + 0.5) / 8, y + (sy + 0.5) / 8);
      const float a = hits / 64.0f;
      float* p = out.at(x, y);
      p[0] = r * a, p[1] = g * a, p[2] = b * a, p[3] = a;
    }
  return out;
}

TEST(OutlineBends, TracesClosedOutlinesAndFindsTheirCorners) {
  // A disc: one outline as long as its circle, bending evenly by about reach / radius.
  const art::Raster round = shape(60, 60, [](double x, double y) { return std::hypot(x - 30, y - 30) <= 20; });
  const auto discs = art::testing::outlinesOf(round);
  ASSERT_EQ(discs.size(), 1u);
  double length = 0;
  for (size_t i = 0; i < discs[0].size(); ++i) {
    const auto &p = discs[0][i], &q = discs[0][(i + 1) % discs[0].size()];
    length += std::hypot(q.x - p.x, q.y - p.y);
  }
  EXPECT_NEAR(length, 2 * M_PI * 20, 1.5);
  for (const auto& b : art::testing::bendsAlong(discs, 4)) EXPECT_NEAR(b.degrees, 4.0 / 20 * 180 / M_PI, 3) << b.x << "," << b.y;
  // A ring has an outline inside as well; a square bends by its corners' right angles, and hardly elsewhere.
  const art::Raster ring = shape(60, 60, [](double x, double y) {
    const double d = std::hypot(x - 30, y - 30);
    return d <= 20 && d >= 10;
  });
  EXPECT_EQ(art::testing::outlinesOf(ring).size(), 2u);
  const auto square = art::testing::bendsAlong(
      art::testing::outlinesOf(shape(60, 60, [](double x, double y) { return x >= 15 && x <= 45 && y >= 15 && y <= 45; })), 4);
  int corners = 0, straight = 0;
  for (const auto& b : square) corners += b.degrees > 70, straight += b.degrees < 3;
  EXPECT_GE(corners, 4);
  EXPECT_LE(corners, 12);
  EXPECT_GT(straight, static_cast<int>(square.size()) / 2);
  EXPECT_TRUE(art::testing::outlinesOf(art::Raster::blank(5, 5)).empty());
}

// A body and a tail hinged below it, the tail turned 8 degrees either way: the sharpest corner of
// their outline near the joint that was not there before, less the turn itself.
TEST(OutlineBends, AKinkedJointShowsANewCornerAndARoundedOneDoesNot) {
  const double turn = 8;
  auto ball = [](double x, double y) { return std::hypot(x - 50, y - 50) <= 20; };
  auto body = [](double x, double y) { return x >= 30 && x <= 70 && y >= 10 && y <= 50; };
  struct Case {
    const char* what;
    std::function<bool(double, double)> body, tail;
    double hingeY;  // the hinge is at (50, hingeY)
    bool kinked;
  };
  const Case cases[] = {
      // As wide as the body and square-topped, lapped far up under it: turned, its hidden corner pokes
      // out past the body's side, a spur.
      {"a square-topped tail lapped far up", body,
       [](double x, double y) { return x >= 30 && x <= 70 && y >= 30 && y <= 100; }, 50, true},
      // Flush with the body's sides at rest but hinged well above the body's end: turned, the tail's
      // side stands out of the body's on one side and the body's corner over the tail's on the other.
      {"a flush tail hinged high", body, [](double x, double y) { return x >= 30 && x <= 70 && y >= 30 && y <= 100; },
       30, true},
      // The same figure with a round hip about the pivot, on both parts: the sides leave the round
      // tangentially at rest and still do when turned.
      {"a round hip about the pivot", [&](double x, double y) { return body(x, y) || ball(x, y); },
       [&](double x, double y) { return (x >= 30 && x <= 70 && y >= 50 && y <= 100) || ball(x, y); }, 50, false},
      // A narrower tail under a wider hip: the corners where it leaves the hip were there at rest.
      {"a narrow tail under a wider hip", [](double x, double y) { return x >= 26 && x <= 74 && y >= 10 && y <= 52; },
       [](double x, double y) { return x >= 36 && x <= 64 && y >= 44 && y <= 100; }, 50, false},
  };
  art::Mask zone = art::Mask::of(100, 120);
  for (int y = 25; y < 75; ++y)
    for (int x = 0; x < 100; ++x) zone.set(x, y, true);
  for (const Case& c : cases) {
    const art::Raster front = shape(100, 120, c.body), back = shape(100, 120, c.tail, 0.2f, 0.7f, 0.6f);
    auto posed = [&](double degrees) {
      art::Raster out = art::Raster::blank(100, 120);
      art::paintTurned(out, back, 50, c.hingeY, 50, c.hingeY, degrees);
      art::paintOver(out, front, 0, 0);
      return art::testing::bendsAlong(art::testing::outlinesOf(out), 4);
    };
    const auto still = posed(0);
    // How far the tail carries its outline: its distance from the hinge times the turn, and a pixel.
    auto slack = [&](double x, double y) { return std::hypot(x - 50, y - c.hingeY) * turn * M_PI / 180 + 1; };
    EXPECT_LE(art::testing::sharpestNewBend(still, posed(0), zone, slack), 1.0) << c.what;
    for (const double degrees : {turn, -turn}) {
      const double kink = art::testing::sharpestNewBend(still, posed(degrees), zone, slack) - turn;
      RecordProperty(std::string(c.what) + (degrees > 0 ? " +" : " -"), std::to_string(kink));
      if (c.kinked) EXPECT_GE(kink, 30) << c.what << " at " << degrees;
      else EXPECT_LE(kink, 8) << c.what << " at " << degrees;
    }
  }
  // Outside the zone nothing counts.
  const art::Raster square = shape(100, 120, [](double x, double y) { return x >= 30 && x <= 70 && y >= 10 && y <= 50; });
  const auto bends = art::testing::bendsAlong(art::testing::outlinesOf(square), 4);
  EXPECT_GE(art::testing::sharpestNewBend({}, bends, zone, [](double, double) { return 1.0; }), 70);
  EXPECT_DOUBLE_EQ(art::testing::sharpestNewBend({}, bends, art::Mask::of(100, 120), [](double, double) { return 1.0; }), 0.0);
}

}  // namespace
