// What the frame renderer makes ahead of time for a tree it does not draw yet (a scene built
// off-screen and hidden): its texts rendered, at the size they will be drawn at, in the time
// after a frame, and kept while their objects are in the tree; and whether the tree can be drawn
// now without decoding, uploading or rendering anything.
#include <gtest/gtest.h>

#include <functional>

#include "engine/sdl/content_mapping.h"
#include "engine/sdl/frame_renderer.h"
#include "sdl_test_support.h"

namespace wl {
namespace {

class TextsAhead : public ::testing::Test {
 protected:
  TextsAhead() : canvas_(480, 320), engine_(assets_.path()), frame_(canvas_.renderer(), assets_.path()) {
    testing::writeSolidPng(assets_.file("a.png"), 4, 4, {200, 100, 50, 255});
    // A scene built off-screen, hidden, as the scene manager holds one back.
    layer_ = engine_->newGroup(nullptr);
    layer_->x = 480;
    layer_->alpha = 0;
  }
  void draw() {
    canvas_.clear();
    frame_.draw(*engine_, shotArea(1), {});
  }
  [[nodiscard]] bool drawable() const { return frame_.drawable(*layer_, shotArea(1), "en"); }
  [[nodiscard]] std::size_t renders() const { return frame_.texts().renders(); }
  void show() {
    layer_->x = 0;
    layer_->alpha = 1;
  }

  testing::ScratchDir assets_;
  testing::SoftwareCanvas canvas_;
  testing::TestEngine engine_;
  FrameRenderer frame_;
  Group* layer_ = nullptr;
};

TEST_F(TextsAhead, AHiddenSceneTextsAreRenderedAfterTheFrameAndDrawnWithoutRenderingAgain) {
  engine_->newText(nullptr, "Shown", 20, {1, 1, 1, 1});
  engine_->newText(layer_, "Hello", 20, {1, 1, 1, 1});
  engine_->newText(layer_, "World", 30, {1, 1, 1, 1})->visible = false;
  draw();
  EXPECT_EQ(renders(), 1U) << "the frame draws the text it shows, and only that";
  EXPECT_FALSE(drawable());
  frame_.prefetch(1000);
  EXPECT_EQ(renders(), 3U) << "the hidden texts, after the frame";
  EXPECT_TRUE(drawable());
  show();
  draw();
  frame_.prefetch(1000);
  EXPECT_EQ(renders(), 3U) << "shown, they are drawn as they were rendered";
  EXPECT_TRUE(drawable());
}

TEST_F(TextsAhead, ATextIsReadyAtTheSizeItWillBeDrawnAt) {
  struct Case {
    const char* name;
    std::function<void(Text&)> change;
    bool stillDrawable;
  } cases[] = {
      {"moved on the screen", [this](Text&) { layer_->x = 0; }, true},
      {"turned", [](Text& t) { t.rotation = 90; }, true},
      {"its layer scaled", [this](Text&) { layer_->setScale(2); }, false},
      {"stretched taller", [](Text& t) { t.yScale = 2; }, false},
      {"other words", [](Text& t) { t.setText("other words, changed"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Group* scene = engine_->newGroup(layer_);
    // Words of its own: what an earlier case rendered is still kept.
    Text* t = engine_->newText(scene, c.name, 20, {1, 1, 1, 1});
    draw();
    frame_.prefetch(1000);
    ASSERT_TRUE(drawable());
    c.change(*t);
    EXPECT_EQ(drawable(), c.stillDrawable);
    // Whatever it needs now is made in the next frame's spare time, and then nothing more.
    draw();
    frame_.prefetch(1000);
    EXPECT_TRUE(drawable());
    const std::size_t before = renders();
    show();
    draw();
    EXPECT_EQ(renders(), before);
    scene->removeSelf();
    engine_->collectGarbage();
    layer_->x = 480;
    layer_->alpha = 0;
    layer_->setScale(1);
  }
}

TEST_F(TextsAhead, RenderedTextsStayWhileTheirObjectsAreInTheTree) {
  engine_->newText(layer_, "Kept", 20, {1, 1, 1, 1});
  Text* gone = engine_->newText(layer_, "Gone", 20, {1, 1, 1, 1});
  draw();
  frame_.prefetch(1000);
  ASSERT_EQ(frame_.texts().size(), 2U);
  gone->removeSelf();
  engine_->collectGarbage();
  // Far longer than an unused text is kept.
  for (int i = 0; i < 200; ++i) draw();
  EXPECT_EQ(frame_.texts().size(), 1U);
  EXPECT_TRUE(drawable());
  const std::size_t before = renders();
  show();
  draw();
  EXPECT_EQ(renders(), before);
}

TEST_F(TextsAhead, TextsAheadTakeOnlyTheTimeAFrameLeaves) {
  for (const char* words : {"one", "two", "three", "four"}) engine_->newText(layer_, words, 20, {1, 1, 1, 1});
  draw();
  // A frame that has used up its time renders nothing ahead (the desktop's, on no budget, one).
  frame_.prefetch(8, true, 0);
  EXPECT_EQ(renders(), 0U);
  frame_.prefetch(0);
  EXPECT_EQ(renders(), 1U);
  // With a little time left, one at least; with plenty, the rest.
  frame_.prefetch(8, true, 0.5);
  EXPECT_GE(renders(), 2U);
  frame_.prefetch(8, true, 1000);
  EXPECT_EQ(renders(), 4U);
  EXPECT_TRUE(drawable());
}

TEST_F(TextsAhead, AHiddenScenePicturesMakeItDrawableOnceUploaded) {
  engine_->newImage(layer_, "a.png", 10, 10);
  engine_->newImage(layer_, "missing.png", 10, 10);
  draw();
  EXPECT_FALSE(drawable());
  for (int i = 0; i < 100 && !drawable(); ++i) {
    draw();
    frame_.prefetch(50);
  }
  ASSERT_TRUE(drawable()) << "a missing picture too, once known missing";
  const std::size_t uploads = frame_.textures().uploads();
  show();
  draw();
  EXPECT_EQ(frame_.textures().uploads(), uploads);
}

}  // namespace
}  // namespace wl
