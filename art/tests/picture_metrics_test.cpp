// The measures behind the puzzle checks find the faults they are meant to find, on small made-up pictures.
#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
