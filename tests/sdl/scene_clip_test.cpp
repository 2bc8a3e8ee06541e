// Nothing of a scene shows outside what its 693 x 360 backgrounds cover: in a window wider or
// taller than that the bands stay black, while the dialogs still use the whole window.
#include <gtest/gtest.h>

#include "engine/sdl/content_mapping.h"
#include "engine/sdl/frame_renderer.h"
#include "sdl_test_support.h"

namespace wl {
namespace {

TEST(SceneClip, TheBackgroundsAreaInWindowPixels) {
  struct Case {
    double w, h;
    PixelBox clip;
  } cases[] = {
      // 1.5625 pixels a unit, content from x 225: the backgrounds span x 58.59 to 1141.41.
      {1200, 500, {58, 0, 1084, 500}},
      {960, 640, {0, 0, 960, 640}},     // the backgrounds overhang a 3:2 window on every side
      {1920, 1080, {0, 0, 1920, 1080}},  // and a 16:9 one
      {1000, 320, {153, 0, 694, 320}},   // very wide: from 260 - 106.5 to 260 + 586.5
      {480, 1000, {0, 320, 480, 360}},   // portrait: from 340 - 20 to 340 + 340
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    const PixelBox b = sceneClip(ContentArea::fit(c.w, c.h));
    EXPECT_EQ(b.x, c.clip.x);
    EXPECT_EQ(b.y, c.clip.y);
    EXPECT_EQ(b.w, c.clip.w);
    EXPECT_EQ(b.h, c.clip.h);
  }
  // A shot is the content area alone, wholly inside.
  const PixelBox shot = sceneClip(shotArea(2));
  EXPECT_EQ(shot.x, 0);
  EXPECT_EQ(shot.y, 0);
  EXPECT_EQ(shot.w, 960);
  EXPECT_EQ(shot.h, 640);
}

TEST(SceneClip, AWideWindowKeepsItsBandsBlackAndDialogsWhole) {
  testing::ScratchDir assets;
  testing::writeSolidPng(assets.file("strip.png"), 4, 4, {250, 250, 250, 255});
  testing::SoftwareCanvas canvas(1200, 500);
  testing::TestEngine engine(assets.path());
  FrameRenderer frame(canvas.renderer(), assets.path());
  const ContentArea area = ContentArea::fit(1200, 500);
  // A strip of thumbnails from far left to far right, as the title's strip can lie.
  Image* strip = engine->newImage(nullptr, "strip.png", 1200, 100);
  strip->x = 240;
  strip->y = 143;
  canvas.clear();
  frame.draw(*engine, area, DialogState{});
  {
    const auto px = canvas.pixels();
    const int y = static_cast<int>(toPixels(area, {0, 143}).y);
    for (int x : {0, 30, 57, 1142, 1170, 1199}) EXPECT_EQ(testing::luminance(px->at(x, y)), 0) << "band at x " << x;
    for (int x : {59, 225, 600, 975, 1140}) EXPECT_GT(testing::luminance(px->at(x, y)), 200) << "scene at x " << x;
  }
}

TEST(SceneClip, DialogsUseTheWholeWindow) {
  testing::ScratchDir assets;
  testing::SoftwareCanvas canvas(480, 1000);
  testing::TestEngine engine(assets.path());
  FrameRenderer frame(canvas.renderer(), assets.path());
  const ContentArea area = ContentArea::fit(480, 1000);
  std::string message;
  for (int i = 0; i < 40; ++i) message += "A message long enough to make the panel taller than the scene. ";
  engine->showAlert("Title", message, {"One", "Two"});
  canvas.clear();
  frame.draw(*engine, area, DialogState{});
  const DialogLayout* layout = frame.topDialogLayout(*engine, area);
  ASSERT_NE(layout, nullptr);
  const PixelBox scene = sceneClip(area);
  ASSERT_LT(layout->panel.y + 10, scene.y) << "the panel reaches into the band above the scene";
  const auto px = canvas.pixels();
  EXPECT_GT(testing::luminance(px->at(static_cast<int>(layout->panel.x + layout->panel.w / 2),
                                      static_cast<int>(layout->panel.y + 5))),
            0);
}

}  // namespace
}  // namespace wl
