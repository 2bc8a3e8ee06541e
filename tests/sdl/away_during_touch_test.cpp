// The window minimised, or its focus lost, while the mouse is held down: the windowed game goes
// away through the engine's one suspend, which cancels the touch first, exactly as the replay's
// `background` does. The game hears a single Cancelled, the button coming up after the return
// reaches nobody, and the next click is a touch as before.
#include <gtest/gtest.h>

#include <vector>

#include "engine/sdl/game_window.h"
#include "engine/sdl/main_loop.h"
#include "sdl_test_support.h"

namespace wl {
namespace {

SDL_Event mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event windowEvent(const GameWindow& w, Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(w.window());
  e.window.event = what;
  return e;
}

TEST(AwayDuringTouch, TheHeldTouchIsCancelledAndItsReleaseReachesNobody) {
  std::string oldDriver;
  if (const char* old = std::getenv("SDL_VIDEODRIVER")) oldDriver = old;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) GTEST_SKIP() << SDL_GetError();
  struct Case {
    const char* name;
    Uint8 away, back;
  };
  const Case cases[] = {{"minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                        {"focus lost", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ScratchDir assets;
    GameWindow window(WindowOptions{false, 480, 320, ""});
    testing::TestEngine engine(assets.path());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Image* pad = engine->newImage(nullptr, "pad.png", 480, 320);
    pad->x = 240;
    pad->y = 160;
    std::vector<TouchEvent> seen;
    const TouchListenerHandle padTouch = pad->setTouchListener([&](DisplayObject& self, const TouchEvent& t) {
      seen.push_back(t);
      if (t.phase == TouchPhase::Began) engine->setFocus(&self);
      return true;
    });
    SdlLoop loop(*engine, window, assets.path());
    loop.start(0);
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    push(mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    push(mouse(SDL_MOUSEMOTION, 120, 90));
    loop.pass(10);
    push(windowEvent(window, c.away));
    loop.pass(20);
    EXPECT_TRUE(engine->suspended());
    EXPECT_EQ(engine->focus(), nullptr);
    ASSERT_EQ(seen.size(), 3u);  // told at once, where the finger was last seen
    EXPECT_EQ(seen[2].phase, TouchPhase::Cancelled);
    EXPECT_EQ(seen[2].x, 120);
    EXPECT_EQ(seen[2].y, 90);
    push(windowEvent(window, c.back));
    loop.pass(30);
    EXPECT_FALSE(engine->suspended());
    push(mouse(SDL_MOUSEBUTTONUP, 130, 90));
    loop.pass(40);
    push(mouse(SDL_MOUSEBUTTONDOWN, 200, 150));
    push(mouse(SDL_MOUSEBUTTONUP, 200, 150));
    loop.pass(50);
    std::vector<TouchPhase> phases;
    phases.reserve(seen.size());
    for (const TouchEvent& t : seen) phases.push_back(t.phase);
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Cancelled,
                                               TouchPhase::Began, TouchPhase::Ended}));
  }
  SDL_Quit();
  if (oldDriver.empty())
    unsetenv("SDL_VIDEODRIVER");
  else
    setenv("SDL_VIDEODRIVER", oldDriver.c_str(), 1);
}

}  // namespace
}  // namespace wl
