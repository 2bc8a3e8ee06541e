// The main loop on SDL's dummy video driver (a window without a screen): it steps frames until the
// game asks to end, ends at once when the window is closed, turns queued mouse events into touches
// and suspends the game when the window loses focus.
#include "engine/sdl/main_loop.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/sdl/game_window.h"
#include "sdl_test_support.h"

namespace wl {
namespace {

class MainLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("SDL_VIDEODRIVER")) oldDriver_ = old;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) GTEST_SKIP() << SDL_GetError();
    window_ = std::make_unique<GameWindow>(WindowOptions{false, 480, 320, ""});
    engine_ = std::make_unique<testing::TestEngine>(assets_.path());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    engine_.reset();
    window_.reset();
    SDL_Quit();
    if (oldDriver_.empty())
      unsetenv("SDL_VIDEODRIVER");
    else
      setenv("SDL_VIDEODRIVER", oldDriver_.c_str(), 1);
  }
  Engine& engine() { return **engine_; }
  void run() { runSdlLoop(engine(), *window_, assets_.path()); }
  static void push(SDL_Event e) { SDL_PushEvent(&e); }
  // Closes the window from SDL's timer thread after a while (the loop runs on this one).
  static void quitLater(Uint32 ms) {
    SDL_AddTimer(
        ms,
        [](Uint32, void*) -> Uint32 {
          SDL_Event e{};
          e.type = SDL_QUIT;
          SDL_PushEvent(&e);
          return 0;
        },
        nullptr);
  }

  testing::ScratchDir assets_;
  std::unique_ptr<GameWindow> window_;
  std::unique_ptr<testing::TestEngine> engine_;
  std::string oldDriver_;
};

TEST_F(MainLoopTest, StepsFramesUntilTheGameAsksToEnd) {
  int frames = 0;
  const FrameListenerHandle counter = engine().addFrameListener([&] {
    if (++frames == 4) engine().exitApp();
  });
  run();
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(engine().frameCount(), 4);
  EXPECT_EQ(engine().contentArea().scale, 1);
}

TEST_F(MainLoopTest, ClosingTheWindowEndsAtOnce) {
  int frames = 0;
  const FrameListenerHandle counter = engine().addFrameListener([&] { ++frames; });
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  run();
  EXPECT_EQ(frames, 0);
  EXPECT_FALSE(engine().exitRequested());
}

TEST_F(MainLoopTest, MouseEventsBecomeTouches) {
  std::vector<TouchPhase> phases;
  Image* pad = engine().newImage(nullptr, "pad.png", 480, 320);
  pad->x = 240;
  pad->y = 160;
  const TouchListenerHandle padTouch = pad->setTouchListener([&](DisplayObject&, const TouchEvent& t) {
    phases.push_back(t.phase);
    if (t.phase == TouchPhase::Ended) engine().exitApp();
    return true;
  });
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 100;
  push(e);
  e.type = SDL_MOUSEBUTTONUP;
  push(e);
  quitLater(5000);  // should the touches never arrive
  run();
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
}

TEST_F(MainLoopTest, LosingFocusSuspendsTheGame) {
  int frames = 0;
  const FrameListenerHandle counter = engine().addFrameListener([&] { ++frames; });
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(window_->window());
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(e);
  quitLater(300);
  run();
  EXPECT_TRUE(engine().suspended());
  EXPECT_EQ(frames, 0);
}

TEST_F(MainLoopTest, OnePassRunsTheFramesThatFellDue) {
  SdlLoop loop(engine(), *window_, assets_.path());
  loop.start(1000);
  struct Step {
    double now;
    int frames;
    bool drew;
  } steps[] = {{1010, 0, false}, {1034, 1, true}, {1034, 0, false}, {1101, 2, true}, {5000, 3, true}};
  for (const Step& s : steps) {
    const SdlLoop::Pass p = loop.pass(s.now);
    EXPECT_EQ(p.frames, s.frames) << s.now;
    EXPECT_EQ(p.drew, s.drew) << s.now;
  }
  EXPECT_EQ(engine().frameCount(), 6);
  EXPECT_NEAR(loop.msUntilNext(5000), kFrameMs, 1e-6);
  // An event that changes what a dialog shows is drawn without waiting for a frame.
  engine().showAlert("t", "m", {"A", "B"});
  SDL_Event right{};
  right.type = SDL_KEYDOWN;
  right.key.keysym.sym = SDLK_RIGHT;
  right.key.keysym.scancode = SDL_SCANCODE_RIGHT;
  push(right);
  const SdlLoop::Pass p = loop.pass(5001);
  EXPECT_EQ(p.frames, 0);
  EXPECT_TRUE(p.drew);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_TRUE(loop.running());
  loop.pass(5002);
  EXPECT_FALSE(loop.running());
}

TEST_F(MainLoopTest, AnErrorRaisedByTheGameReachesTheCaller) {
  // As the scene manager does: its error dialog raises once it is answered.
  engine().showAlert("Stagewright Class - ERROR", "Stagewright ERROR: broken", {"OK"},
                     [](AlertAnswer) { throw std::runtime_error("Stagewright ERROR: broken"); });
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_RETURN;
  e.key.keysym.scancode = SDL_SCANCODE_RETURN;
  push(e);
  quitLater(5000);  // should the key never arrive
  EXPECT_THROW(run(), std::runtime_error);
}

}  // namespace
}  // namespace wl
