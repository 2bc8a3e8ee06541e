// The title in keyboard play: the focus order (thumbnails left to right, the parents button, the
// panel's controls), the strip brought along as a drag would leave it, what cannot be seen passed
// over, a thumbnail opened by a key, and the hold gates, which a key opens only when held down
// the full 101 frames, as a finger must.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scenes/title/strip.h"
#include "tests/support/keys.h"
#include "tests/title/title_visit.h"

namespace wl::testing {
namespace {

SessionOptions keyboard(const char* store = "google") {
  SessionOptions o = storefront(store);
  o.play.keyboard = true;
  return o;
}

std::string focused(TitleVisit& v) { return focusedLabel(v.engine()); }
void tap(TitleVisit& v, const char* key) { tapKey(v.session(), key); }
std::vector<std::string> walk(TitleVisit& v, int n, const char* key = "tab") { return walkFocus(v.session(), n, key); }

std::vector<std::string> thumbs(std::size_t from, std::size_t to) {
  std::vector<std::string> out;
  for (std::size_t k = from; k <= to; ++k) out.push_back(title::thumbnailLabel(k));
  return out;
}

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(TitleKeyboard, TheOrderIsTheThumbnailsThenTheParentsButtonAndThePanel) {
  TitleVisit v(keyboard());
  EXPECT_EQ(focused(v), "none");
  const auto all = concat(thumbs(1, 12), {"parentsButton", "panelPicture", "cancelButton"});
  EXPECT_EQ(walk(v, 16), concat(all, {"thumb1"})) << "and round again";
  EXPECT_EQ(walk(v, 2, "shift+tab"), (std::vector<std::string>{"cancelButton", "panelPicture"}));
  const auto f = v.engine().keyboardFocus();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->image, "ad7pic.jpg");
  EXPECT_EQ(f->centre.x, kPanelPicture.x);
  EXPECT_EQ(f->centre.y, kPanelPicture.y);
}

TEST(TitleKeyboard, TheStripFollowsTheFocusAsADragWouldLeaveIt) {
  TitleVisit v(keyboard());
  // Thumbnails 1 and 2 are whole on the screen at the start; the third needs the strip moved.
  walk(v, 2);
  EXPECT_EQ(v.strip(), 100);
  struct Step {
    const char* key;
    const char* focus;
    double strip;
  } steps[] = {
      {"right", "thumb3", 100 - (100 + 400 + 85 - 480)},  // thumbnail 3's right edge on the screen's
      {"right", "thumb4", -205},
      {"left", "thumb3", -205},  // whole on screen already: nothing moves
      {"left", "thumb2", -115},
      {"left", "thumb1", 85},  // its left edge on the screen's
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.focus);
    tap(v, s.key);
    EXPECT_EQ(focused(v), s.focus);
    EXPECT_DOUBLE_EQ(v.strip(), s.strip);
  }
  // To the last and round to the first: each one whole on screen, the strip within its bounds.
  for (std::size_t k = 2; k <= title::kThumbnailCount; ++k) {
    tap(v, "tab");
    const Bounds b = v.thumb(k).contentBounds();
    EXPECT_GE(b.xMin, 0) << k;
    EXPECT_LE(b.xMax, kContentWidth) << k;
    EXPECT_GT(v.strip(), title::kStripLeftBound);
    EXPECT_LT(v.strip(), title::kStripRightBound);
  }
  EXPECT_DOUBLE_EQ(v.strip(), 480 - 85 - 2200);
  walk(v, 4);
  EXPECT_EQ(focused(v), "thumb1");
  EXPECT_DOUBLE_EQ(v.strip(), 85);
}

TEST(TitleKeyboard, BackFromAPuzzleTheFirstKeyLandsOnAThumbnailInView) {
  // A strip left with thumbnail 4 at x 95: the first key goes there and moves nothing.
  TitleVisit v(keyboard());
  const double x0 = v.thumb(1).x + 1;
  v.press({x0, 143});
  v.session().move(x0 - 120, 143);
  v.session().move(x0 - 605, 143);
  v.session().release(x0 - 605, 143);
  ASSERT_DOUBLE_EQ(v.strip(), 100 - 605);
  tap(v, "tab");
  EXPECT_EQ(focused(v), "thumb4");
  EXPECT_DOUBLE_EQ(v.strip(), 100 - 605);
}

