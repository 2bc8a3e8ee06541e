// The window's own ways of going to the background — another window taking the focus, minimising
// — suspend the game, and only coming back resumes it: driven through the desktop loop on a live
// title with the wall clock given by hand. The press held when the window goes is let go (no
// window events reach a finger that left), and the wall-clock time away never becomes frames: a
// timer set before leaving fires as many playing frames later as without the break. (What the
// game itself does across a suspension is tested headless in tests/reliability.)
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/sdl/game_window.h"
#include "engine/sdl/main_loop.h"
#include "tests/desktop/dummy_video.h"
#include "tests/sdl/sdl_test_support.h"
#include "tests/title/title_visit.h"

namespace wl::testing {
namespace {

SDL_Event windowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  return e;
}

SDL_Event mouseButton(bool down, Point at) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = static_cast<Sint32>(at.x);
  e.button.y = static_cast<Sint32>(at.y);
  return e;
}

// A title played in a 480 x 320 window (one point per content unit) by the desktop loop.
class DesktopTitle {
 public:
  DesktopTitle() : window_(WindowOptions{false, 480, 320, ""}), loop_(visit_.engine(), window_, assets_.path()) {
    counter_ = visit_.engine().addFrameListener([this] { ++frames_; });
    loop_.start(kStartMs);
  }

  // Passes as the wall clock moves on by n frames, one frame at a time.
  void wait(int n) {
    for (int k = 0; k < n; ++k) loop_.pass(kStartMs + ++slots_ * kFrameMs + 0.5);
  }
  void send(const SDL_Event& e) { loop_.handle(e); }

  TitleVisit& visit() { return visit_; }
  Engine& engine() { return visit_.engine(); }
  [[nodiscard]] int frames() const { return frames_; }

 private:
  TitleVisit visit_;
  ScratchDir assets_;  // pictures drawn as placeholders: this is about time, not pixels
  GameWindow window_;
  SdlLoop loop_;
  static constexpr double kStartMs = 1000;
  int slots_ = 0;  // frame slots of wall time passed
  int frames_ = 0;
  FrameListenerHandle counter_;
};

struct Away {
  const char* name;
  std::vector<SDL_WindowEventID> leave;
  std::vector<SDL_WindowEventID> stillAway;  // arrive while away and must not wake the game
  std::vector<SDL_WindowEventID> back;
};

const Away kAways[] = {
    {"another window takes the focus", {SDL_WINDOWEVENT_FOCUS_LOST}, {}, {SDL_WINDOWEVENT_FOCUS_GAINED}},
    {"minimised", {SDL_WINDOWEVENT_MINIMIZED}, {}, {SDL_WINDOWEVENT_RESTORED}},
    {"minimised, the focus coming back first",
     {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED},
     {SDL_WINDOWEVENT_FOCUS_GAINED},
     {SDL_WINDOWEVENT_RESTORED}},
};

TEST(DesktopSuspend, LeavingTheWindowSuspendsAndOnlyComingBackResumes) {
  DummyVideo video;
  if (!video.ok()) GTEST_SKIP() << SDL_GetError();
  for (const Away& a : kAways) {
    SCOPED_TRACE(a.name);
    DesktopTitle t;
    t.send(mouseButton(true, kParentsButton));
    t.wait(60);
    ASSERT_EQ(t.visit().requested(), "") << "held 60 frames of the 101";
    int timerFired = 0;
    const TimerHandle timer = t.engine().addTimer(500, [&] { ++timerFired; });
    const int framesBefore = t.frames();

    for (SDL_WindowEventID id : a.leave) t.send(windowEvent(id));
    EXPECT_TRUE(t.engine().suspended());
    EXPECT_EQ(t.engine().focus(), nullptr) << "the held press is let go";
    t.wait(150);
    for (SDL_WindowEventID id : a.stillAway) t.send(windowEvent(id));
    t.wait(150);  // ten seconds away in all
    EXPECT_TRUE(t.engine().suspended());
    EXPECT_EQ(t.frames(), framesBefore) << "no frame runs while away";
    EXPECT_EQ(timerFired, 0);

    for (SDL_WindowEventID id : a.back) t.send(windowEvent(id));
    EXPECT_FALSE(t.engine().suspended());
    t.wait(14);
    EXPECT_EQ(timerFired, 0) << "500 ms of play are 15 frames, wherever the clock went meanwhile";
    t.wait(1);
    EXPECT_EQ(timerFired, 1);
    t.wait(60);
    EXPECT_EQ(t.visit().requested(), "") << "the hold before leaving is over and nothing is held now";
    EXPECT_EQ(t.frames(), framesBefore + 75);

    // The gate still opens for a full hold after the break.
    t.send(mouseButton(true, kParentsButton));
    t.wait(100);
    EXPECT_EQ(t.visit().requested(), "");
    t.wait(1);
    EXPECT_EQ(t.visit().requested(), "credits2");
  }
}

}  // namespace
}  // namespace wl::testing
