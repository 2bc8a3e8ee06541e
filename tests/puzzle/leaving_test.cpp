// Leaving a puzzle by its back button or the back key: the delays, the clean-up, and a fresh
// puzzle on the next visit.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/puzzle/puzzle_visit.h"

namespace wl::testing {
namespace {

// Plays through leaving a puzzle and coming back to it, checking sounds, listeners, particles,
// positions and scene changes. One test slides off the back button, a parameterised one leaves by
// button or key in the middle of play, and the last returns to a puzzle solved earlier. Leaving
// has two stages: the clean-up happens at once, and the change to the title is asked for only
// after a delay. `touchListenersIn` supports the first stage by counting listeners on a group's
// direct children, not deeper ones.
std::size_t touchListenersIn(const Group& g) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < g.numChildren(); ++i) n += g.child(i)->hasTouchListener() ? 1 : 0;
  return n;
}

TEST(Leaving, SlidingOffTheBackButtonLeavesNothing) {
  PuzzleVisit v("puzzle1");
  auto* button = static_cast<Image*>(v.labelled("back button"));
  v.session().press(438, 290);
  EXPECT_EQ(button->alpha, 0.5);
  EXPECT_EQ(v.plays(), std::vector<std::string>{"button.wav"}) << "at the press";
  // Still within the button, so it stays dimmed; the next move leaves it and restores full
  // opacity.
  v.session().move(440, 300);
  EXPECT_EQ(button->alpha, 0.5);
  v.session().move(300, 150);
  EXPECT_EQ(button->alpha, 1);
  v.session().release(300, 150);
  // Well beyond the 200 ms the button takes to ask for the title, so a late request would be
  // noticed.
  v.session().ms(1000);
  EXPECT_EQ(v.session().currentScene(), "puzzle1");
  EXPECT_FALSE(v.session().app().stagewright().busy());
  EXPECT_EQ(button->alpha, 1);
  EXPECT_TRUE(button->hasTouchListener());
}

// The delay runs from the moment the clean-up is done, and `byKey` also decides whether a piece is
// held while leaving.
struct WayOut {
  const char* what;
  bool byKey;
  double delayMs;
};

void PrintTo(const WayOut& w, std::ostream* os) { *os << w.what; }

class LeavingBy : public ::testing::TestWithParam<WayOut> {};

