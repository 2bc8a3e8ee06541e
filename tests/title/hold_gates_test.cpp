// The title's three hold gates — the parents button, the panel picture and the panel's cancel
// button: each fires on the 101st frame held and not on the 100th, sliding off resets it for
// good, lifting the finger ends it, and the panel's controls count a larger area as inside.
#include <gtest/gtest.h>

#include <functional>

#include "shell/store_settings.h"
#include "tests/title/title_visit.h"

namespace wl::testing {
namespace {

// One row per gate, so the same press, hold and release steps run for all three and only the
// labels, the points and the sign of success differ.
struct Gate {
  const char* name;
  const char* control;
  const char* hint;
  Point at;
  // The point has to clear the larger area that counts once a control is touched, not just the
  // drawn edge: the picture reaches 85 to each side of x 248, and 148 is 100 away.
  Point off;  // outside the control's own size
  // Asks the visit for the gate's effect. For the picture this reads opened(), which hands over
  // its entries and empties, so a later call sees only what was opened since.
  std::function<bool(TitleVisit&)> fired;
};

const Gate kGates[] = {
    {"parents button",
     "parentsButton",
     "parentsHint",
     kParentsButton,
     {300, 270},
     [](TitleVisit& v) { return v.requested() == "credits2"; }},
    {"panel picture",
     "panelPicture",
     "panelHint",
     kPanelPicture,
     {148, 264},
     [](TitleVisit& v) { return !v.opened().empty(); }},
    {"cancel button",
     "cancelButton",
     "noticesHint",
     kCancelButton,
     {93, 232},
     [](TitleVisit& v) { return v.storedBool("adsactive4") == 0; }},
};

// The frames are split 6 + 94 + 1, so the hint can be checked in mid-fade and the gate on both
// sides of its threshold within a single press.
TEST(HoldGates, FireOnTheHundredAndFirstFrameHeldNotTheHundredth) {
  for (const Gate& g : kGates) {
    SCOPED_TRACE(g.name);
    TitleVisit v;
    v.press(g.at);
    EXPECT_EQ(v.object(g.control).alpha, 0.5);
    EXPECT_EQ(v.sounds(), std::vector<std::string>{"play button.wav"});
    EXPECT_EQ(v.engine().focus(), &v.object(g.control));
    // Twelve frames make 400 ms, so six frames bring the hint to half its alpha.
    v.session().frames(6);
    EXPECT_NEAR(v.object(g.hint).alpha, 0.5, 1e-9) << "the hint fades in over 400 ms";
    v.session().frames(94);
    EXPECT_EQ(v.object(g.hint).alpha, 1);
    EXPECT_FALSE(g.fired(v)) << "100 frames";
    v.session().frames(1);
    EXPECT_TRUE(g.fired(v)) << "101 frames";
  }
}

// Ninety frames are counted before the slide, so a count that was merely paused would need only 11
// more and show up in either of the later waits.
TEST(HoldGates, SlidingOffResetsTheCountAndOnlyANewPressCountsAgain) {
  for (const Gate& g : kGates) {
    SCOPED_TRACE(g.name);
    TitleVisit v;
    v.press(g.at);
    v.session().frames(90);
    v.session().move(g.off.x, g.off.y);
    EXPECT_EQ(v.object(g.control).alpha, 1);
    v.session().frames(12);
    EXPECT_EQ(v.object(g.hint).alpha, 0) << "the hint fades out over 400 ms";
    v.session().move(g.at.x, g.at.y);
    EXPECT_EQ(v.object(g.control).alpha, 0.5) << "dimmed again";
    // Far more than 101 frames, so counting would show here whether it went on from 90 or began
    // again at 0 when the finger came back.
    v.session().frames(300);
    EXPECT_FALSE(g.fired(v)) << "no counting without a new press";
    EXPECT_EQ(v.object(g.hint).alpha, 0);
    v.session().release(g.at.x, g.at.y);
    EXPECT_EQ(v.object(g.control).alpha, 1);
    EXPECT_EQ(v.engine().focus(), nullptr);

    v.press(g.at);
    // If any of the first press's 90 frames had been kept, the gate would fire before these 100
    // are over.
    v.session().frames(100);
    EXPECT_FALSE(g.fired(v));
    v.session().frames(1);
    EXPECT_TRUE(g.fired(v)) << "a new press counts from 0";
  }
}

TEST(HoldGates, LiftingTheFingerEndsTheHold) {
  struct Lift {
    const char* what;
    // A function of the gate, because the inside and outside points differ for each control.
    std::function<Point(const Gate&)> where;
    bool cancel;
  };
  // The third case sends no move first, so the release itself has to end the hold even though the
  // gate last saw the finger inside.
  const Lift lifts[] = {
      {"released inside", [](const Gate& g) { return g.at; }, false},
      {"cancelled inside", [](const Gate& g) { return g.at; }, true},
      {"released outside with no movement report before", [](const Gate& g) { return g.off; }, false},
  };
  for (const Gate& g : kGates) {
    for (const Lift& l : lifts) {
      SCOPED_TRACE(std::string(g.name) + ", " + l.what);
      TitleVisit v;
      v.press(g.at);
      // Two frames short of firing, so a count that outlived the lift would fire on the second of
      // the 300 frames below.
      v.session().frames(99);
      const Point p = l.where(g);
      if (l.cancel)
        v.session().cancel(p.x, p.y);
      else
        v.session().release(p.x, p.y);
      EXPECT_EQ(v.object(g.control).alpha, 1);
      EXPECT_EQ(v.engine().focus(), nullptr);
      v.session().frames(300);
      EXPECT_FALSE(g.fired(v));
      EXPECT_EQ(v.object(g.hint).alpha, 0);
    }
  }
}

// The larger area matters only after a press has landed on the drawn control; a press that starts
// between the drawn edge and that area must do nothing.
TEST(HoldGates, PanelControlsCountTheirOwnSizeAsInsideOnceTouched) {
  struct Case {
    const char* what;
    const char* control;
    Point press;
    Point moveTo;
    bool reached;  // the press landed on the drawn control
    bool inside;   // the move stays inside the control's own size
  };
  // The picture's own half size is 85 by 72 about (248, 264) and the cancel button's is 18.5 about
  // (63, 232). The edge itself counts as inside: 85 still holds, 85.5 does not.
  const Case cases[] = {
      {"picture: beyond its drawn edge", "panelPicture", kPanelPicture, {248 + 60, 264 - 50}, true, true},
      {"picture: on the edge of its own size", "panelPicture", kPanelPicture, {248 + 85, 264 + 72}, true, true},
      {"picture: just past its own size", "panelPicture", kPanelPicture, {248 + 85.5, 264}, true, false},
      {"picture: a press beside the drawn picture", "panelPicture", {248 + 60, 264}, {248 + 60, 264}, false, true},
      {"cancel: beyond its drawn edge", "cancelButton", kCancelButton, {63 + 15, 232 - 15}, true, true},
      {"cancel: on the edge of its own size", "cancelButton", kCancelButton, {63 - 18.5, 232 + 18.5}, true, true},
      {"cancel: just past its own size", "cancelButton", kCancelButton, {63, 232 + 19}, true, false},
      {"cancel: a press beside the drawn button", "cancelButton", {63 + 15, 232}, {63 + 15, 232}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TitleVisit v;
    v.press(c.press);
    // The press sound tells whether the touch reached the control, before any move can change its
    // look.
    EXPECT_EQ(v.sounds().size(), c.reached ? 1u : 0u);
    v.session().move(c.moveTo.x, c.moveTo.y);
    // Both are needed: a press beside the drawn picture stays within its own size, yet never
    // starts a count.
    const bool counting = c.reached && c.inside;
    EXPECT_EQ(v.object(c.control).alpha, counting ? 0.5 : 1);
    v.session().frames(101);
    const bool fired = std::string(c.control) == "panelPicture" ? !v.opened().empty() : v.storedBool("adsactive4") == 0;
    EXPECT_EQ(fired, counting);
  }
}

TEST(PromotionGate, OpensItsTargetOnceAndTheTitleStays) {
  TitleVisit v;
  v.press(kPanelPicture);
  v.session().frames(101);
  // Kept in a variable because reading empties the list; the later check then sees only what was
  // opened after this.
  const auto opened = v.opened();
  ASSERT_EQ(opened.size(), 1u);
  // The finger is still down here: on firing, the gate itself restores the control and gives up
  // the touch focus, without waiting for the release.
  EXPECT_EQ(v.object("panelPicture").alpha, 1);
  EXPECT_EQ(v.engine().focus(), nullptr);
  v.session().frames(12);
  EXPECT_EQ(v.object("panelHint").alpha, 0);
  v.session().frames(300);
  EXPECT_EQ(v.opened(), std::vector<std::string>{}) << "once per press";
  v.session().release(kPanelPicture.x, kPanelPicture.y);
  EXPECT_EQ(v.stagewright().getCurrScene(), "title");
  EXPECT_EQ(v.requested(), "");
  EXPECT_EQ(v.listening(), armedControls());
  EXPECT_EQ(v.engine().loadedSounds(), std::vector<std::string>{"button.wav"});
  v.tap({300, 143});
  v.session().ms(100);
  EXPECT_EQ(v.requested(), "puzzle2") << "the title still works";
}

TEST(PromotionGate, TheFirstTitleEverTargetsARandomIndexAndLaterTitlesIndexSeven) {
  struct Case {
    const char* storefront;
    // The parity of the index chooses between them. The nook row's pair is not read, as both
    // expectations below take that store's pages from its own list.
    std::string odd, even;  // "url …" or "page …"; the Nook store has one product per index
  };
  const std::string url = "url ";
  const Case cases[] = {
      {"google", url + store::kAndroidOtherAppPage, url + store::kAndroidIllustratorSearch},
      {"samsung", url + store::kSamsungPublisherSeller, url + store::kSamsungIllustratorSeller},
      {"windows", url + store::kWindowsPublisherSearch, url + store::kWindowsPublisherSearch},
      {"amazon", url + store::kAmazonPublisherListing, url + store::kAmazonIllustratorListing},
      {"apple", url + store::kApplePublisherApps, url + store::kAppleIllustratorApps},
      {"nook", "", ""},
  };
  for (const Case& c : cases) {
    // Indexed by parity: seen[1] is set by an odd index, seen[0] by an even one.
    bool seen[2] = {false, false};
    // Clocks that give both parities of the random index.
    for (double clock : {1700000000.0, 1700000001.0, 1700000006.0, 1700000007.0}) {
      SCOPED_TRACE(std::string(c.storefront) + " " + std::to_string(clock));
      SessionOptions o = storefront(c.storefront);
      o.clockSeconds = clock;
      TitleVisit v(o);
      // The pick is already stored once the title is built, so it can be read before any touch.
      const double picked = v.storedNumber("pickedad");
      ASSERT_GE(picked, 1);
      ASSERT_LE(picked, 6);
      const int index = static_cast<int>(picked);
      seen[index % 2] = true;
      EXPECT_EQ(static_cast<Image&>(v.object("panelBanner")).file(), "ad7-en.png") << "the pictures stay";
      v.press(kPanelPicture);
      v.session().frames(101);
      // The list counts from 0 and the stored index from 1, so index 3 reads entry 2.
      const std::string expected = std::string(c.storefront) == "nook"
                                       ? std::string("page ") + store::kNookPanelApps[index - 1]
                                       : (index % 2 == 1 ? c.odd : c.even);
      EXPECT_EQ(v.opened(), std::vector<std::string>{expected}) << "index " << index;
      v.session().release(kPanelPicture.x, kPanelPicture.y);

      // The same visit goes on, so the new title finds the earlier pick stored and is no longer
      // the first. Index 7 is odd, hence c.odd below.
      v.relaunch();
      v.press(kPanelPicture);
      v.session().frames(101);
      const std::string seventh =
          std::string(c.storefront) == "nook" ? std::string("page ") + store::kNookPanelApps[6] : c.odd;
      EXPECT_EQ(v.opened(), std::vector<std::string>{seventh}) << "a later title targets index 7";
    }
    // Without this check, clocks that all gave one parity would leave half of the expected targets
    // untested while the test still passed.
    EXPECT_TRUE(seen[0] && seen[1]) << c.storefront << ": the clocks no longer give both parities";
  }
}

TEST(RemovalGate, FadesThePanelOutForGoodAndLetsTouchesThrough) {
  TitleVisit v;
  v.press(kCancelButton);
  v.session().frames(101);
  EXPECT_EQ(v.storedBool("adsactive4"), 0);
  const char* panel[] = {"plainBanner", "panelBanner", "panelPicture", "cancelButton", "noticesHint"};
  // Nine frames are 300 ms, half of the fade; the next nine complete it.
  v.session().frames(9);
  for (const char* p : panel) EXPECT_GT(v.object(p).alpha, 0) << p << ": fading over 600 ms";
  v.session().frames(9);
  for (const char* p : panel) EXPECT_EQ(v.object(p).alpha, 0) << p;

  // The counter runs on under the finger and changes nothing more.
  v.session().move(kCancelButton.x + 2, kCancelButton.y);
  // Longer than a full hold, and the move before it stays inside the button, which would dim a
  // live control to 0.5 and so bring it back into sight.
  v.session().frames(120);
  EXPECT_EQ(v.object("cancelButton").alpha, 0) << "a removed panel stays out of sight";
  v.session().release(kCancelButton.x + 2, kCancelButton.y);
  for (const char* p : panel) EXPECT_EQ(v.object(p).alpha, 0) << p;
  EXPECT_EQ(v.storedBool("adsactive4"), 0);
  EXPECT_EQ(v.stagewright().getCurrScene(), "title");
  // Discards the sound of the press that removed the panel, so the loop below sees only new ones.
  v.sounds();

  for (Point at : {kPanelPicture, kCancelButton}) {
    // Read afresh for each point, since the drag at the first one has already shifted the strip.
    const double before = v.strip();
    v.press(at);
    v.session().frames(120);
    v.session().move(at.x - 8, at.y);
    v.session().release(at.x - 8, at.y);
    EXPECT_EQ(v.sounds(), std::vector<std::string>{}) << at.x;
    EXPECT_EQ(v.opened(), std::vector<std::string>{}) << at.x;
    EXPECT_EQ(v.strip(), before) << "the first report after a frame only anchors the background drag";
    // No frame runs between this press and its move, unlike in the first gesture, so here the move
    // does shift the strip.
    v.press(at);
    v.session().move(at.x - 8, at.y);
    v.session().release(at.x - 8, at.y);
    EXPECT_EQ(v.strip(), before - 10) << "the background below drags the strip";
  }
}

}  // namespace
}  // namespace wl::testing
