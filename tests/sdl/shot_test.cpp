// Shots: the content area alone, pictures at the variant of the scale, placeholders for missing
// pictures, the three blend modes, and dialogs over everything. Pixel checks sit away from edges
// (where filtering blends neighbours) and allow a few levels of rounding.
#include "engine/sdl/shot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sdl_test_support.h"

namespace wl {
namespace {

using testing::Pixels;
using testing::Rgba;

constexpr int kTolerance = 4;

void expectColour(Rgba got, Rgba want, const std::string& where) {
  EXPECT_NEAR(got.r, want.r, kTolerance) << where;
  EXPECT_NEAR(got.g, want.g, kTolerance) << where;
  EXPECT_NEAR(got.b, want.b, kTolerance) << where;
}

class ShotTest : public ::testing::Test {
 protected:
  ShotTest() : engine_(assets_.path()) {}

  std::unique_ptr<Pixels> shot(double scale) {
    const std::string png = out_.file("shot.png");
    EXPECT_TRUE(renderShot(*engine_, assets_.path(), png, scale));
    return std::make_unique<Pixels>(png);
  }
  RectShape* background(Color c) { return engine_->newRect(nullptr, -120, -40, 720, 400, c); }
  Image* picture(const std::string& file, double x, double y, double w, double h) {
    Image* i = engine_->newImage(nullptr, file, w, h);
    i->x = x;
    i->y = y;
    return i;
  }
  // The pixel at content (x, y) in a shot of that scale.
  static Rgba at(const Pixels& p, double scale, double x, double y) {
    return p.at(static_cast<int>(x * scale), static_cast<int>(y * scale));
  }

  testing::ScratchDir assets_, out_;
  testing::TestEngine engine_;
};

TEST_F(ShotTest, IsTheContentAreaAtItsScale) {
  // A bar across the content's left edge: only its right half is in the shot, from the first column.
  engine_->newRect(nullptr, -20, 0, 40, 10, {1, 0, 0, 1});
  for (double scale : {1.0, 1.5, 2.0, 3.0}) {
    SCOPED_TRACE(scale);
    const auto p = shot(scale);
    ASSERT_TRUE(p->ok());
    EXPECT_EQ(p->width(), static_cast<int>(480 * scale));
    EXPECT_EQ(p->height(), static_cast<int>(320 * scale));
    expectColour(at(*p, scale, 0.5, 5), {255, 0, 0}, "left edge");
    expectColour(at(*p, scale, 15, 5), {255, 0, 0}, "inside");
    expectColour(at(*p, scale, 25, 5), {0, 0, 0}, "right of the bar");
  }
}

TEST_F(ShotTest, PicturesComeAtTheVariantOfTheScale) {
  const Rgba red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
  ASSERT_TRUE(testing::writeSolidPng(assets_.file("dot.png"), 16, 16, red));
  ASSERT_TRUE(testing::writeSolidPng(assets_.file("dot@2x.png"), 32, 32, green));
  ASSERT_TRUE(testing::writeSolidPng(assets_.file("dot@4x.png"), 64, 64, blue));
  ASSERT_TRUE(testing::writeSolidPng(assets_.file("two.png"), 16, 16, red));
  ASSERT_TRUE(testing::writeSolidPng(assets_.file("two@2x.png"), 32, 32, green));
  ASSERT_TRUE(testing::writeSolidPng(assets_.file("big@4x.png"), 64, 64, blue));
  picture("dot.png", 100, 100, 16, 16);
  picture("two.png", 200, 100, 16, 16);
  picture("big.png", 300, 100, 16, 16);
  struct Case {
    double scale;
    Rgba dot, two, big;
  } cases[] = {
      {1, red, red, blue},
      {1.5, green, green, blue},
      {2, green, green, blue},
      {3, blue, green, blue},  // no "two@4x.png": the "@2x" one stands in
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    const auto p = shot(c.scale);
    expectColour(at(*p, c.scale, 100, 100), c.dot, "dot");
    expectColour(at(*p, c.scale, 200, 100), c.two, "two");
    expectColour(at(*p, c.scale, 300, 100), c.big, "big");
  }
}

TEST_F(ShotTest, MissingOrBrokenPicturesShowAPlaceholderOfTheirSize) {
  testing::writeBytes(assets_.file("broken.png"), "not a picture at all");
  testing::writeBytes(assets_.file("broken@2x.png"), std::string("\x89PNG\r\n\x1a\n", 8) + "truncated");
  background({0, 0, 1, 1});
  picture("nothing.png", 240, 160, 100, 100);
  picture("broken.png", 80, 160, 60, 60);
  const double s = 2;
  const auto p = shot(s);
  struct Box {
    double x, y, half;
  } boxes[] = {{240, 160, 50}, {80, 160, 30}};
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.x);
    // The frame is dark, the inside light grey (off the crossing lines), the outside untouched.
    EXPECT_LT(testing::luminance(at(*p, s, b.x - b.half + 0.5, b.y)), 100);
    EXPECT_LT(testing::luminance(at(*p, s, b.x, b.y - b.half + 0.5)), 100);
    const Rgba inside = at(*p, s, b.x, b.y - b.half * 0.6);
    EXPECT_GT(testing::luminance(inside), 180);
    EXPECT_NEAR(inside.r, inside.b, kTolerance);
    expectColour(at(*p, s, b.x, b.y - b.half - 4), {0, 0, 255}, "above");
    expectColour(at(*p, s, b.x + b.half + 4, b.y), {0, 0, 255}, "right");
  }
}

