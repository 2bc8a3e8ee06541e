// The parents screen in keyboard play: its links in reading order, then its back button; the
// links that are not shown are passed over; a key acts on a link or the back button as a finger
// released on it does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/store_settings.h"
#include "tests/parents/parents_visit.h"
#include "tests/support/keys.h"

namespace wl::testing {
namespace {

// Arrives before any key is pressed, so a test starts with the screen usable and no focus, which
// focusedLabel reports as "none".
struct KeyVisit : ParentsVisit {
  explicit KeyVisit(const std::string& store = "google") : ParentsVisit(store, "en_US", "", "credits2", keyboardPlay()) {
    arrive();
  }
  std::string focused() { return focusedLabel(engine()); }
  void tap(const std::string& key) { tapKey(session(), key); }
  std::vector<std::string> walk(int n, const std::string& key = "tab") { return walkFocus(session(), n, key); }
};

TEST(ParentsKeyboard, TheLinksInReadingOrderThenTheBackButton) {
  // Each order ends on its first link again to show that the walk wraps: google has five stops, so
  // six tabs. On "other" the website link is at alpha 0 and drops out, which leaves four stops and
  // five tabs.
  struct Case {
    const char* store;
    std::vector<std::string> order;
  } cases[] = {
      {"google", {"rate link", "illustrator link", "publisher link", "website link", "back button", "rate link"}},
      {"other", {"rate link", "illustrator link", "publisher link", "back button", "rate link"}},
      {"nook", {"rate link", "illustrator link", "publisher link", "website link", "back button", "rate link"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store);
    KeyVisit v(c.store);
    EXPECT_EQ(v.focused(), "none");
    EXPECT_EQ(v.walk(static_cast<int>(c.order.size())), c.order);
  }
}

TEST(ParentsKeyboard, NookPanelsJoinTheOrderOnceShownRowByRow) {
  KeyVisit v("nook");
  v.walk(3);
  ASSERT_EQ(v.focused(), "publisher link");
  v.tap("space");
  v.session().ms(600);
  // The walk goes on from the publisher link. Among the panels, small panel 6 at y 70 comes before
  // the row at y 188, which then runs left to right from x 38 to x 438.
  EXPECT_EQ(v.walk(8), (std::vector<std::string>{"website link", "small panel 6", "small panel 1", "small panel 2",
                                                 "small panel 3", "small panel 4", "small panel 5", "back button"}));
  // From the back button two tabs wrap past the rate link to the illustrator link.
  v.walk(2);
  ASSERT_EQ(v.focused(), "illustrator link");
  v.tap("return");
  v.session().ms(600);
  // The small panels have faded out again and left the order, so the large ones follow the website
  // link directly.
  EXPECT_EQ(v.walk(4), (std::vector<std::string>{"publisher link", "website link", "large panel 1", "large panel 2"}));
  v.tap("space");
  // The walk ended on large panel 2, whose app has index 1.
  EXPECT_EQ(v.opened(), std::vector<std::string>{storePage(store::kNookParentsPanelApps[1])});
}

TEST(ParentsKeyboard, AKeyOnALinkOpensItAndOnTheBackButtonLeaves) {
  KeyVisit v;
  v.tap("tab");
  v.session().key("space", true);
  EXPECT_EQ(v.at("rate link").alpha, 0.5);
  EXPECT_EQ(v.plays(), std::vector<std::string>{"button.wav"});
  EXPECT_TRUE(v.opened().empty()) << "a link acts on the release";
  v.session().key("space", false);
  EXPECT_EQ(v.opened().size(), 1u);
  EXPECT_EQ(v.at("rate link").alpha, 1);

  // The rate link is the first stop, so one step backwards wraps to the last.
  v.walk(1, "shift+tab");
  ASSERT_EQ(v.focused(), "back button");
  v.tap("return");
  EXPECT_EQ(v.focused(), "none") << "the screen tore itself down";
  v.session().ms(200);
  EXPECT_EQ(v.session().app().stagewright().getNextScene(), "title");
}

TEST(ParentsKeyboard, TheBackButtonTakesNoKeyBeforeItIsArmed) {
  // Keys, like fingers, find the back button dead for 350 ms after the screen is built.
  ParentsVisit v("google", "en_US", "", "title", keyboardPlay());
  v.session().ms(5600);
  v.enter();
  // Long enough for the screen to be swapped in, yet well short of the 350 ms.
  v.session().ms(150);
  v.session().key("shift+tab", true);
  v.session().key("shift+tab", false);
  ASSERT_TRUE(v.engine().keyboardFocus());
  EXPECT_EQ(v.engine().keyboardFocus()->label, "back button");
  v.session().key("space", true);
  v.session().key("space", false);
  // Runs past the arming time, to show that the early key is dropped and not kept until the button
  // comes alive.
  v.session().ms(400);
  EXPECT_EQ(v.session().currentScene(), "credits2");
  EXPECT_FALSE(v.session().app().stagewright().busy());
}

}  // namespace
}  // namespace wl::testing
