// The window never grows past what its renderer can draw: a window made 32767 x 32767 points
// large once crashed the GL driver on its first drawing. The cap is the renderer's largest
// texture; a window resized beyond it is held at it, and one that a window manager let grow past
// it all the same is brought back, with the content fitted to the drawable it can really have.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/sdl/game_window.h"
#include "tests/desktop/dummy_video.h"
#include "tests/sdl/sdl_test_support.h"

namespace wl::testing {
namespace {

struct Resize {
  const char* name;
  int width, height;  // asked for, in points; 0 = the cap itself, -1 = one beyond it
};

const Resize kResizes[] = {
    {"the size that crashed a GL driver", 32767, 32767},
    {"wide beyond the cap", 32767, 400},
    {"tall beyond the cap", 600, 20000},
    {"one beyond the cap", -1, -1},
    {"the cap itself", 0, 0},
    {"an ordinary window", 1280, 800},
};

int asked(int v, int cap) { return v == 0 ? cap : v == -1 ? cap + 1 : v; }

TEST(WindowCap, TheWindowIsHeldAtWhatTheRendererDraws) {
  DummyVideo video;
  if (!video.ok()) GTEST_SKIP() << SDL_GetError();
  ScratchDir assets;
  TestEngine engine(assets.path());
  GameWindow window(WindowOptions{false, 480, 320, ""});
  const WindowSize cap = window.largestDrawable();
  const WindowSize driver = largestDrawableOf(window.renderer());
  EXPECT_EQ(cap.width, driver.width);
  EXPECT_EQ(cap.height, driver.height);
  ASSERT_GT(cap.width, 480);
  ASSERT_GT(cap.height, 320);
  int maxW = 0, maxH = 0;
  SDL_GetWindowMaximumSize(window.window(), &maxW, &maxH);
  EXPECT_EQ(maxW, cap.width) << "one pixel per point on the dummy display";
  EXPECT_EQ(maxH, cap.height);

  for (const Resize& r : kResizes) {
    SCOPED_TRACE(r.name);
    const int w = asked(r.width, cap.width), h = asked(r.height, cap.height);
    SDL_SetWindowSize(window.window(), w, h);
    const GameWindow::Geometry g = window.fitContent(*engine);
    EXPECT_EQ(g.pointWidth, std::min(w, cap.width));
    EXPECT_EQ(g.pointHeight, std::min(h, cap.height));
    EXPECT_LE(g.pixelWidth, cap.width);
    EXPECT_LE(g.pixelHeight, cap.height);
    EXPECT_EQ(engine->contentArea().screenWidth, g.pixelWidth);
    EXPECT_EQ(engine->contentArea().screenHeight, g.pixelHeight);
  }
}

// A window manager that ignores the cap (here: the cap lifted behind the window's back) lets the
// window grow; fitting the content brings it back, and the drawable never counts beyond the cap.
TEST(WindowCap, AWindowGrownPastTheCapAllTheSameIsBroughtBack) {
  DummyVideo video;
  if (!video.ok()) GTEST_SKIP() << SDL_GetError();
  ScratchDir assets;
  TestEngine engine(assets.path());
  GameWindow window(WindowOptions{false, 480, 320, ""});
  const WindowSize cap = window.largestDrawable();
  SDL_SetWindowMaximumSize(window.window(), 32767, 32767);
  SDL_SetWindowSize(window.window(), 32767, 32767);
  const GameWindow::Geometry before = window.geometry();
  EXPECT_LE(before.pixelWidth, cap.width) << "counted within the cap even before the window is brought back";
  EXPECT_LE(before.pixelHeight, cap.height);
  const GameWindow::Geometry g = window.fitContent(*engine);
  int w = 0, h = 0;
  SDL_GetWindowSize(window.window(), &w, &h);
  EXPECT_EQ(w, cap.width);
  EXPECT_EQ(h, cap.height);
  EXPECT_EQ(g.pixelWidth, cap.width);
  EXPECT_EQ(g.pixelHeight, cap.height);
  int maxW = 0, maxH = 0;
  SDL_GetWindowMaximumSize(window.window(), &maxW, &maxH);
  EXPECT_EQ(maxW, cap.width) << "the cap is set again";
}

}  // namespace
}  // namespace wl::testing
