// The kiosk option: nobody is asked anything and nothing outside the app is opened. The back key
// on the title asks nothing and does nothing, the rating prompt never comes, and the store and web
// targets of the promotion panel and the parents screen open nothing (their buttons still react).
// Each case runs without the option too, to show that it reaches what the kiosk stops.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "shell/rating.h"
#include "shell/store_settings.h"
#include "tests/reliability/numbered_saves.h"
#include "tools/replay/session.h"

namespace wl::testing {
namespace {

constexpr double kLiveMs = 5600;  // the first scene has faded in and takes touches

std::string readText(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Outcome {
  std::vector<std::string> alerts;  // titles of the dialogs up
  std::vector<std::string> opened;
  bool exited = false;
};

Outcome outcome(ReplaySession& s) {
  Outcome o;
  for (const Alert& a : s.engine().alerts()) o.alerts.push_back(a.title);
  for (const OpenRequest& r : s.takeOpened())
    o.opened.push_back(r.kind == OpenRequest::Url ? "url " + r.target
                       : r.kind == OpenRequest::StorePopup
                           ? (r.mode == StorePopupMode::Rating ? "rating " : "page ") + r.target
                           : "review");
  o.exited = s.engine().exitRequested();
  return o;
}

void tapAt(ReplaySession& s, const std::string& label) {
  const DisplayObject* o = s.findLabelled(label);
  ASSERT_NE(o, nullptr) << label;
  const double x = o->x, y = o->y;
  s.press(x, y);
  s.release(x, y);
}

struct Case {
  const char* what;
  const char* storefront;
  const char* scene;        // what the start-up hands over to
  const char* ratingState;  // written into "rating.data" before the launch ("" none)
  const char* platform;     // and its version, for the review prompt
  double atMs;              // when it acts
  std::function<void(ReplaySession&)> act;
  Outcome without;  // what happens without the option (each address by its beginning)
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"back key on the title",
       "google",
       "title",
       "",
       "desktop",
       kLiveMs,
       [](ReplaySession& s) { s.keyBack(); },
       {{"Exit App"}, {}}},
      {"back key while the title fades in",
       "google",
       "title",
       "",
       "desktop",
       4600,
       [](ReplaySession& s) { s.keyBack(); },
       {{"Exit App"}, {}}},
      {"the rating prompt's launch",
       "google",
       "title",
       "2",
       "desktop",
       kLiveMs,
       [](ReplaySession&) {},
       {{"Enjoying Wavelorn?"}, {}}},
      {"the review prompt's launch", "apple", "title", "2", "ios", kLiveMs, [](ReplaySession&) {}, {{}, {"review"}}},
      {"the panel picture held",
       "google",
       "title",
       "",
       "desktop",
       kLiveMs,
       [](ReplaySession& s) {
         s.press(248, 264);
         s.frames(101);
         s.release(248, 264);
       },
       // The first title ever picks the panel's target at random: the store is what counts.
       {{}, {"url market://"}}},
      {"the panel picture held, Nook",
       "nook",
       "title",
       "",
       "desktop",
       kLiveMs,
       [](ReplaySession& s) {
         s.press(248, 264);
         s.frames(101);
       },
       {{}, {"page "}}},
      {"the rate link",
       "google",
       "credits2",
       "",
       "desktop",
       kLiveMs,
       [](ReplaySession& s) { tapAt(s, "rate link"); },
       {{}, {std::string("url ") + store::kAndroidAppPage}}},
      {"the illustrator link",
       "google",
       "credits2",
       "",
       "desktop",
       kLiveMs,
       [](ReplaySession& s) { tapAt(s, "illustrator link"); },
       {{}, {std::string("url ") + store::kAndroidIllustratorSearch}}},
      {"the publisher link",
       "google",
       "credits2",
       "",
       "desktop",
       kLiveMs,
       [](ReplaySession& s) { tapAt(s, "publisher link"); },
       {{}, {std::string("url ") + store::kAndroidPublisherSearch}}},
      {"the website link",
       "samsung",
       "credits2",
       "",
       "desktop",
       kLiveMs,
       [](ReplaySession& s) { tapAt(s, "website link"); },
       {{}, {std::string("url ") + store::kWebsite}}},
      {"the rate link, Nook",
       "nook",
       "credits2",
       "",
       "desktop",
       kLiveMs,
       [](ReplaySession& s) { tapAt(s, "rate link"); },
       {{}, {std::string("rating ") + store::kNookAppId}}},
      {"a Nook panel of the parents screen",
       "nook",
       "credits2",
       "",
       "desktop",
       kLiveMs,
       [](ReplaySession& s) {
         tapAt(s, "illustrator link");
         s.ms(700);
         tapAt(s, "large panel 1");
       },
       {{}, {std::string("page ") + store::kNookParentsPanelApps[0]}}},
  };
  return all;
}

TEST(KioskOption, AsksNothingAndOpensNothing) {
  for (const Case& c : cases()) {
    for (const bool kiosk : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (kiosk ? ", kiosk" : ", plain"));
      ScratchFolder dir;
      if (*c.ratingState) std::ofstream(dir.file(kRatingFile)) << c.ratingState;
      SessionOptions o;
      o.storefront = c.storefront;
      o.scene = c.scene;
      o.dataDir = dir.path();
      o.platform = c.platform;
      o.platformVersion = std::string(c.platform) == "ios" ? "10.3" : "";
      o.play.kiosk = kiosk;
      {
        ReplaySession s(o);
        s.ms(c.atMs);
        // Whatever the start-up asked for (the prompt's launch) counts with the act.
        c.act(s);
        s.ms(1500);
        const Outcome got = outcome(s);
        const Outcome want = kiosk ? Outcome{} : c.without;
        EXPECT_EQ(got.alerts, want.alerts);
        EXPECT_EQ(got.opened.size(), want.opened.size());
        for (std::size_t i = 0; i < got.opened.size() && i < want.opened.size(); ++i)
          EXPECT_EQ(got.opened[i].rfind(want.opened[i], 0), 0u) << got.opened[i];
        EXPECT_FALSE(got.exited);
        EXPECT_EQ(s.currentScene(), c.scene) << "the screen stays";
      }
      // A kiosk's launch neither asks nor counts towards asking: the rating state is left alone.
      if (kiosk) {
        EXPECT_EQ(readText(dir.file(kRatingFile)), c.ratingState);
      }
    }
  }
}

