// The frame renderer on a software canvas: batching by texture, pictures kept while their objects
// are in the tree and freed after, and the dialog's selected button.
#include "engine/sdl/frame_renderer.h"

#include <gtest/gtest.h>

#include "engine/sdl/content_mapping.h"
#include "sdl_test_support.h"

namespace wl {
namespace {

class FrameRendererTest : public ::testing::Test {
 protected:
  FrameRendererTest() : canvas_(480, 320), engine_(assets_.path()), frame_(canvas_.renderer(), assets_.path()) {
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
      testing::writeSolidPng(assets_.file(name), 4, 4, {200, 100, 50, 255});
  }
  void draw(const DialogState& dialog = {}) {
    canvas_.clear();
    frame_.draw(*engine_, shotArea(1), dialog);
  }
  int callsFor(const std::function<void()>& build) {
    build();
    const int before = frame_.geometryCalls();
    draw();
    return frame_.geometryCalls() - before;
  }

  testing::ScratchDir assets_;
  testing::SoftwareCanvas canvas_;
  testing::TestEngine engine_;
  FrameRenderer frame_;
};

TEST_F(FrameRendererTest, ConsecutivePicturesOfOneTextureAreOneCall) {
  struct Case {
    const char* name;
    std::vector<const char*> files;
    BlendMode second;
    int calls;
  } cases[] = {
      {"forty of one picture", std::vector<const char*>(40, "a.png"), BlendMode::Normal, 1},
      {"alternating pictures", {"a.png", "b.png", "a.png", "b.png", "a.png", "b.png"}, BlendMode::Normal, 6},
      {"runs of pictures", {"a.png", "a.png", "b.png", "b.png", "b.png", "a.png"}, BlendMode::Normal, 3},
      {"one picture, blend changing", {"a.png", "a.png", "a.png", "a.png"}, BlendMode::Additive, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Group* g = engine_->newGroup(nullptr);
    const int calls = callsFor([&] {
      for (std::size_t i = 0; i < c.files.size(); ++i) {
        Image* img = engine_->newImage(g, c.files[i], 10, 10);
        img->x = 10 + 10.0 * static_cast<double>(i);
        img->y = 100;
        if (i % 2) img->blend = c.second;
      }
    });
    EXPECT_EQ(calls, c.calls);
    g->removeSelf();
    engine_->collectGarbage();
  }
}

TEST_F(FrameRendererTest, HiddenObjectsAreNotDrawn) {
  Image* hidden = engine_->newImage(nullptr, "a.png", 10, 10);
  hidden->visible = false;
  Image* clear = engine_->newImage(nullptr, "b.png", 10, 10);
  clear->alpha = 0;
  Group* g = engine_->newGroup(nullptr);
  g->alpha = 0;
  engine_->newImage(g, "c.png", 10, 10);
  EXPECT_EQ(callsFor([] {}), 0);
}

TEST_F(FrameRendererTest, PicturesLiveAsLongAsTheirObjects) {
  Image* a = engine_->newImage(nullptr, "a.png", 10, 10);
  Image* b = engine_->newImage(nullptr, "b.png", 10, 10);
  Image* hidden = engine_->newImage(nullptr, "c.png", 10, 10);
  hidden->visible = false;
  (void)a;
  draw();
  EXPECT_TRUE(frame_.textures().isLoaded("a.png"));
  EXPECT_TRUE(frame_.textures().isLoaded("b.png"));
  // A picture placed but not shown yet is decoded in spare time, before it is needed.
  EXPECT_FALSE(frame_.textures().isLoaded("c.png"));
  frame_.prefetch(1000);
  EXPECT_TRUE(frame_.textures().isLoaded("c.png"));

  b->removeSelf();
  engine_->collectGarbage();
  for (int i = 0; i < 5; ++i) draw();
  EXPECT_FALSE(frame_.textures().isLoaded("b.png"));
  EXPECT_TRUE(frame_.textures().isLoaded("a.png"));
  EXPECT_TRUE(frame_.textures().isLoaded("c.png"));
  EXPECT_EQ(frame_.textures().textureBytes(), 2u * 4 * 4 * 4);
}

TEST_F(FrameRendererTest, TheSelectedButtonIsHighlighted) {
  engine_->newRect(nullptr, 0, 0, 480, 320, {1, 1, 1, 1});
  engine_->showAlert("Exit App", "Would you like to leave the app?", {"NO", "YES"});
  const DialogLayout* L = frame_.topDialogLayout(*engine_, shotArea(1));
  ASSERT_NE(L, nullptr);
  ASSERT_EQ(L->buttons.size(), 2u);
  auto colourAt = [](const testing::Pixels& p, const PixelRect& r) {
    // Near the left end of the button, clear of its label.
    return p.at(static_cast<int>(r.x + 4), static_cast<int>(r.y + r.h / 2));
  };
  for (int selected : {1, 2}) {
    draw(DialogState{engine_->alerts().back().id, selected, 0});
    const auto p = canvas_.pixels();
    const testing::Rgba on = colourAt(*p, L->buttons[static_cast<std::size_t>(selected - 1)]);
    const testing::Rgba off = colourAt(*p, L->buttons[static_cast<std::size_t>(2 - selected)]);
    EXPECT_GT(on.b, on.r + 80) << selected;
    EXPECT_LT(std::abs(off.b - off.r), 30) << selected;
    EXPECT_GT(testing::luminance(off), 180) << selected;
  }
  engine_->answerTopAlert(0);
  EXPECT_EQ(frame_.topDialogLayout(*engine_, shotArea(1)), nullptr);
}

}  // namespace
}  // namespace wl
