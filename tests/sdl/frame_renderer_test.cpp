// The frame renderer on a software canvas: batching by texture, pictures kept while their objects
// are in the tree and freed after, and the dialog's selected button.
#include "engine/sdl/frame_renderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/sdl/content_mapping.h"
#include "sdl_test_support.h"

namespace wl {
namespace {

// Pictures are written into a scratch directory, placed in the engine's tree and drawn by the
// renderer onto a software canvas. The tests then look at one of three things: how far the
// geometry call counter moved, which textures are loaded, or the colours of the pixels. Objects go
// only when they are removed and garbage is collected, so tests that reuse an engine do both
// between cases. The last test builds its own larger canvas, since it needs a picture of over a
// thousand pixels.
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
  // The counter runs on over the renderer's life, so the result is the difference across a single
  // draw. That draw covers the whole tree, including whatever stood in it before build ran.
  int callsFor(const std::function<void()>& build) {
    build();
    const int before = frame_.geometryCalls();
    draw();
    return frame_.geometryCalls() - before;
  }

  // Order matters here: the engine and the renderer are constructed from the directory's path and
  // the canvas's renderer, and members are destroyed in reverse, so the canvas outlives the
  // renderer drawing on it.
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
        // Only odd pictures take the second blend mode, so four of a.png go normal, additive,
        // normal, additive: one texture, yet four calls.
        if (i % 2) img->blend = c.second;
      }
    });
    EXPECT_EQ(calls, c.calls);
    // Without this the next case would draw these pictures too and count their calls as its own.
    g->removeSelf();
    engine_->collectGarbage();
  }
}

// Three ways to be unseen: not visible, an alpha of zero, and a parent group whose alpha is zero
// while the picture in it keeps its own.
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
  // Release may lag behind the removal, so several frames are drawn before looking.
  for (int i = 0; i < 5; ++i) draw();
  EXPECT_FALSE(frame_.textures().isLoaded("b.png"));
  EXPECT_TRUE(frame_.textures().isLoaded("a.png"));
  EXPECT_TRUE(frame_.textures().isLoaded("c.png"));
  // Two pictures of 4 by 4 pixels at 4 bytes each, 128 bytes: a.png and the hidden c.png, which
  // stays because its object is still in the tree.
  EXPECT_EQ(frame_.textures().textureBytes(), 2u * 4 * 4 * 4);
}

TEST_F(FrameRendererTest, TheSelectedButtonIsHighlighted) {
  engine_->newRect(nullptr, 0, 0, 480, 320, {1, 1, 1, 1});
  engine_->showAlert("Exit App", "Would you like to leave the app?", {"NO", "YES"});
  // The layout is asked for the same area that draw uses, so its button rectangles can be read
  // directly as canvas pixels.
  const DialogLayout* L = frame_.topDialogLayout(*engine_, shotArea(1));
  ASSERT_NE(L, nullptr);
  ASSERT_EQ(L->buttons.size(), 2u);
  auto colourAt = [](const testing::Pixels& p, const PixelRect& r) {
    // Near the left end of the button, clear of its label.
    return p.at(static_cast<int>(r.x + 4), static_cast<int>(r.y + r.h / 2));
  };
  for (int selected : {1, 2}) {
    // The selection counts from 1 and the buttons from 0: with 1 selected, index 0 is lit and 2 -
    // 1 = 1 is the other; with 2 selected, they swap.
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

// SDL's software renderer, which draws the shots and stands in where no GPU is, garbles a turned
// picture that is large on the screen; every pixel of one must still come from where it belongs.
TEST(TurnedPictureTest, ALargeTurnedPictureKeepsItsPixelsOnASoftwareCanvas) {
  testing::ScratchDir assets;
  constexpr int kW = 1212, kH = 864;  // a finale figure at four pixels to the unit
  // Red grows with the column and green with the row, so a pixel's colour tells where in the
  // picture it came from.
  auto paint = [](int x, int y) {
    return testing::Rgba{static_cast<Uint8>(x * 255 / (kW - 1)), static_cast<Uint8>(y * 255 / (kH - 1)), 90, 255};
  };
  ASSERT_TRUE(testing::writePng(assets.file("figure@4x.png"), kW, kH, paint));
  testing::SoftwareCanvas canvas(1920, 1280);
  testing::TestEngine engine(assets.path());
  FrameRenderer frame(canvas.renderer(), assets.path());
  for (const double degrees : {0.0, 7.0, -20.0, 90.0}) {
    SCOPED_TRACE(degrees);
    Image* img = (*engine).newImage(nullptr, "figure.png", kW / 4.0, kH / 4.0);
    img->x = 240;
    img->y = 160;
    img->rotation = degrees;
    canvas.clear();
    frame.draw(*engine, shotArea(4), {});
    const auto px = canvas.pixels();
    ASSERT_TRUE(px->ok());
    // Sample a grid over the inner part of the picture, mapped back from the screen.
    const double c = std::cos(degrees * M_PI / 180), s = std::sin(degrees * M_PI / 180);
    int wrong = 0, seen = 0;
    // Seventeen steps each way, 0.1 to 0.9, give 289 samples clear of the picture's edges; the
    // limit of 0.91 keeps rounding from dropping the last step.
    for (double u = 0.1; u < 0.91; u += 0.05) {
      for (double v = 0.1; v < 0.91; v += 0.05) {
        // The offset from the picture's centre is turned and added to the screen centre, 240 * 4 =
        // 960 and 160 * 4 = 640. With y pointing down, 90 degrees takes a point right of the
        // centre to below it.
        const double lx = (u - 0.5) * kW, ly = (v - 0.5) * kH;
        const int sx = static_cast<int>(std::lround(960 + lx * c - ly * s));
        const int sy = static_cast<int>(std::lround(640 + lx * s + ly * c));
        if (sx < 0 || sy < 0 || sx >= 1920 || sy >= 1280) continue;
        const testing::Rgba want = paint(static_cast<int>(u * (kW - 1)), static_cast<int>(v * (kH - 1)));
        const testing::Rgba got = px->at(sx, sy);
        ++seen;
        // A difference of 6 in red is about 28 columns and in green about 20 rows, which allows
        // for filtering but not for misplaced parts.
        if (std::abs(got.r - want.r) > 6 || std::abs(got.g - want.g) > 6 || std::abs(got.b - want.b) > 6) ++wrong;
      }
    }
    EXPECT_GT(seen, 100);
    EXPECT_EQ(wrong, 0);
    img->removeSelf();
    (*engine).collectGarbage();
  }
}

}  // namespace
}  // namespace wl
