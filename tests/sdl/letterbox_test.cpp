// The content area in a window: uniform scale, centred with bars, the picture variant per scale,
// and the mapping between content units and pixels both ways.
#include <gtest/gtest.h>

#include <string>

#include "engine/sdl/content_mapping.h"

namespace wl {
namespace {

struct WindowCase {
  double w, h;
  double scale, offsetX, offsetY;
  std::string suffix;
};

const WindowCase kWindows[] = {
    {480, 320, 1, 0, 0, ""},
    {960, 640, 2, 0, 0, "@2x"},
    {1280, 800, 2.5, 40, 0, "@2x"},                                        // wider than 3:2: bars left and right
    {1024, 768, 2.1333333333333333, 0, 42.666666666666664, "@2x"},         // 4:3: bars above and below
    {719, 479, 479.0 / 320, (719 - 480 * (479.0 / 320)) / 2, 0, ""},       // just under 1.5
    {720, 480, 1.5, 0, 0, "@2x"},                                          // 1.5 picks "@2x"
    {1439, 959, 959.0 / 320, (1439 - 480 * (959.0 / 320)) / 2, 0, "@2x"},  // just under 3
    {1440, 960, 3, 0, 0, "@4x"},                                           // 3 picks "@4x"
    {2560, 1600, 5, 80, 0, "@4x"},
    {1000, 320, 1, 260, 0, ""},  // very wide: the background shows in the bars
    {480, 1000, 1, 0, 340, ""},  // portrait
    {240, 160, 0.5, 0, 0, ""},
};

TEST(Letterbox, FitsTheContentUniformlyAndCentred) {
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    const ContentArea a = ContentArea::fit(c.w, c.h);
    EXPECT_DOUBLE_EQ(a.scale, c.scale);
    EXPECT_NEAR(a.offsetX, c.offsetX, 1e-9);
    EXPECT_NEAR(a.offsetY, c.offsetY, 1e-9);
    EXPECT_EQ(std::string(a.imageSuffix()), c.suffix);
    // The content fills one dimension exactly and sits centred in the other.
    EXPECT_NEAR(std::min(a.offsetX, a.offsetY), 0, 1e-9);
    const Point far = toPixels(a, {kContentWidth, kContentHeight});
    EXPECT_NEAR(c.w - far.x, a.offsetX, 1e-9);
    EXPECT_NEAR(c.h - far.y, a.offsetY, 1e-9);
  }
}

TEST(Letterbox, SideBarsShowTheBackgroundsOverhang) {
  // The game's 693 x 360 backgrounds start at (-106.5, -20): on a 16:9 screen they reach the edges.
  const ContentArea a = ContentArea::fit(1920, 1080);
  const Point left = toPixels(a, {-106.5, -20});
  const Point right = toPixels(a, {-106.5 + 693, -20 + 360});
  EXPECT_LE(left.x, 0);
  EXPECT_LE(left.y, 0);
  EXPECT_GE(right.x, 1920);
  EXPECT_GE(right.y, 1080);
  EXPECT_NEAR(a.screenOriginX(), -a.offsetX / a.scale, 1e-12);
}

TEST(Letterbox, PixelsAndContentMapBackAndForth) {
  for (const WindowCase& c : kWindows) {
    const ContentArea a = ContentArea::fit(c.w, c.h);
    for (const Point p : {Point{0, 0}, Point{240, 160}, Point{-100, 400}, Point{479.5, 0.25}}) {
      const Point back = toContent(a, toPixels(a, p));
      EXPECT_NEAR(back.x, p.x, 1e-9);
      EXPECT_NEAR(back.y, p.y, 1e-9);
    }
    // The window's corner is the content's screen origin.
    const Point corner = toContent(a, {0, 0});
    EXPECT_NEAR(corner.x, a.screenOriginX(), 1e-9);
    EXPECT_NEAR(corner.y, a.screenOriginY(), 1e-9);
  }
}

TEST(Letterbox, ShotAreaIsTheContentAlone) {
  for (double s : {1.0, 1.5, 2.0, 3.0}) {
    const ContentArea a = shotArea(s);
    EXPECT_EQ(a.offsetX, 0);
    EXPECT_EQ(a.offsetY, 0);
    EXPECT_EQ(a.screenWidth, 480 * s);
    EXPECT_EQ(a.screenHeight, 320 * s);
    EXPECT_STREQ(a.imageSuffix(), imageSuffixForScale(s));
  }
}

}  // namespace
}  // namespace wl
