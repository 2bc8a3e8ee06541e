// What the benchmarks lean on: a draw list held still and drawn on its own lets go of pictures
// it no longer shows, counts decoding time only for pictures it really loads, and the desktop
// loop's command-line option that ends the game after its first frame.
#include <gtest/gtest.h>

#include "engine/draw_list.h"
#include "engine/sdl/content_mapping.h"
#include "engine/sdl/frame_renderer.h"
#include "engine/sdl/loop_options.h"
#include "sdl_test_support.h"

namespace wl {
namespace {

// A draw list is collected once from a small tree and then drawn directly, without reading the
// tree again, so a test can edit the list and see how the renderer's textures follow it. Loading
// time and texture bytes are read from the same renderer between draws. The loop option tests need
// none of this: they hand one argument at a time to the parser and check both its answer and the
// options it filled in.
class HeldFrameTest : public ::testing::Test {
 protected:
  HeldFrameTest() : canvas_(480, 320), engine_(assets_.path()), frame_(canvas_.renderer(), assets_.path()) {
    for (const char* name : {"a.png", "b.png"}) testing::writeSolidPng(assets_.file(name), 4, 4, {200, 100, 50, 255});
    engine_->newImage(nullptr, "a.png", 10, 10);
    engine_->newImage(nullptr, "b.png", 10, 10);
    // No such file is written, so this item stays in the list as a picture that cannot be loaded.
    engine_->newImage(nullptr, "missing.png", 10, 10);
    held_ = collectDrawList(engine_->stage());
  }
  void drawHeld(int times) {
    for (int i = 0; i < times; ++i) {
      canvas_.clear();
      frame_.drawList(held_, shotArea(1), "en");
    }
  }

  testing::ScratchDir assets_;
  testing::SoftwareCanvas canvas_;
  testing::TestEngine engine_;
  FrameRenderer frame_;
  std::vector<DrawItem> held_;
};

TEST_F(HeldFrameTest, PicturesLeftOutOfTheListAreReleased) {
  drawHeld(1);
  EXPECT_TRUE(frame_.textures().isLoaded("a.png"));
  EXPECT_TRUE(frame_.textures().isLoaded("b.png"));
  // The missing picture is remembered as missing and holds no texture.
  EXPECT_EQ(frame_.textures().textureBytes(), 2u * 4 * 4 * 4);
  // Only the list loses b.png; its object is still in the engine's tree. The release therefore has
  // to follow from what is drawn, not from what the tree holds.
  held_.erase(held_.begin() + 1);
  drawHeld(5);
  EXPECT_TRUE(frame_.textures().isLoaded("a.png"));
  EXPECT_FALSE(frame_.textures().isLoaded("b.png"));
  EXPECT_EQ(frame_.textures().textureBytes(), 4u * 4 * 4);
}

TEST_F(HeldFrameTest, OnlyRealLoadsCountAsDecodingTime) {
  EXPECT_EQ(frame_.textures().loadMs(), 0);
  drawHeld(1);
  const double first = frame_.textures().loadMs();
  EXPECT_GT(first, 0);
  // These draws meet the two loaded pictures and the missing one again, and the total must stay
  // exactly the same, so a repeated failure adds no time either.
  drawHeld(3);
  EXPECT_EQ(frame_.textures().loadMs(), first);
}

TEST(LoopOptions, OnlyTheExactFlagIsTaken) {
  struct Case {
    const char* arg;
    bool taken;
  };
  for (const Case& c : {Case{"--exit-after-first-frame", true}, Case{"--exit-after-first-frame=1", false},
                        Case{"--exit-after-first", false}, Case{"--fullscreen", false}, Case{"", false}}) {
    // Fresh options for each case, so that a flag set by an accepted argument cannot show up in
    // the next one.
    LoopOptions o;
    EXPECT_EQ(takeLoopOption(c.arg, o), c.taken) << c.arg;
    EXPECT_EQ(o.exitAfterFirstFrame, c.taken) << c.arg;
  }
}

TEST(LoopOptions, AWindowSizeIsTakenOnlyWhenItIsAPlainUsableSize) {
  struct Case {
    const char* arg;
    bool taken;
    int width, height;
  };
  // The accepted 240x160 sits right on the lower limits, with 239 and 159 just below them. The
  // eleven-digit width does not fit a 32-bit int and must be refused, not wrapped, and a leading
  // plus is refused though common number parsers take it.
  for (const Case& c : {Case{"--window-size=960x640", true, 960, 640}, Case{"--window-size=240x160", true, 240, 160},
                        Case{"--window-size=239x160", false, 0, 0}, Case{"--window-size=960x159", false, 0, 0},
                        Case{"--window-size=16385x640", false, 0, 0}, Case{"--window-size=960", false, 0, 0},
                        Case{"--window-size=x640", false, 0, 0}, Case{"--window-size=+960x640", false, 0, 0},
                        Case{"--window-size=960x640x2", false, 0, 0}, Case{"--window-size=99999999999x640", false, 0, 0},
                        Case{"--window-size=", false, 0, 0}, Case{"--window-size", false, 0, 0}}) {
    LoopOptions o;
    EXPECT_EQ(takeLoopOption(c.arg, o), c.taken) << c.arg;
    // A refused argument must leave both sizes at 0, even when one half, as in 960x159, was
    // usable.
    EXPECT_EQ(o.windowWidth, c.width) << c.arg;
    EXPECT_EQ(o.windowHeight, c.height) << c.arg;
    EXPECT_FALSE(o.exitAfterFirstFrame) << c.arg;
  }
}

}  // namespace
}  // namespace wl
