// The keyboard focus: moving along the scene's order (wrapping), passing over what cannot be
// seen or has gone, where it starts, and acting through the touch dispatch as a finger would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "tests/support/focus_board.h"

namespace wl {
namespace {

// Four pictures in a row, a to d, listed in that order.
struct Board {
  // Keyboard play has to be on, or Tab and the rest go to the key listeners and no focus moves.
  // The pictures come before listAll(), whose order reads items_.
  Board() : platform_(HeadlessSettings{"en_US", "desktop", "", "/tmp", ""}), engine_(platform_, audio_) {
    engine_.setKeyboardPlay(true);
    group_ = engine_.newGroup(nullptr);
    items_ = wl::testing::fourInARow(engine_, group_);
    order_ = listAll();
  }

  // The order is a function the engine calls, not a fixed list: it reads items_ anew, so a test
  // that erases an entry changes the order without registering it again. It captures this Board
  // and dereferences each pointer, so the pictures listed must stay alive.
  FocusOrderHandle listAll() {
    return engine_.addFocusOrder([this] {
      std::vector<FocusTarget> out;
      for (Image* i : items_) out.push_back(focusTargetOf(*i, i->label));
      return out;
    });
  }
  void tap(const std::string& key) {
    engine_.dispatchKey({key, true});
    engine_.dispatchKey({key, false});
  }
  // Gives "none" when there is no focus, so that tests can compare plain labels in one list.
  std::string focused() const {
    const auto f = engine_.keyboardFocus();
    return f ? f->label : "none";
  }
  // The label focused after each key.
  std::vector<std::string> walk(const std::vector<std::string>& keys) {
    std::vector<std::string> out;
    for (const std::string& k : keys) {
      tap(k);
      out.push_back(focused());
    }
    return out;
  }
  // Each touch on the picture adds its label, phase and position to touches_, such as "a began
  // 60,100".
  void log(Image* i) { keep_.add(i->setTouchListener(wl::testing::loggingTouches(engine_, touches_))); }