TEST_F(ShotTest, BlendModes) {
  ASSERT_TRUE(testing::writeSolidPng(assets_.file("white.png"), 8, 8, {255, 255, 255, 255}));
  // Left half opaque, right half transparent white: a transparent pixel must never change anything.
  ASSERT_TRUE(testing::writePng(assets_.file("half.png"), 8, 8, [](int x, int) {
    return x < 4 ? Rgba{255, 255, 255, 255} : Rgba{255, 255, 255, 0};
  }));
  background({128 / 255.0, 128 / 255.0, 128 / 255.0, 1});
  const Color tint{0.2, 0.4, 0.6, 1};
  const BlendMode modes[] = {BlendMode::Normal, BlendMode::Additive, BlendMode::Subtractive, BlendMode::Subtractive};
  const char* files[] = {"white.png", "white.png", "white.png", "half.png"};
  for (int i = 0; i < 4; ++i) {
    Image* img = picture(files[i], 60 + 100 * i, 160, 64, 64);
    img->tint = tint;
    img->blend = modes[i];
  }
  const double s = 1;
  const auto p = shot(s);
  expectColour(at(*p, s, 60, 160), {51, 102, 153}, "normal: the tinted picture");
  expectColour(at(*p, s, 160, 160), {179, 230, 255}, "additive: background plus tint, clamped");
  // Subtraction takes away most where the tint is strongest; the software renderer approximates it.
  const Rgba sub = at(*p, s, 260, 160);
  EXPECT_LT(sub.r, 128 - 10);
  EXPECT_LT(sub.g, sub.r);
  EXPECT_LT(sub.b, sub.g);
  const Rgba halfOn = at(*p, s, 340, 160), halfOff = at(*p, s, 380, 160);
  expectColour(halfOn, sub, "subtractive, opaque half");
  expectColour(halfOff, {128, 128, 128}, "subtractive, transparent half");
}

TEST_F(ShotTest, GeometryFollowsTheTransform) {
  ASSERT_TRUE(testing::writeSolidPng(assets_.file("red.png"), 8, 8, {255, 0, 0, 255}));
  Image* bar = picture("red.png", 240, 160, 80, 20);
  bar->rotation = 90;  // now 20 wide and 80 tall
  Image* corner = picture("red.png", 40, 40, 20, 20);
  corner->anchorX = corner->anchorY = 0;  // placed by its top-left corner
  corner->setScale(2);
  Image* faded = picture("red.png", 400, 160, 40, 40);
  faded->alpha = 0.5;
  const double s = 2;
  const auto p = shot(s);
  expectColour(at(*p, s, 240, 160 + 30), {255, 0, 0}, "rotated bar, below the centre");
  expectColour(at(*p, s, 240 + 30, 160), {0, 0, 0}, "rotated bar, right of the centre");
  expectColour(at(*p, s, 78, 78), {255, 0, 0}, "scaled from its corner");
  expectColour(at(*p, s, 38, 60), {0, 0, 0}, "left of the corner");
  expectColour(at(*p, s, 400, 160), {128, 0, 0}, "half alpha");
}

TEST_F(ShotTest, DialogsAreDrawnOverEverything) {
  background({1, 1, 1, 1});
  engine_->showAlert("Exit App", "Would you like to leave the app?", {"NO", "YES"});
  const double s = 2;
  const auto p = shot(s);
  // The screen around the panel is dimmed; the panel is light; the first button is selected (blue).
  const Rgba corner = at(*p, s, 5, 5);
  EXPECT_LT(corner.r, 200);
  EXPECT_NEAR(corner.r, corner.b, kTolerance);
  EXPECT_GT(testing::luminance(at(*p, s, 240, 160 - 40)), 230);
  int bluish = 0;
  for (int x = 0; x < p->width(); x += 2)
    for (int y = p->height() / 2; y < p->height(); y += 2) {
      const Rgba c = p->at(x, y);
      if (c.b > c.r + 80) ++bluish;
    }
  EXPECT_GT(bluish, 200);
}

TEST_F(ShotTest, RefusesOddScalesWithoutWritingAFile) {
  const std::string png = out_.file("odd.png");
  for (double scale : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), 1000.0}) {
    EXPECT_FALSE(renderShot(*engine_, assets_.path(), png, scale)) << scale;
    EXPECT_FALSE(std::filesystem::exists(png));
  }
  EXPECT_FALSE(renderShot(*engine_, assets_.path(), out_.file("no/such/folder/x.png"), 1));
}

}  // namespace
}  // namespace wl
