// The parents screen's buttons: press, slide off, slide back, release inside or outside, cancel;
// touches that did not begin on a button; and two buttons under one finger.
#include <gtest/gtest.h>

#include <limits>

#include "shell/store_settings.h"
#include "tests/parents/parents_visit.h"

namespace wl::testing {
namespace {

struct Link {
  const char* label;
  std::string opens;          // on a google build
  double outsideX, outsideY;  // a point off the link and off every other button
};

std::vector<Link> links() {
  return {{"rate link", url(store::kAndroidAppPage), 240, 250},
          {"illustrator link", url(store::kAndroidIllustratorSearch), 440, 65},
          {"publisher link", url(store::kAndroidPublisherSearch), 440, 93},
          {"website link", url(store::kWebsite), 240, 250}};
}

class ParentsButtons : public ::testing::Test {
 protected:
  ParentsButtons() { v.arrive(); }
  ParentsVisit v;
};

TEST_F(ParentsButtons, PressSlideOffSlideBackAndRelease) {
  for (const Link& l : links()) {
    SCOPED_TRACE(l.label);
    DisplayObject& o = v.at(l.label);
    v.press(o.x, o.y);
    EXPECT_EQ(o.alpha, 0.5);
    EXPECT_EQ(v.plays(), std::vector<std::string>{"button.wav"});
    EXPECT_EQ(v.engine().focus(), &o);
    v.move(l.outsideX, l.outsideY);
    EXPECT_EQ(o.alpha, 1);
    v.move(o.x + o.width / 2, o.y + o.height / 2);  // the corner counts as inside
    EXPECT_EQ(o.alpha, 0.5);
    EXPECT_TRUE(v.opened().empty()) << "nothing happens before the release";
    v.release(o.x - o.width / 2, o.y);
    EXPECT_EQ(o.alpha, 1);
    EXPECT_EQ(v.opened(), std::vector<std::string>{l.opens});
    EXPECT_EQ(v.engine().focus(), nullptr);
    EXPECT_TRUE(v.plays().empty()) << "only the press clicks";
  }
}

TEST_F(ParentsButtons, ReleasingOutsideOpensNothing) {
  for (const Link& l : links()) {
    SCOPED_TRACE(l.label);
    DisplayObject& o = v.at(l.label);
    v.press(o.x, o.y);
    v.move(l.outsideX, l.outsideY);
    v.release(l.outsideX, l.outsideY);
    EXPECT_TRUE(v.opened().empty());
    EXPECT_EQ(o.alpha, 1);
    EXPECT_EQ(v.engine().focus(), nullptr);
    // Even when no move was reported on the way out.
    v.press(o.x, o.y);
    v.release(l.outsideX, l.outsideY);
    EXPECT_TRUE(v.opened().empty());
    EXPECT_EQ(o.alpha, 1);
  }
}

TEST_F(ParentsButtons, ACancelledTouchOnlyLetsGo) {
  DisplayObject& rate = v.at("rate link");
  v.press(rate.x, rate.y);
  v.session().cancel(rate.x, rate.y);
  EXPECT_EQ(v.engine().focus(), nullptr);
  EXPECT_TRUE(v.opened().empty());
  // The press is over: a release arriving afterwards is no longer the rate link's.
  v.release(rate.x, rate.y);
  EXPECT_TRUE(v.opened().empty());
  v.tap("rate link");
  EXPECT_EQ(v.opened(), std::vector<std::string>{url(store::kAndroidAppPage)});
}

TEST_F(ParentsButtons, ATouchThatBeganElsewhereNeverActs) {
  DisplayObject& site = v.at("website link");
  v.press(240, 250);  // the corner decoration and the credits: pictures only
  EXPECT_TRUE(v.plays().empty());
  v.move(site.x, site.y);
  EXPECT_EQ(site.alpha, 1);
  v.release(site.x, site.y);
  EXPECT_TRUE(v.opened().empty());
}

TEST_F(ParentsButtons, OddCoordinatesDoNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (double x : {nan, inf, -inf, 1e300}) {
    v.press(x, x);
    v.move(x, 32);
    v.release(x, x);
  }
  DisplayObject& rate = v.at("rate link");
  v.press(rate.x, rate.y);
  v.move(nan, nan);
  EXPECT_EQ(rate.alpha, 1);
  v.release(nan, nan);
  EXPECT_TRUE(v.opened().empty());
  EXPECT_EQ(v.session().currentScene(), "credits2");
}

TEST_F(ParentsButtons, OverlappingButtonsBothDimAndTheLowerOneTakesTheTouch) {
  DisplayObject& site = v.at("website link");
  DisplayObject& publisher = v.at("publisher link");
  v.press(240, 105.5);  // the strip where the website link lies over the publisher link
  EXPECT_EQ(site.alpha, 0.5);
  EXPECT_EQ(publisher.alpha, 0.5);
  EXPECT_EQ(v.plays(), (std::vector<std::string>{"button.wav", "button.wav"}));
  EXPECT_EQ(v.engine().focus(), &publisher);
  v.move(240, 125);  // off the publisher link, well inside the website link
  EXPECT_EQ(publisher.alpha, 1);
  EXPECT_EQ(site.alpha, 0.5) << "the upper one no longer hears this touch";
  v.move(240, 95);
  v.release(240, 95);
  EXPECT_EQ(v.opened(), std::vector<std::string>{url(store::kAndroidPublisherSearch)});
  EXPECT_EQ(site.alpha, 0.5) << "dim until its next full press";

  // A later touch that slides onto the still dim website link does not wake its old press.
  v.press(240, 250);
  v.move(240, 125);
  v.release(240, 125);
  EXPECT_TRUE(v.opened().empty());
  EXPECT_EQ(site.alpha, 0.5);

  v.tap("website link");
  EXPECT_EQ(site.alpha, 1);
  EXPECT_EQ(v.opened(), std::vector<std::string>{url(store::kWebsite)});
}

TEST_F(ParentsButtons, TheOverlapReleasedInsideTheUpperOnlyOpensNothing) {
  v.press(240, 105.5);
  v.plays();
  v.release(240, 130);  // inside the website link, outside the publisher link that holds the touch
  EXPECT_TRUE(v.opened().empty());
  EXPECT_EQ(v.at("publisher link").alpha, 1);
}

}  // namespace
}  // namespace wl::testing