TEST(TitleKeyboard, WhatCannotBeSeenIsPassedOver) {
  struct Case {
    const char* what;
    const char* store;
    std::function<void(TitleVisit&)> before;
    std::vector<std::string> afterThumbnails;
  } cases[] = {
      {"all shown", "google", {}, {"parentsButton", "panelPicture", "cancelButton", "thumb1"}},
      {"the store \"other\": no parents button, no panel", "other", {}, {"thumb1"}},
      {"the panel removed",
       "google",
       [](TitleVisit& v) {
         v.press(kCancelButton);
         v.session().frames(101);
         v.session().release(kCancelButton.x, kCancelButton.y);
         v.session().ms(700);
       },
       {"parentsButton", "thumb1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TitleVisit v(keyboard(c.store));
    if (c.before) c.before(v);
    walk(v, 12);
    EXPECT_EQ(walk(v, static_cast<int>(c.afterThumbnails.size())), c.afterThumbnails);
  }
}

TEST(TitleKeyboard, AKeyOnAThumbnailIsATapAndOpensItsPuzzle) {
  for (const char* key : {"space", "return"}) {
    SCOPED_TRACE(key);
    TitleVisit v(keyboard());
    walk(v, 5);
    const double place = v.strip();
    v.session().key(key, true);
    EXPECT_EQ(v.thumb(5).alpha, 0.5) << "pressed, as by a finger";
    EXPECT_EQ(v.requested(), "");
    v.session().key(key, false);
    EXPECT_EQ(v.storedNumber("puzzleplace"), place);
    EXPECT_EQ(focused(v), "none") << "the title tore itself down";
    v.session().ms(100);
    EXPECT_EQ(v.requested(), "puzzle5");
  }
}

TEST(TitleKeyboard, AHoldGateOpensOnlyForAKeyHeldTheFull101Frames) {
  struct Gate {
    const char* control;
    int tabs;
    std::function<bool(TitleVisit&)> fired;
  } gates[] = {
      {"parentsButton", 13, [](TitleVisit& v) { return v.requested() == "credits2"; }},
      {"panelPicture", 14, [](TitleVisit& v) { return !v.opened().empty(); }},
      {"cancelButton", 15, [](TitleVisit& v) { return v.storedBool("adsactive4") == 0; }},
  };
  for (const Gate& g : gates) {
    SCOPED_TRACE(g.control);
    {
      TitleVisit v(keyboard());
      walk(v, g.tabs);
      ASSERT_EQ(focused(v), g.control);
      v.session().key("space", true);
      EXPECT_EQ(v.object(g.control).alpha, 0.5);
      EXPECT_EQ(v.sounds(), std::vector<std::string>{"play button.wav"});
      v.session().frames(100);
      EXPECT_FALSE(g.fired(v)) << "100 frames";
      v.session().frames(1);
      EXPECT_TRUE(g.fired(v)) << "101 frames";
      v.session().key("space", false);
    }
    {
      TitleVisit v(keyboard());
      walk(v, g.tabs);
      v.session().key("return", true);
      v.session().frames(100);
      v.session().key("return", false);
      EXPECT_EQ(v.object(g.control).alpha, 1);
      v.session().frames(300);
      EXPECT_FALSE(g.fired(v)) << "let go after 100 frames";
      // Tab while held is a finger that stays: the count goes on, the focus with it.
      v.session().key("return", true);
      v.session().frames(50);
      tap(v, "tab");
      EXPECT_EQ(focused(v), g.control);
      v.session().frames(51);
      EXPECT_TRUE(g.fired(v)) << "a new hold of 101 frames";
    }
  }
}

TEST(TitleKeyboard, WithoutKeyboardPlayTheKeysDoWhatTheyAlwaysDid) {
  TitleVisit v;
  for (const char* k : {"tab", "right", "down", "space", "return", "shift+tab"}) tap(v, k);
  v.session().key("space", true);
  v.session().frames(150);
  EXPECT_EQ(focused(v), "none");
  EXPECT_EQ(v.strip(), 100);
  EXPECT_EQ(v.requested(), "");
  EXPECT_EQ(v.sounds(), std::vector<std::string>{});
  EXPECT_TRUE(v.opened().empty());
  for (std::size_t k = 1; k <= title::kThumbnailCount; ++k) EXPECT_EQ(v.thumb(k).alpha, 1);
}

}  // namespace
}  // namespace wl::testing