  HeadlessPlatform platform_;
  SilentAudio audio_;
  Engine engine_;
  Group* group_ = nullptr;
  std::vector<Image*> items_;
  FocusOrderHandle order_;
  std::vector<std::string> touches_;
  Subscriptions keep_;
  // Declared after engine_, so that a detached object is destroyed while the engine still exists.
  // It also keeps the pictures in items_ valid after one has left the tree.
  std::unique_ptr<DisplayObject> kept_;  // out of the tree, still alive
};

// Inheriting from Board lets the tests use its members directly, while tests with a table of cases
// build a fresh Board for each case.
class KeyboardFocusTest : public ::testing::Test, public Board {};

TEST_F(KeyboardFocusTest, KeysMoveAlongTheOrderAndWrap) {
  EXPECT_EQ(focused(), "none") << "nothing is focused before the first key";
  // Right and Down act as Tab, Left and Up as Shift+Tab. The fifth key wraps from d to a, and the
  // sixth wraps straight back to d.
  EXPECT_EQ(walk({"tab", "right", "down", "tab", "tab", "shift+tab", "left", "up", "up", "down"}),
            (std::vector<std::string>{"a", "b", "c", "d", "a", "d", "c", "b", "a", "b"}));
}

TEST_F(KeyboardFocusTest, BackwardsFromNowhereStartsAtTheEnd) {
  EXPECT_EQ(walk({"shift+tab", "left"}), (std::vector<std::string>{"d", "c"}));
}

TEST_F(KeyboardFocusTest, OffItTakesNoKeyAndFocusesNothing) {
  std::vector<std::string> keys;
  // Records what the focus did not take. It returns false, so dispatchKey itself returns false
  // below when neither the focus nor a listener wants the key.
  keep_.add(engine_.addKeyListener([&](const KeyEvent& k) {
    keys.push_back(k.name);
    return false;
  }));
  log(items_[0]);
  tap("tab");
  engine_.setKeyboardPlay(false);
  EXPECT_EQ(focused(), "none");
  EXPECT_FALSE(engine_.dispatchKey({"space", true}));
  engine_.dispatchKey({"space", false});
  tap("tab");
  EXPECT_EQ(focused(), "none");
  // Each name appears twice, for the press and the release. The Tab pressed while keyboard play
  // was on is absent, because the focus took it.
  EXPECT_EQ(keys, (std::vector<std::string>{"space", "space", "tab", "tab"}));
  EXPECT_TRUE(touches_.empty());
}

TEST_F(KeyboardFocusTest, PassesOverWhatCannotBeSeenOrHasGone) {
  struct Case {
    const char* what;
    // `hide` is given the whole board as well, since some cases hide `b` through a group above it
    // or have to keep a detached object alive.
    std::function<void(Image& b, Board& t)> hide;
  } cases[] = {
      {"hidden", [](Image& b, Board&) { b.visible = false; }},
      {"alpha 0", [](Image& b, Board&) { b.alpha = 0; }},
      {"in a hidden group",
       [](Image& b, Board& t) {
         Group* g = t.engine_.newGroup(t.group_);
         g->insert(&b);
         g->visible = false;
       }},
      {"in a group at alpha 0",
       [](Image& b, Board& t) {
         Group* g = t.engine_.newGroup(t.group_);
         g->insert(&b);
         g->alpha = 0;
       }},
      {"under a parent at alpha 0", [](Image&, Board& t) { t.group_->alpha = 0; }},
      {"taken out of the tree", [](Image& b, Board& t) { t.kept_ = t.group_->detach(&b); }},
      {"in a group taken out of the tree",
       [](Image& b, Board& t) {
         // Here `b` still has a parent, but the chain no longer leads to the stage. Looking only
         // at its direct parent would miss this.
         Group* g = t.engine_.newGroup(t.group_);
         g->insert(&b);
         t.kept_ = t.group_->detach(g);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board t;
    Image& b = *t.items_[1];
    // Hiding the common parent hides all four pictures, so there is no next one to go to and the
    // walk below is left out.
    const bool all = std::string(c.what) == "under a parent at alpha 0";
    t.tap("tab");
    t.tap("tab");
    ASSERT_EQ(t.focused(), "b");
    c.hide(b, t);
    // A focus on something hidden is no focus; the next key goes on from where it was.
    EXPECT_EQ(t.focused(), "none");
    t.tap("tab");
    EXPECT_EQ(t.focused(), all ? "none" : "c");
    if (all) continue;
    // From c, Shift+Tab passes over b to a, wraps to d and goes on to c; Tab then goes to d.
    EXPECT_EQ(t.walk({"shift+tab", "shift+tab", "shift+tab", "tab"}), (std::vector<std::string>{"a", "d", "c", "d"}))
        << "skipped both ways";
  }
}

TEST_F(KeyboardFocusTest, ATargetThatLeavesTheOrderLeavesItsPlaceToTheNext) {
  struct Case {
    const char* what;
    std::size_t leaves;  // which item leaves the order while it has the focus
    std::string key;
    std::string then;
  } cases[] = {
      {"forwards: the one that followed it", 1, "tab", "c"},
      {"backwards: the one before it", 1, "shift+tab", "a"},
      {"the last, forwards: round to the first", 3, "tab", "a"},
      {"the last, backwards: the one before it", 3, "shift+tab", "c"},
      {"the first, backwards: round to the last", 0, "shift+tab", "d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board t;
    // One press more than the index: for item 1 the keys go to a, then b.
    for (std::size_t i = 0; i <= c.leaves; ++i) t.tap("tab");
    ASSERT_EQ(t.focused(), t.items_[c.leaves]->label);
    // Only the list changes; the picture stays on the screen. With b gone the order is a, c, d,
    // and its old place lies between a and c, so Tab gives c and Shift+Tab gives a.
    t.items_.erase(t.items_.begin() + static_cast<std::ptrdiff_t>(c.leaves));
    EXPECT_EQ(t.focused(), "none");
    EXPECT_EQ(t.walk({c.key}), std::vector<std::string>{c.then});
  }
}

TEST_F(KeyboardFocusTest, FromNowhereTheFirstTargetCentredOnTheScreen) {
  // A strip moved left: a off the screen, only b's edge on it, c and d on it.
  for (Image* i : items_) i->x -= 185;
  // The centres were at 60, 160, 260 and 360 and are now at -125, -25, 75 and 175. Only those of c
  // and d are on the screen, so Tab starts at c and, further down, Shift+Tab starts at d.
  EXPECT_EQ(walk({"tab"}), std::vector<std::string>{"c"});
  order_ = listAll();  // a new order: the focus starts afresh
  EXPECT_EQ(focused(), "none");
  EXPECT_EQ(walk({"shift+tab"}), std::vector<std::string>{"d"});
  for (Image* i : items_) i->x -= 1000;  // none on screen: the first one that can be focused
  order_ = listAll();
  EXPECT_EQ(walk({"tab"}), std::vector<std::string>{"a"});
}

TEST_F(KeyboardFocusTest, ArrivingRevealsTheTarget) {
  std::vector<std::string> revealed;
  // This order is newer than the Board's own, so it is the one the keys follow while its handle
  // lives.
  FocusOrderHandle own = engine_.addFocusOrder([&] {
    std::vector<FocusTarget> out;
    for (Image* i : items_) {
      out.push_back(focusTargetOf(*i, i->label));
      // `i` is captured by value because the loop variable is gone by the time the focus arrives.
      // Coming back to a reveals it a second time.
      out.back().reveal = [&revealed, i] { revealed.push_back(i->label); };
    }
    return out;
  });
  walk({"tab", "tab", "shift+tab"});
  EXPECT_EQ(revealed, (std::vector<std::string>{"a", "b", "a"}));
}

TEST_F(KeyboardFocusTest, TheNewestOrderCountsUntilItsHandleGoes) {
  tap("tab");
  tap("tab");
  {
    // With a single target, each Tab wraps round onto the same one, so both keys give d.
    FocusOrderHandle onlyD =
        engine_.addFocusOrder([this] { return std::vector<FocusTarget>{focusTargetOf(*items_[3], "d")}; });
    EXPECT_EQ(focused(), "none") << "the new scene's order starts with nothing focused";
    EXPECT_EQ(walk({"tab", "tab"}), (std::vector<std::string>{"d", "d"}));
  }
  // The older order is in use again, but the focus it had on b is not restored: the next Tab
  // starts at a.
  EXPECT_EQ(focused(), "none");
  EXPECT_EQ(walk({"tab"}), std::vector<std::string>{"a"});
  order_.reset();
  EXPECT_EQ(walk({"tab"}), std::vector<std::string>{"none"});
}

TEST_F(KeyboardFocusTest, ActingTouchesTheCentreAndAHeldKeyStays) {
  for (Image* i : items_) log(i);
  tap("tab");
  engine_.dispatchKey({"return", true});
  EXPECT_EQ(touches_, std::vector<std::string>{"a began 60,100"});
  tap("tab");                            // a finger held on a stays there
  // Return still holds the touch on a, so neither the press nor the release of Space changes it.
  // Only the release of Return, the key that began the touch, ends it.
  engine_.dispatchKey({"space", true});  // and one touch at a time
  engine_.dispatchKey({"space", false});
  EXPECT_EQ(focused(), "a");
  engine_.dispatchKey({"return", false});
  tap("tab");
  tap("space");
  EXPECT_EQ(touches_,
            (std::vector<std::string>{"a began 60,100", "a ended 60,100", "b began 160,100", "b ended 160,100"}));
}

TEST_F(KeyboardFocusTest, AFingerAndTheKeysNeverMakeOneTouch) {
  for (Image* i : items_) log(i);
  tap("tab");
  // A finger pressed while a key holds the touch takes it over: the key's touch is cancelled.
  engine_.dispatchKey({"space", true});
  // The cancel goes to a before the finger's press goes to c. The later release of Space no longer
  // has a touch of its own and must not end the finger's.
  engine_.dispatchTouch({TouchPhase::Began, 260, 100, 260, 100});
  engine_.dispatchKey({"space", false});
  engine_.dispatchTouch({TouchPhase::Ended, 260, 100, 260, 100});
  // A key pressed while a finger is down does nothing.
  engine_.dispatchTouch({TouchPhase::Began, 360, 100, 360, 100});
  tap("space");
  engine_.dispatchTouch({TouchPhase::Ended, 360, 100, 360, 100});
  EXPECT_EQ(touches_, (std::vector<std::string>{"a began 60,100", "a cancelled 60,100", "c began 260,100",
                                                "c ended 260,100", "d began 360,100", "d ended 360,100"}));
}

// The finger is already down when Space is pressed, so the key begins no touch and its release has
// none to end. The finger's touch on c is still open at the end.
TEST_F(KeyboardFocusTest, AFingerStartedBeforeTheKeysIsNotEndedByThem) {
  for (Image* i : items_) log(i);
  tap("tab");
  engine_.dispatchTouch({TouchPhase::Began, 260, 100, 260, 100});
  engine_.dispatchKey({"space", true});
  engine_.dispatchKey({"space", false});
  EXPECT_EQ(touches_, std::vector<std::string>{"c began 260,100"});
}

}  // namespace
}  // namespace wl

namespace wl {
namespace {

// A piece (carried) and two places it may go; the places are listed while it is held, as a
// puzzle lists them.
struct Carrying : ::testing::Test, Board {
  // Replaces the Board's plain order with one that offers the piece, or the places while it is
  // held. The key listener records the keys that the focus leaves over, so an empty listened_
  // means that the carrying took them.
  Carrying() {
    log(items_[0]);
    order_ = engine_.addFocusOrder([this] { return wl::testing::carryingOrder(engine_, *items_[0], *items_[1]); });
    keep_.add(engine_.addKeyListener([this](const KeyEvent& k) {
      listened_.push_back(k.name);
      return true;
    }));
  }
  std::vector<std::string> listened_;
};

TEST_F(Carrying, APickedUpTargetIsCarriedOverThePlacesAndPutDownByTheNextKey) {
  tap("tab");
  ASSERT_EQ(focused(), "piece");
  // The press begins a touch at the piece's centre, and the touch then moves to the first place,
  // 300,200. The release of Space doesn't end it, unlike on a target that isn't carried.
  tap("space");  // the release leaves it held
  EXPECT_EQ(focused(), "place 300");
  tap("tab");
  EXPECT_EQ(focused(), "place 400");
  tap("tab");
  EXPECT_EQ(focused(), "place 300") << "round again";
  // The press ends the touch where it stands, at 300,200, and the release that follows has nothing
  // left to do.
  tap("return");
  EXPECT_EQ(touches_, (std::vector<std::string>{"a began 60,100", "a moved 300,200", "a moved 400,250",
                                                "a moved 300,200", "a ended 300,200"}));
  EXPECT_EQ(focused(), "none") << "put down: the next key starts afresh";
  tap("tab");
  EXPECT_EQ(focused(), "piece");
  EXPECT_TRUE(listened_.empty());
}

TEST_F(Carrying, TheBackKeyPutsItDownAtHomeAndIsNoBackKeyThen) {
  tap("tab");
  tap("space");
  // The touch moves to 20,30 first and ends there, so the piece sees a normal put-down at home
  // rather than a cancel.
  tap("back");
  EXPECT_EQ(touches_,
            (std::vector<std::string>{"a began 60,100", "a moved 300,200", "a moved 20,30", "a ended 20,30"}));
  EXPECT_TRUE(listened_.empty()) << "the back key put the piece down, nothing else";
  tap("back");
  EXPECT_EQ(listened_, (std::vector<std::string>{"back", "back"})) << "and then it is the back key again";
}

TEST_F(Carrying, ADialogTakesTheReleaseOfTheBackKeyThatPutItDown) {
  tap("tab");
  tap("space");
  engine_.dispatchKey({"back", true});
  // Opened between the press and the release, so the release goes to the dialog. If the engine
  // went on waiting for it, it would swallow part of the next back key, and listened_ would hold
  // fewer than two entries.
  engine_.showAlert("T", "M", {"OK"});
  engine_.dispatchKey({"back", false});  // the dialog's
  engine_.answerTopAlert(1);
  tap("back");
  EXPECT_EQ(listened_, (std::vector<std::string>{"back", "back"})) << "the next back key is whole";
}

TEST_F(Carrying, ADialogEndsTheCarrying) {
  tap("tab");
  tap("space");
  // The dialog cancels the touch at its last position, 300,200, without moving it home. Nothing is
  // carried after that, so the back key goes to the listener, both press and release.
  engine_.showAlert("T", "M", {"OK"});
  engine_.answerTopAlert(1);
  EXPECT_EQ(touches_, (std::vector<std::string>{"a began 60,100", "a moved 300,200", "a cancelled 300,200"}));
  tap("back");
  EXPECT_EQ(listened_, (std::vector<std::string>{"back", "back"}));
}

}  // namespace
}  // namespace wl