TEST_P(LeavingBy, TearsDownAtOnceAndAsksForTheTitleAfterItsDelay) {
  const WayOut w = GetParam();
  PuzzleVisit v("puzzle1");
  v.drag(1, 268, 84);  // one placed piece
  Image* held = v.piece(2);
  Image* gliding = v.piece(3);
  // Picks the third piece up and drops it at (300, 200), so that it is on its way when the puzzle
  // is left two frames later.
  v.session().press(gliding->x, gliding->y);
  v.session().move(300, 200);
  v.session().release(300, 200);
  v.session().frames(2);
  // Only the key can be used with a piece in hand; the other way needs the press for the button
  // itself.
  if (w.byKey) {
    v.session().press(held->x, held->y);
    v.session().move(200, 150);
  }
  // Taken after the glide and the hold have begun, so the later difference of two is due to
  // leaving alone.
  const std::size_t frameListeners = v.engine().frameListenerCount();
  v.session().takeSounds();
  if (w.byKey) {
    v.session().keyBack();
    v.session().frames(1);  // `listenforback` sees the flag
  } else {
    v.session().press(438, 290);
    v.session().release(438, 290);
  }
  const double leftAt = v.engine().now();
  std::vector<SoundEvent> ev = v.session().takeSounds();
  // With it gone both ways out have the same seven events: one stop of all sounds, then six
  // releases.
  if (!w.byKey) ev.erase(ev.begin());  // the button's own sound
  ASSERT_EQ(ev.size(), 7u);
  EXPECT_EQ(ev[0].kind, SoundEvent::StopAll);
  std::vector<std::string> released;
  for (std::size_t i = 1; i < ev.size(); ++i) {
    EXPECT_EQ(ev[i].kind, SoundEvent::Release);
    released.push_back(ev[i].name);
  }
  EXPECT_EQ(released, (std::vector<std::string>{"boing2.wav", "chime.wav", "return1.wav", "applause.wav", "button.wav",
                                                "pop.wav"}));
  EXPECT_TRUE(v.engine().loadedSounds().empty());
  EXPECT_EQ(v.engine().frameListenerCount(), frameListeners - 2) << "the step and `listenforback` are gone";
  EXPECT_EQ(touchListenersIn(*v.scene()), 0u);
  EXPECT_EQ(v.labelled("star-burst emitter"), nullptr) << "particle clean-up";
  EXPECT_EQ(v.particles("FairyDust"), 0u);

  // Nothing moves any more: the gliding piece stops, the held one follows no finger.
  const double gx = gliding->x, hx = held->x, hy = held->y;
  v.session().move(250, 250);
  v.session().frames(2);
  EXPECT_EQ(gliding->x, gx);
  EXPECT_EQ(held->x, hx);
  EXPECT_EQ(held->y, hy);
  v.session().release(250, 250);

  // Waits until 1 ms before the request is due, allowing for the time the two frames above have
  // used. The single millisecond that follows must then start the change, which pins the delay
  // from both sides.
  v.session().ms(leftAt + w.delayMs - 1 - v.engine().now());
  EXPECT_FALSE(v.session().app().stagewright().busy()) << w.what;
  v.session().ms(1);
  EXPECT_TRUE(v.session().app().stagewright().busy()) << w.what;
  EXPECT_EQ(v.session().app().stagewright().getNextScene(), "title");
  v.session().ms(1100);
  EXPECT_EQ(v.session().currentScene(), "title");
  EXPECT_EQ(v.scene(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Puzzle, LeavingBy,
                         ::testing::Values(WayOut{"the back button", false, 200}, WayOut{"the back key", true, 100}),
                         [](const auto& info) { return info.param.byKey ? "BackKey" : "BackButton"; });

TEST(Leaving, TheNextVisitStartsUnsolved) {
  PuzzleVisit v("puzzle1");
  v.snapAll();
  // Lets the finale move its figures, so that a position carried over to the next visit would
  // show.
  v.session().frames(200);
  v.session().keyBack();
  // Covers the key's 100 ms delay and the change of scene after it.
  v.session().ms(1300);
  ASSERT_EQ(v.session().currentScene(), "title");
  v.session().app().stagewright().changeScene("puzzle1", "crossfade");
  v.session().ms(1100);
  ASSERT_EQ(v.session().currentScene(), "puzzle1");
  for (std::size_t k = 1; k <= v.def().pieces.size(); ++k) {
    const PieceSpec& s = v.def().pieces[k - 1];
    Image* p = v.piece(k);
    EXPECT_EQ(p->x, s.traySlot.x) << s.image;
    EXPECT_EQ(p->y, s.traySlot.y) << s.image;
    EXPECT_EQ(p->xScale, s.trayScale) << s.image;
    EXPECT_TRUE(p->hasTouchListener()) << s.image;
  }
  EXPECT_FALSE(v.labelled("cover")->visible);
  // Figures must be hidden again and back at their starting x, not where the finale had taken
  // them.
  for (const FinaleActor& f : v.def().figures) {
    EXPECT_FALSE(v.labelled(f.name)->visible) << f.name;
    EXPECT_EQ(v.labelled(f.name)->x, f.position.x) << f.name;
  }
  EXPECT_TRUE(v.labelledAll("bubble").empty());
  // And it plays again to the end.
  v.plays();
  v.snapAll();
  EXPECT_TRUE(v.labelled("cover")->visible);
  // The sounds of the first run were drained before this second `snapAll`, so this applause
  // belongs to the new visit.
  EXPECT_EQ(v.plays().back(), "applause.wav");
}

}  // namespace
}  // namespace wl::testing