TEST(KioskOption, NeverCountsLaunchesTowardsTheRatingPrompt) {
  ScratchFolder dir;
  SessionOptions o;
  o.dataDir = dir.path();
  o.play.kiosk = true;
  for (int launch = 1; launch <= 4; ++launch) {
    SCOPED_TRACE("launch " + std::to_string(launch));
    ReplaySession s(o);
    s.ms(kLiveMs);
    EXPECT_TRUE(s.engine().alerts().empty());
    EXPECT_FALSE(std::filesystem::exists(dir.file(kRatingFile)));
  }
  // The next launch without the option starts counting from the beginning.
  o.play.kiosk = false;
  ReplaySession plain(o);
  plain.ms(kLiveMs);
  EXPECT_EQ(readText(dir.file(kRatingFile)), "1");
}

TEST(KioskOption, ButtonsStillReactAndTheBackKeyStillLeadsHome) {
  SessionOptions o;
  o.storefront = "nook";
  o.scene = "credits2";
  o.play.kiosk = true;
  ReplaySession s(o);
  s.ms(kLiveMs);
  // The credits are there as ever.
  for (const char* credit : {"production credit", "full credits"}) {
    const DisplayObject* c = s.findLabelled(credit);
    ASSERT_NE(c, nullptr) << credit;
    EXPECT_EQ(c->alpha, 1) << credit;
    EXPECT_TRUE(c->visible) << credit;
  }
  s.takeSounds();
  // A link clicks and dims under the finger; the Nook link to more apps still reveals its panels.
  const DisplayObject* rate = s.findLabelled("rate link");
  s.press(rate->x, rate->y);
  EXPECT_EQ(rate->alpha, 0.5);
  s.release(rate->x, rate->y);
  EXPECT_EQ(rate->alpha, 1);
  tapAt(s, "illustrator link");
  s.ms(700);
  EXPECT_EQ(s.findLabelled("large panel 1")->alpha, 1);
  tapAt(s, "large panel 1");
  int clicks = 0;
  for (const SoundEvent& e : s.takeSounds()) clicks += e.kind == SoundEvent::Play && e.name == "button.wav";
  EXPECT_EQ(clicks, 3);
  EXPECT_TRUE(s.takeOpened().empty());
  // Away from the title the back key leads home, as ever.
  s.keyBack();
  s.ms(1500);
  EXPECT_EQ(s.currentScene(), "title");
  EXPECT_TRUE(s.engine().alerts().empty());
  s.keyBack();
  s.ms(500);
  EXPECT_EQ(s.currentScene(), "title");
  EXPECT_TRUE(s.engine().alerts().empty());
  EXPECT_FALSE(s.engine().exitRequested());
}

}  // namespace
}  // namespace wl::testing
