// On a Nook build the links to more apps reveal the illustrator's or the publisher's panels in
// place, with 600 ms fades, and each shown panel opens its app's page in the Nook store.
#include <gtest/gtest.h>

#include <array>

#include "shell/store_settings.h"
#include "tests/parents/parents_visit.h"

namespace wl::testing {
namespace {

const std::array<const char*, 8> kPanels = {"large panel 1", "large panel 2", "small panel 1", "small panel 2",
                                            "small panel 3", "small panel 4", "small panel 5", "small panel 6"};

std::string page(std::size_t panel) { return storePage(store::kNookParentsPanelApps[panel]); }

class NookPanels : public ::testing::Test {
 protected:
  NookPanels() : v("nook") { v.arrive(); }
  std::array<double, 8> alphas() {
    std::array<double, 8> a{};
    for (std::size_t i = 0; i < 8; ++i) a[i] = v.at(kPanels[i]).alpha;
    return a;
  }
  // Where the centre of each panel is, after the tap there: what opened and how many clicks.
  struct Outcome {
    std::vector<std::string> opened;
    std::size_t clicks;
  };
  Outcome tapAt(const DisplayObject& o) {
    v.press(o.x, o.y);
    v.release(o.x, o.y);
    return {v.opened(), v.plays().size()};
  }
  ParentsVisit v;
};

TEST_F(NookPanels, HiddenUntilALinkRevealsThem) {
  for (double a : alphas()) EXPECT_EQ(a, 0);
  for (const char* p : kPanels) {
    EXPECT_TRUE(v.at(p).hasTouchListener()) << p;
    const Outcome o = tapAt(v.at(p));
    EXPECT_TRUE(o.opened.empty()) << p;
    EXPECT_EQ(o.clicks, 0u) << p << ": a panel at alpha 0 takes no touch";
  }
}

TEST_F(NookPanels, EachLinkShowsItsGroupOver600ms) {
  struct Case {
    const char* link;
    std::array<double, 8> shown;
  };
  const Case cases[] = {{"illustrator link", {1, 1, 0, 0, 0, 0, 0, 0}},
                        {"publisher link", {0, 0, 1, 1, 1, 1, 1, 1}},
                        {"illustrator link", {1, 1, 0, 0, 0, 0, 0, 0}}};
  std::array<double, 8> from = alphas();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    v.tap(c.link);
    EXPECT_TRUE(v.opened().empty());
    EXPECT_EQ(v.engine().fadeCount(), 8u);
    v.session().ms(300);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(alphas()[i], (from[i] + c.shown[i]) / 2, 1e-9) << kPanels[i];
    v.session().ms(300);
    EXPECT_EQ(alphas(), c.shown);
    EXPECT_EQ(v.engine().fadeCount(), 0u);
    from = c.shown;
  }
}

TEST_F(NookPanels, ARevealOvertakingAnotherTakesOverItsFades) {
  v.tap("illustrator link");
  v.session().ms(300);
  v.tap("publisher link");
  EXPECT_EQ(v.engine().fadeCount(), 8u) << "one fade per panel, not two pulling against each other";
  v.session().ms(300);
  EXPECT_NEAR(v.at("large panel 1").alpha, 0.25, 1e-9);
  EXPECT_NEAR(v.at("small panel 1").alpha, 0.5, 1e-9);
  v.session().ms(300);
  EXPECT_EQ(alphas(), (std::array<double, 8>{0, 0, 1, 1, 1, 1, 1, 1}));
}

TEST_F(NookPanels, ShownPanelsOpenTheirAppsPage) {
  struct Case {
    const char* link;
    // What a tap at each panel's centre opens, in kPanels order (a hidden panel may lie under a
    // shown one: small panel 2 sits inside large panel 1, small panel 4 inside large panel 2).
    std::array<int, 8> opens;  // index into the panel ids, -1 for nothing
  };
  const Case cases[] = {{"illustrator link", {0, 1, -1, 0, -1, 1, -1, -1}},
                        {"publisher link", {3, 5, 2, 3, 4, 5, 6, 7}}};
  for (const Case& c : cases) {
    v.tap(c.link);
    v.session().ms(600);
    v.opened();
    v.plays();
    for (std::size_t i = 0; i < 8; ++i) {
      SCOPED_TRACE(std::string(c.link) + " then " + kPanels[i]);
      const Outcome o = tapAt(v.at(kPanels[i]));
      const int want = c.opens[i];
      EXPECT_EQ(o.opened, want < 0 ? std::vector<std::string>{} : std::vector<std::string>{page(want)});
      EXPECT_EQ(o.clicks, want < 0 ? 0u : 1u);
      EXPECT_EQ(v.at(kPanels[i]).alpha, c.link == std::string("illustrator link") ? (i < 2 ? 1 : 0) : (i < 2 ? 0 : 1))
          << "a panel released inside is bright again";
    }
  }
}

TEST_F(NookPanels, DuringAFadeEveryPartlyShownPanelTakesTouches) {
  v.tap("illustrator link");
  v.session().ms(600);
  v.tap("publisher link");
  v.session().ms(300);
  v.plays();
  v.opened();
  // Small panel 2 lies over large panel 1 here; both are half shown.
  DisplayObject& large = v.at("large panel 1");
  DisplayObject& small = v.at("small panel 2");
  v.press(150, 188);
  EXPECT_EQ(v.plays().size(), 2u);
  EXPECT_EQ(large.alpha, 0.5);
  EXPECT_EQ(small.alpha, 0.5);
  v.release(150, 188);
  EXPECT_EQ(v.opened(), std::vector<std::string>{page(0)}) << "the lower panel captured last";

  // A half shown panel with nothing over it.
  EXPECT_EQ(tapAt(v.at("small panel 1")).opened, std::vector<std::string>{page(2)});

  // The fades go on from where the touches left the panels.
  v.session().ms(300);
  EXPECT_EQ(alphas(), (std::array<double, 8>{0, 0, 1, 1, 1, 1, 1, 1}));
}

TEST_F(NookPanels, APanelCaughtAsItFadesOutKeepsTheTouch) {
  v.tap("publisher link");
  v.session().ms(600);
  v.tap("illustrator link");
  v.session().ms(300);
  v.opened();
  DisplayObject& p = v.at("small panel 1");
  v.press(p.x, p.y);
  EXPECT_EQ(v.engine().focus(), &p);
  v.session().ms(400);
  EXPECT_EQ(p.alpha, 0) << "the fade carries on under the finger";
  v.release(p.x, p.y);
  EXPECT_EQ(v.opened(), std::vector<std::string>{page(2)});
  EXPECT_EQ(v.engine().focus(), nullptr);
  EXPECT_EQ(p.alpha, 0) << "hidden with its group, not left bright on its own";
  // Once faded out, it takes no new touch.
  EXPECT_TRUE(tapAt(p).opened.empty());
}

TEST_F(NookPanels, OverlapsBetweenPanelsAndWithTheWebsiteLink) {
  v.tap("publisher link");
  v.session().ms(600);
  v.plays();
  v.opened();
  struct Case {
    double x, y;
    const char* upper;
    const char* lower;
    int opens;  // the lower one's panel index, or -1 for the website
  };
  const Case cases[] = {{88, 188, "small panel 2", "small panel 1", 2},
                        {188, 188, "small panel 3", "small panel 2", 3},
                        {288, 188, "small panel 4", "small panel 3", 4},
                        {388, 188, "small panel 5", "small panel 4", 5},
                        {410, 110, "website link", "small panel 6", 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lower);
    v.press(c.x, c.y);
    EXPECT_EQ(v.plays().size(), 2u);
    EXPECT_EQ(v.at(c.upper).alpha, 0.5);
    EXPECT_EQ(v.at(c.lower).alpha, 0.5);
    v.release(c.x, c.y);
    EXPECT_EQ(v.opened(), std::vector<std::string>{page(static_cast<std::size_t>(c.opens))});
    EXPECT_EQ(v.at(c.lower).alpha, 1);
    EXPECT_EQ(v.at(c.upper).alpha, 0.5);
    v.tap(c.upper);  // a full press brightens it again
    v.opened();
    v.plays();
  }
}

TEST(ParentsPanels, OtherBuildsLeaveThePanelsInert) {
  for (const char* store : {"google", "apple", "amazon", "samsung", "windows", "other"}) {
    ParentsVisit v(store);
    v.arrive();
    v.tap("illustrator link");
    v.tap("publisher link");
    v.session().ms(700);
    for (const char* p : kPanels) {
      EXPECT_FALSE(v.at(p).hasTouchListener()) << store << " " << p;
      EXPECT_EQ(v.at(p).alpha, 0) << store << " " << p;
    }
  }
}

}  // namespace
}  // namespace wl::testing
