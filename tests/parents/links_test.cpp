// What each of the four links opens on each app store's build, and that the rate link opens the
// rating target without touching the rating prompt's state file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "shell/store_settings.h"
#include "tests/parents/parents_visit.h"

namespace wl::testing {
namespace {

namespace fs = std::filesystem;

// One link on one storefront. An empty list means that nothing opens outside the app, which says
// nothing about the click: on "other" the rate link still clicks.
struct LinkCase {
  const char* storefront;
  const char* link;
  std::vector<std::string> opens;
  bool clicks;  // the press plays "button.wav"
};

// Seven storefronts with four links each, 28 rows. The table is built on the first call and lives
// until the program ends, so the returned reference stays valid.
const std::vector<LinkCase>& linkCases() {
  static const std::vector<LinkCase> cases = {
      {"google", "rate link", {url(store::kAndroidAppPage)}, true},
      {"google", "illustrator link", {url(store::kAndroidIllustratorSearch)}, true},
      {"google", "publisher link", {url(store::kAndroidPublisherSearch)}, true},
      {"google", "website link", {url(store::kWebsite)}, true},
      {"samsung", "rate link", {url(store::kSamsungAppPage)}, true},
      {"samsung", "illustrator link", {url(store::kSamsungIllustratorSeller)}, true},
      {"samsung", "publisher link", {url(store::kSamsungPublisherSeller)}, true},
      {"samsung", "website link", {url(store::kWebsite)}, true},
      {"windows", "rate link", {url(store::kWindowsReviewPage)}, true},
      {"windows", "illustrator link", {url(store::kWindowsPublisherSearch)}, true},
      {"windows", "publisher link", {url(store::kWindowsPublisherSearch)}, true},
      {"windows", "website link", {url(store::kWebsite)}, true},
      {"amazon", "rate link", {url(store::kAmazonAppPage)}, true},
      {"amazon", "illustrator link", {url(store::kAmazonIllustratorSearch)}, true},
      {"amazon", "publisher link", {url(store::kAmazonPublisherSearch)}, true},
      {"amazon", "website link", {url(store::kWebsite)}, true},
      {"apple", "rate link", {url(store::kAppleAppPage)}, true},
      {"apple", "illustrator link", {url(store::kAppleIllustratorApps)}, true},
      {"apple", "publisher link", {url(store::kApplePublisherApps)}, true},
      {"apple", "website link", {url(store::kWebsite)}, true},
      // The two links to more apps reveal panels in place instead (see nook_panels_test).
      {"nook", "rate link", {storeRating(store::kNookAppId)}, true},
      {"nook", "illustrator link", {}, true},
      {"nook", "publisher link", {}, true},
      {"nook", "website link", {url(store::kWebsite)}, true},
      {"other", "rate link", {}, true},
      {"other", "illustrator link", {}, true},
      {"other", "publisher link", {}, true},
      {"other", "website link", {}, false},
  };
  return cases;
}

TEST(ParentsLinks, EachStorefrontOpensItsTargets) {
  for (const LinkCase& c : linkCases()) {
    SCOPED_TRACE(std::string(c.storefront) + " " + c.link);
    // A new visit for each row, so that neither openings nor sounds carry over from the row
    // before.
    ParentsVisit v(c.storefront);
    v.arrive();
    v.tap(c.link);
    EXPECT_EQ(v.opened(), c.opens);
    EXPECT_EQ(v.plays(), c.clicks ? std::vector<std::string>{"button.wav"} : std::vector<std::string>{});
    // Opening a place outside leaves the screen as it was.
    v.session().ms(1000);
    EXPECT_EQ(v.session().currentScene(), "credits2");
    // Reading the list above emptied it, so anything here would have been opened late, after the
    // release.
    EXPECT_TRUE(v.opened().empty());
    // Leaving the screen takes its listeners away, so this shows that no teardown was started.
    EXPECT_TRUE(v.at("rate link").hasTouchListener());
  }
}

TEST(ParentsLinks, TheSameLinkOpensAgainOnEveryRelease) {
  ParentsVisit v;
  v.arrive();
  // The taps follow each other without a wait: a link has no pause in which it ignores a second
  // release.
  for (int i = 0; i < 3; ++i) v.tap("website link");
  EXPECT_EQ(v.opened(), std::vector<std::string>(3, url(store::kWebsite)));
}

// The website link covers x 54.5 to 425.5 and y 105 to 137, so the point 60, 130 is inside it,
// while the publisher link begins only at x 104.5.
TEST(ParentsLinks, OtherBuildsGiveTheInvisibleWebsiteLinkNoTouch) {
  ParentsVisit v("other");
  v.arrive();
  // Inside the website link only (the publisher link ends at y 106).
  v.press(60, 130);
  v.release(60, 130);
  EXPECT_TRUE(v.plays().empty());
  EXPECT_TRUE(v.opened().empty());
  // A press that was taken would have dimmed the link to 0.5 and its release set it to 1, which
  // would have made it appear.
  EXPECT_EQ(v.at("website link").alpha, 0);
}

// Tells a missing file, nullopt, from an empty one, "". The bytes are returned untrimmed, so a
// trailing line break would make a comparison fail.
std::optional<std::string> readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives each test its own directory for the state file. Visits that are handed the same directory
// act as successive launches of one installation.
class RateLinkTest : public ::testing::Test {
 protected:
  RateLinkTest() {
    // mkdtemp writes the final name over the X characters, so it needs a buffer that can be
    // changed.
    std::string tmpl = (fs::temp_directory_path() / "wavelorn-parents-XXXXXX").string();
    dir_ = mkdtemp(tmpl.data());
  }
  ~RateLinkTest() override {
    // With an error code remove_all reports a failure there and does not throw out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path ratingFile() const { return fs::path(dir_) / "rating.data"; }
  std::string dir_;
};

TEST_F(RateLinkTest, OpensTheRatingTargetWhateverTheStateFileHolds) {
  struct Case {
    std::optional<std::string> before;  // the file as the launch finds it
    std::string afterLaunch;            // what the launch's own rating check leaves
  };
  // A missing file counts as 0 and the launch adds one: 0 becomes 1 and 1 becomes 2. The values
  // 10, 7 and "banana" are left as they are.
  const Case cases[] = {{std::nullopt, "1"}, {"0", "1"}, {"1", "2"}, {"10", "10"}, {"7", "7"}, {"banana", "banana"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before.value_or("(missing)"));
    // Clears what the case before left behind; removing a file that is not there is no error.
    fs::remove(ratingFile());
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the launch reads it.
    if (c.before) std::ofstream(ratingFile(), std::ios::binary) << *c.before;
    ParentsVisit v("google", "en_US", dir_);
    v.arrive();
    // Settles what the launch itself wrote, so that the same comparison after the tap shows the
    // effect of the link alone.
    ASSERT_EQ(readFile(ratingFile()), c.afterLaunch);
    v.tap("rate link");
    EXPECT_EQ(v.opened(), std::vector<std::string>{url(store::kAndroidAppPage)});
    EXPECT_TRUE(v.engine().alerts().empty()) << "the link never shows the prompt";
    EXPECT_EQ(readFile(ratingFile()), c.afterLaunch);
  }
}

TEST_F(RateLinkTest, LaterLaunchesPromptAsIfTheLinkHadNotBeenUsed) {
  // Starting without a file, the two launches bring the count to 1 and then 2. Each visit ends
  // with its round, and only the file carries over.
  for (int launch = 1; launch <= 2; ++launch) {
    ParentsVisit v("google", "en_US", dir_);
    v.arrive();
    v.tap("rate link");
    ASSERT_EQ(v.opened(), std::vector<std::string>{url(store::kAndroidAppPage)}) << launch;
  }
  ParentsVisit third("google", "en_US", dir_);
  // The prompt is up by the time the screen is built, so there is no need to arrive.
  third.session().ms(kBuiltMs);
  // Must hold before the first alert is read below.
  ASSERT_EQ(third.engine().alerts().size(), 1u);
  EXPECT_EQ(third.engine().alerts()[0].title, "Enjoying Wavelorn?");
  // The count is still 2 while the prompt stands unanswered.
  EXPECT_EQ(readFile(ratingFile()), "2");
}

}  // namespace
}  // namespace wl::testing
