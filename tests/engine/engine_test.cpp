// The engine's semantics: touch dispatch and focus, frame order, timers, fades, the tree, and
// the handles that take listeners, timers, fades and sounds back.
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/headless/headless_platform.h"

namespace wl {
namespace {

// Gives each test its own engine on a headless platform with silent audio. The member order
// matters: engine_ is built from platform_ and audio_, so they come before it. keep_ comes after
// it, so its handles are released while the engine still exists.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : platform_(HeadlessSettings{"en_US", "desktop", "", "/tmp", ""}), engine_(platform_, audio_) {}

  // The default anchor is the middle, so x and y place the centre: a box at 100,100 with the
  // default size covers 50 to 150 both ways.
  Image* box(const std::string& label, double x, double y, double w = 100, double h = 100, Group* parent = nullptr) {
    Image* i = engine_.newImage(parent, label + ".png", w, h);
    i->x = x;
    i->y = y;
    i->label = label;
    return i;
  }
  // Logs "label:phase" for each touch the object is given. The returned `consume` decides whether
  // the touch goes on to what lies below. Calling this again on the same object replaces its
  // listener; the first handle stays in keep_, but it no longer stands for anything.
  void listen(DisplayObject* o, bool consume) {
    keep_.add(o->setTouchListener([this, consume](DisplayObject& self, const TouchEvent& e) {
      log_.push_back(self.label + ":" + phaseName(e.phase));
      return consume;
    }));
  }
  void touch(TouchPhase p, double x, double y) { engine_.dispatchTouch({p, x, y, x, y}); }

  HeadlessPlatform platform_;
  SilentAudio audio_;
  Engine engine_;
  std::vector<std::string> log_;
  Subscriptions keep_;  // what a test sets up lives as long as the test
};

// The three boxes cover the same point, with `middle` one level down in a group, so the log shows
// that dispatch goes through the tree in reverse drawing order and doesn't stop at the stage's own
// children.
TEST_F(EngineTest, TouchGoesTopmostFirstUntilConsumed) {
  Image* bottom = box("bottom", 100, 100);
  Group* g = engine_.newGroup(nullptr);
  g->label = "g";
  Image* middle = box("middle", 100, 100, 100, 100, g);
  Image* top = box("top", 100, 100);
  listen(bottom, true);
  listen(middle, false);
  listen(top, false);
  touch(TouchPhase::Began, 100, 100);
  EXPECT_EQ(log_, (std::vector<std::string>{"top:began", "middle:began", "bottom:began"}));

  log_.clear();
  // The replacement listener consumes, so the touch ends at `middle` and `bottom`, which was
  // reached a moment ago, is no longer asked.
  listen(middle, true);
  touch(TouchPhase::Began, 100, 100);
  EXPECT_EQ(log_, (std::vector<std::string>{"top:began", "middle:began"}));

  // Raising changes who is asked first: dispatch follows draw order, not listener order.
  log_.clear();
  bottom->toFront();
  touch(TouchPhase::Began, 100, 100);
  EXPECT_EQ(log_, (std::vector<std::string>{"bottom:began"}));
}

// Each case changes one thing, touches once and puts it back, so the cases don't depend on each
// other. A new case needs a `reset` that undoes its `set` completely.
TEST_F(EngineTest, HiddenTransparentAndMissedObjectsAreSkipped) {
  Group* g = engine_.newGroup(nullptr);
  Image* a = box("a", 100, 100, 100, 100, g);
  listen(a, true);
  struct Case {
    const char* what;
    std::function<void()> set;
    std::function<void()> reset;
    double x, y;
    bool reaches;
  };
  // `a` covers 50 to 150, so the corner 150,50 still counts as inside and 150.5 does not. At scale
  // 2 it covers 0 to 200, which takes in 190. With the group moved by 300 it covers 350 to 450, so
  // 100 misses and 400 hits.
  const Case cases[] = {
      {"plain", [] {}, [] {}, 100, 100, true},
      {"edge", [] {}, [] {}, 150, 50, true},
      {"outside", [] {}, [] {}, 150.5, 100, false},
      {"hidden", [a] { a->visible = false; }, [a] { a->visible = true; }, 100, 100, false},
      {"alpha 0", [a] { a->alpha = 0; }, [a] { a->alpha = 1; }, 100, 100, false},
      {"alpha 0.01", [a] { a->alpha = 0.01; }, [a] { a->alpha = 1; }, 100, 100, true},
      {"group hidden", [g] { g->visible = false; }, [g] { g->visible = true; }, 100, 100, false},
      {"group alpha 0", [g] { g->alpha = 0; }, [g] { g->alpha = 1; }, 100, 100, false},
      {"scaled up", [a] { a->setScale(2); }, [a] { a->setScale(1); }, 190, 100, true},
      {"group moved", [g] { g->x = 300; }, [g] { g->x = 0; }, 100, 100, false},
      {"group moved, point follows", [g] { g->x = 300; }, [g] { g->x = 0; }, 400, 100, true},
  };
  for (const Case& c : cases) {
    log_.clear();
    c.set();
    touch(TouchPhase::Began, c.x, c.y);
    EXPECT_EQ(!log_.empty(), c.reaches) << c.what;
    c.reset();
  }
}

TEST_F(EngineTest, FocusSendsTheRestOfTheTouchToOneObject) {
  Image* a = box("a", 100, 100);
  Image* b = box("b", 300, 100);
  // The listener takes the focus on the press and gives it up on the release. In between, the move
  // and the release at 300,100 lie over `b`, yet they go to `a`. The next press finds no focus and
  // goes by position again, to `b`.
  keep_.add(a->setTouchListener([this](DisplayObject& self, const TouchEvent& e) {
    log_.push_back("a:" + std::string(phaseName(e.phase)));
    if (e.phase == TouchPhase::Began) engine_.setFocus(&self);
    if (e.phase == TouchPhase::Ended) engine_.setFocus(nullptr);
    return false;  // even a listener that passes events on keeps them while it has the focus
  }));
  listen(b, true);
  touch(TouchPhase::Began, 100, 100);
  touch(TouchPhase::Moved, 300, 100);
  touch(TouchPhase::Ended, 300, 100);
  touch(TouchPhase::Began, 300, 100);
  EXPECT_EQ(log_, (std::vector<std::string>{"a:began", "a:moved", "a:ended", "b:began"}));

  // Removing the focused object gives the focus up.
  log_.clear();
  touch(TouchPhase::Began, 100, 100);
  // The object is removed in the middle of its touch, before any release could clear the focus.
  // The move that follows is dispatched by position and lands on `b`.
  a->removeSelf();
  engine_.collectGarbage();
  EXPECT_EQ(engine_.focus(), nullptr);
  touch(TouchPhase::Moved, 300, 100);
  EXPECT_EQ(log_, (std::vector<std::string>{"a:began", "b:moved"}));
}

TEST_F(EngineTest, NoTouchReachesTheGameWhileADialogIsUp) {
  Image* a = box("a", 100, 100);
  listen(a, true);
  int answered = -1;
  // Buttons are counted from 1, so answer 2 is "two". The -1 that `answered` starts with can't be
  // mistaken for a button.
  engine_.showAlert("t", "m", {"one", "two"}, [&](AlertAnswer ans) { answered = ans.index; });
  touch(TouchPhase::Began, 100, 100);
  EXPECT_TRUE(log_.empty());
  EXPECT_TRUE(engine_.answerTopAlert(2));
  EXPECT_EQ(answered, 2);
  // The dialog went with its first answer. With none left, answerTopAlert returns false and the
  // next touch reaches the game again.
  EXPECT_FALSE(engine_.answerTopAlert(1));
  touch(TouchPhase::Began, 100, 100);
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(EngineTest, FrameOrderIsTimersFadesListeners) {
  // Each step logs the alpha the fade has given `a` so far: a timer that ran after the fades
  // would see frame 1's step of the fade, a listener that ran before them would not.
  Image* a = box("a", 0, 0);
  a->alpha = 0;
  // to_string gives six decimals and substr cuts them without rounding, so two thirds reads "0.66"
  // and not "0.67".
  auto alpha = [a] { return std::to_string(a->alpha).substr(0, 4); };
  // The listener is added before the timers and the fade on purpose: the order between the kinds
  // is fixed by the frame, not by which was added first. Only the two listeners keep their order
  // of adding.
  keep_.add(engine_.addFrameListener([&] { log_.push_back("listener1 alpha=" + alpha()); }));
  keep_.add(engine_.addTimer(0, [&] { log_.push_back("timer alpha=" + alpha()); }));
  // A frame is 33.3 ms, so 100 ms is frame 3. The timer runs before that frame's fade step and
  // still sees 0.66; the fade then reaches 1.00 and calls its completion, and the listeners come
  // last.
  keep_.add(engine_.addTimer(100, [&] { log_.push_back("timer alpha=" + alpha()); }));
  keep_.add(engine_.fadeTo(a, 1, 100, [&] { log_.push_back("fade done alpha=" + alpha()); }));
  keep_.add(engine_.addFrameListener([&] { log_.push_back("listener2"); }));
  engine_.stepFrame();
  EXPECT_EQ(log_, (std::vector<std::string>{"timer alpha=0.00", "listener1 alpha=0.33", "listener2"}));
  log_.clear();
  engine_.stepFrame();
  engine_.stepFrame();
  EXPECT_EQ(log_, (std::vector<std::string>{"listener1 alpha=0.66", "listener2", "timer alpha=0.66",
                                            "fade done alpha=1.00", "listener1 alpha=1.00", "listener2"}));
}

TEST_F(EngineTest, TimersFireAtTheFirstFrameAtOrAfterTheirTime) {
  struct Fired {
    std::string name;
    double at;
  };
  std::vector<Fired> fired;
  // `name` is captured by value because the callback runs long after this call's parameter is
  // gone. `fired` is captured by reference and has to outlive the frames run below.
  auto timer = [&](const std::string& name, double delay) {
    keep_.add(engine_.addTimer(delay, [&, name] { fired.push_back({name, engine_.now()}); }));
  };
  // Due times that tie run in the order the timers were made, even when the later one was made
  // first in the list of what is due ("tie b" is due at 100 like "tie a", made 50 ms later).
  timer("250", 250);
  timer("tie a", 100);
  timer("33", 33);
  timer("0", 0);  // made later, due sooner: both fall in frame 1, in due order
  // Reset before its time comes, this timer must leave no entry in `fired`; the size check below
  // would catch it.
  TimerHandle cancelled = engine_.addTimer(50, [&] { fired.push_back({"cancelled", engine_.now()}); });
  cancelled.reset();
  engine_.advance(50);
  timer("tie b", 50);
  timer("tie c", 50);
  engine_.advance(250);
  // 0 → frame 1, 33 → frame 1 (33.3), the ties → frame 3 (100), 250 → frame 8 (266.7).
  const std::vector<std::pair<std::string, double>> expected{
      {"0", 1000.0 / 30}, {"33", 1000.0 / 30}, {"tie a", 100}, {"tie b", 100}, {"tie c", 100}, {"250", 8000.0 / 30}};
  // An assertion rather than an expectation, because the loop below indexes `fired` up to the
  // expected size.
  ASSERT_EQ(fired.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(fired[i].name, expected[i].first) << i;
    EXPECT_NEAR(fired[i].at, expected[i].second, 1e-9) << fired[i].name;
  }
  EXPECT_EQ(engine_.timerCount(), 0u);
}

// In frame 1 the first listener removes the second, which is still waiting its turn, then itself,
// and adds a third. The removed one must not run in that frame, and the added one waits for frame
// 2. That gives "first", then "added".
TEST_F(EngineTest, ListenersAddedOrRemovedDuringAFrameAreSafe) {
  FrameListenerHandle second;
  FrameListenerHandle self;
  FrameListenerHandle added;
  self = engine_.addFrameListener([&] {
    log_.push_back("first");
    second.reset();
    self.reset();
    // The callback still uses its captures after resetting its own handle, so the engine has to
    // keep a running listener's function alive until it returns.
    added = engine_.addFrameListener([&] { log_.push_back("added"); });
  });
  second = engine_.addFrameListener([&] { log_.push_back("second"); });
  engine_.stepFrame();
  engine_.stepFrame();
  EXPECT_EQ(log_, (std::vector<std::string>{"first", "added"}));
  EXPECT_EQ(engine_.frameListenerCount(), 1u);
  EXPECT_TRUE(added.active());
  EXPECT_FALSE(self.active());
}

TEST_F(EngineTest, FadesOfARemovedObjectStopWithoutCompleting) {
  Group* g = engine_.newGroup(nullptr);
  Image* a = box("a", 0, 0, 10, 10, g);
  bool done = false;
  const FadeHandle fade = engine_.fadeTo(a, 0, 500, [&] { done = true; });
  engine_.advance(100);
  // Removing the group is enough to stop the fade of a child inside it. Only 100 of the 500 ms
  // have passed, so the completion could still have run in the 1000 ms that follow.
  g->removeSelf();
  engine_.advance(1000);
  EXPECT_FALSE(done);
  EXPECT_EQ(engine_.fadeCount(), 0u);
}

// The time that counts is 300 + 100 + 100 = 500 ms, and the 10000 ms spent suspended add nothing.
// So the 500 ms timer fires only in the last step, the 1000 ms fade stands at 0.5, and 15 frames
// of 33.3 ms have run.
TEST_F(EngineTest, SuspendedTimeDoesNotCount) {
  int fired = 0;
  Image* a = box("a", 0, 0);
  a->alpha = 0;
  keep_.add(engine_.addTimer(500, [&] { ++fired; }));
  keep_.add(engine_.fadeTo(a, 1, 1000));
  int frames = 0;
  keep_.add(engine_.addFrameListener([&] { ++frames; }));
  engine_.advance(300);
  engine_.suspend();
  engine_.advance(10000);
  EXPECT_EQ(fired, 0);
  EXPECT_NEAR(a->alpha, 0.3, 1e-9);
  engine_.resume();
  engine_.advance(100);
  EXPECT_EQ(fired, 0);
  engine_.advance(100);
  EXPECT_EQ(fired, 1);
  EXPECT_NEAR(a->alpha, 0.5, 1e-9);
  EXPECT_EQ(frames, 15);
}

TEST_F(EngineTest, TreeOrderRaiseMoveAndRemove) {
  Group* g = engine_.newGroup(nullptr);
  Image* a = box("a", 0, 0, 10, 10, g);
  Image* b = box("b", 0, 0, 10, 10, g);
  Image* c = box("c", 0, 0, 10, 10, g);
  // Joins the labels from child 0, the bottom one, to the last, the topmost.
  auto order = [g] {
    std::string s;
    for (std::size_t i = 0; i < g->numChildren(); ++i) s += g->child(i)->label;
    return s;
  };
  EXPECT_EQ(order(), "abc");
  a->toFront();
  EXPECT_EQ(order(), "bca");
  // `c` is already in this group, so inserting it moves it rather than listing it twice: "bca"
  // becomes "cba".
  g->insertAt(0, c);
  EXPECT_EQ(order(), "cba");
  b->removeSelf();
  EXPECT_EQ(order(), "ca");
  EXPECT_TRUE(b->isRemoved());  // still readable until garbage collection
  // Collecting destroys removed objects, so `b` must not be read from here on.
  engine_.collectGarbage();
  box("d", 0, 0, 10, 10, g);
  EXPECT_EQ(order(), "cad");  // a new object goes on top, never into a hole
  Group* other = engine_.newGroup(nullptr);
  // Inserting into another group takes the object out of its old one; no separate removal is
  // needed.
  other->insert(a);
  EXPECT_EQ(order(), "cd");
  EXPECT_EQ(a->parent(), other);
  g->insert(g);  // a group never goes into itself
  EXPECT_EQ(g->parent(), &engine_.stage());
}

TEST_F(EngineTest, BoundsFollowAnchorScaleRotationAndParents) {
  Group* g = engine_.newGroup(nullptr);
  g->x = 10;
  g->y = 20;
  // The group's offset puts the pivot at 110,70. Half of 40 by 20 on each side of it gives 90 to
  // 130 across and 60 to 80 down.
  Image* a = box("a", 100, 50, 40, 20, g);
  Bounds b = a->contentBounds();
  EXPECT_DOUBLE_EQ(b.xMin, 90);
  EXPECT_DOUBLE_EQ(b.xMax, 130);
  EXPECT_DOUBLE_EQ(b.yMin, 60);
  EXPECT_DOUBLE_EQ(b.yMax, 80);
  // With the anchor at the top left, the pivot 110,70 becomes the corner. Half scale makes the
  // picture 20 by 10, so it reaches 130 and 80.
  a->anchorX = 0;
  a->anchorY = 0;
  a->setScale(0.5);
  b = a->contentBounds();
  EXPECT_DOUBLE_EQ(b.xMin, 110);
  EXPECT_DOUBLE_EQ(b.xMax, 130);
  EXPECT_DOUBLE_EQ(b.yMax, 80);
  a->setScale(1);
  // The pivot is now the middle of the top edge. Turned by 90 degrees, the height of 20 lies to
  // the left of 110, and the width of 40 reaches 20 above and 20 below 70.
  a->anchorX = 0.5;
  a->anchorY = 0;
  a->rotation = 90;  // clockwise: the picture hangs to the left of its pivot
  b = a->contentBounds();
  EXPECT_NEAR(b.xMin, 110 - 20, 1e-9);
  EXPECT_NEAR(b.xMax, 110, 1e-9);
  EXPECT_NEAR(b.yMin, 70 - 20, 1e-9);
  EXPECT_NEAR(b.yMax, 70 + 20, 1e-9);
  // The shared hit test uses the object's own size around its centre, whatever its scale.
  Image* c = box("c", 200, 200, 170, 144);
  // Half of 170 by 144 is 85 by 72, so the hit test reaches 285,272 even at half scale. The
  // content bounds do follow the scale and end at 242.5,236, so the same point is outside them.
  c->setScale(0.5);
  EXPECT_TRUE(hitTest(*c, 285, 272));
  EXPECT_FALSE(hitTest(*c, 285.1, 200));
  EXPECT_FALSE(c->contentBounds().contains({285, 272}));
}

TEST_F(EngineTest, SoundCallsAreRecorded) {
  SoundHandle s = engine_.loadSound("chime.wav");
  engine_.playSound(s);
  engine_.stopAllSounds();
  // The reset records a Release and empties the handle. The play after it records nothing, which
  // is why four events are expected and not five.
  s.reset();
  engine_.playSound(s);  // released: nothing happens
  const auto ev = engine_.takeSoundEvents();
  ASSERT_EQ(ev.size(), 4u);
  EXPECT_EQ(ev[0].kind, SoundEvent::Load);
  EXPECT_EQ(ev[1].kind, SoundEvent::Play);
  EXPECT_EQ(ev[1].name, "chime.wav");
  EXPECT_EQ(ev[2].kind, SoundEvent::StopAll);
  EXPECT_EQ(ev[3].kind, SoundEvent::Release);
  EXPECT_TRUE(engine_.loadedSounds().empty());
}

// Runs the same ownership checks on each kind of handle. `make` returns the general Handle type,
// and `count` asks the engine how many of that kind it holds. A case must start from a count of 0
// and leave it there for the checks to work.
TEST_F(EngineTest, EachHandleTakesBackWhatItStandsFor) {
  Image* a = box("a", 0, 0);
  struct Case {
    const char* what;
    std::function<Handle()> make;
    std::function<std::size_t()> count;
  };
  const Case cases[] = {
      {"frame listener", [&] { return engine_.addFrameListener([] {}); }, [&] { return engine_.frameListenerCount(); }},
      {"key listener", [&] { return engine_.addKeyListener([](const KeyEvent&) { return false; }); },
       [&] { return engine_.keyListenerCount(); }},
      {"touch listener", [&] { return a->setTouchListener([](DisplayObject&, const TouchEvent&) { return true; }); },
       [&] { return engine_.touchListenerCount(); }},
      {"timer", [&] { return engine_.addTimer(1000, [] {}); }, [&] { return engine_.timerCount(); }},
      {"fade", [&] { return engine_.fadeTo(a, 0.5, 1000); }, [&] { return engine_.fadeCount(); }},
      {"sound", [&] { return engine_.loadSound("chime.wav"); }, [&] { return engine_.loadedSounds().size(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      Handle h = c.make();
      EXPECT_TRUE(h.active());
      EXPECT_EQ(c.count(), 1u);
      h.reset();
      EXPECT_FALSE(h);
      EXPECT_EQ(c.count(), 0u) << "reset";
    }
    {
      // `kept` is declared outside the inner block so that it outlives `h`. The moved-from `h` is
      // then destroyed first and must take nothing back.
      Handle kept;
      {
        Handle h = c.make();
        kept = std::move(h);
      }
      EXPECT_EQ(c.count(), 1u) << "a moved handle keeps it";
      // The new one is made before the old handle lets go. For the touch listener, the new one has
      // already replaced the old by then, so releasing the old handle must not remove it.
      kept = c.make();
      EXPECT_EQ(c.count(), 1u) << "assigning over a handle takes back the old one";
    }
    EXPECT_EQ(c.count(), 0u) << "destroyed";
  }
}

TEST_F(EngineTest, AHandleToSomethingGoneDoesNothing) {
  Image* a = box("a", 0, 0);
  // A timer that ran and a fade that finished are gone; their handles say so.
  TimerHandle ran = engine_.addTimer(0, [] {});
  FadeHandle finished = engine_.fadeTo(a, 0, 0);
  engine_.stepFrame();
  // The two checks differ: a handle converts to true until it is reset or moved from, while
  // active() tells whether the thing it stands for still exists in the engine.
  EXPECT_TRUE(ran);
  EXPECT_FALSE(ran.active());
  EXPECT_FALSE(finished.active());

  // A replaced touch listener's old handle leaves the new listener alone.
  TouchListenerHandle first = a->setTouchListener([](DisplayObject&, const TouchEvent&) { return true; });
  // An object has one touch listener, so setting the second ends the first at once, without its
  // handle being reset.
  TouchListenerHandle second = a->setTouchListener([](DisplayObject&, const TouchEvent&) { return true; });
  EXPECT_FALSE(first.active());
  first.reset();
  EXPECT_TRUE(a->hasTouchListener());

  // The object is destroyed before its handle.
  a->removeSelf();
  engine_.collectGarbage();
  EXPECT_FALSE(second.active());
  second.reset();
}

// Uses no fixture because the engine has to be destroyed first, while the handles are still held.
// The unique_ptr lets the test choose that moment.
TEST(HandleLifetime, HandlesMayOutliveTheEngine) {
  HeadlessPlatform platform(HeadlessSettings{"en_US", "desktop", "", "/tmp", ""});
  SilentAudio audio;
  auto engine = std::make_unique<Engine>(platform, audio);
  Image* a = engine->newImage(nullptr, "a.png", 10, 10);
  Subscriptions subs;
  subs.add(engine->addFrameListener([] {}));
  subs.add(engine->addKeyListener([](const KeyEvent&) { return true; }));
  subs.add(a->setTouchListener([](DisplayObject&, const TouchEvent&) { return true; }));
  subs.add(engine->addTimer(100, [] {}));
  subs.add(engine->fadeTo(a, 0, 100));
  SoundHandle sound = engine->loadSound("chime.wav");
  ASSERT_TRUE(sound.active());
  engine.reset();
  EXPECT_FALSE(sound.active());
  // size() counts the handles held, including those whose engine is gone, so it is still five
  // here.
  EXPECT_EQ(subs.size(), 5u);
  subs.clear();  // with the engine gone: nothing to take back, and no crash
  sound.reset();
}

TEST_F(EngineTest, SubscriptionsReleaseInTheOrderAddedAndDoNotGrow) {
  Subscriptions subs;
  for (const char* name : {"boing2.wav", "chime.wav", "return1.wav"}) subs.add(engine_.loadSound(name));
  subs.add(engine_.addFrameListener([] {}));
  (void)engine_.takeSoundEvents();
  // Clearing releases from the first added to the last, the reverse of how C++ destroys local
  // objects.
  subs.clear();
  std::vector<std::string> released;
  for (const SoundEvent& e : engine_.takeSoundEvents())
    if (e.kind == SoundEvent::Release) released.push_back(e.name);
  EXPECT_EQ(released, (std::vector<std::string>{"boing2.wav", "chime.wav", "return1.wav"}));
  EXPECT_EQ(engine_.frameListenerCount(), 0u);

  // A long-lived bag of short timers (one per key press, say) lets the ones that ran go.
  for (int i = 0; i < 100; ++i) {
    // Each timer is due at once and runs in the frame stepped below, so its handle is dead before
    // the next one is added. Only the last handle may still be there after 100 rounds.
    subs.add(engine_.addTimer(0, [] {}));
    engine_.stepFrame();
  }
  EXPECT_LE(subs.size(), 1u);
}

// Two generators with the same seed are drawn in step and have to agree on each number. Seven
// values over 2000 draws come to about 286 each, so more than 200 hits on 1 and on 7 shows that
// both bounds belong to the range.
TEST(Random, SameSeedSameSequenceAndBoundsIncluded) {
  Random a, b;
  a.seed(1700000000);
  b.seed(1700000000);
  int seenLo = 0, seenHi = 0;
  for (int i = 0; i < 2000; ++i) {
    const int v = a.between(1, 7);
    EXPECT_EQ(v, b.between(1, 7));
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 7);
    seenLo += v == 1;
    seenHi += v == 7;
  }
  EXPECT_GT(seenLo, 200);
  EXPECT_GT(seenHi, 200);
  b.seed(1700000001);
  EXPECT_NE(a.next(), b.next());
}

}  // namespace
}  // namespace wl
