// While the title rests, it names the pictures of the two puzzles whose thumbnails are nearest the
// middle of the screen, for a slow backend to decode ahead: nothing during its entry or while the
// strip moves, the new pair once the strip stands still again, only files that have arrived, and
// nothing once the title has gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/asset_readiness.h"
#include "scenes/title/title_layout.h"
#include "tests/reliability/title_scene_probe.h"
#include "tools/replay/session.h"

namespace wl::testing {
namespace {

// Long enough for the strip to count as resting (ten frames) wherever a test pauses.
constexpr double kRestMs = 500;

// Every file on hand but the ones held back.
class HeldBack : public AssetReadiness {
 public:
  [[nodiscard]] bool ready(const std::vector<std::string>& files) const override {
    return std::none_of(files.begin(), files.end(), [this](const std::string& f) { return held.count(f) != 0; });
  }
  std::set<std::string> held;
};

class ForeseenPictures : public ::testing::Test {
 protected:
  std::vector<std::string> foreseen() { return s.engine().foreseenPictures(); }
  // The pictures of these puzzles, each once, in the order named.
  std::vector<std::string> of(std::initializer_list<int> puzzles) {
    std::vector<std::string> out;
    for (const int k : puzzles)
      for (const std::string& f : s.app().stagewright().scenePictures("puzzle" + std::to_string(k)))
        if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    return out;
  }
  Point thumbnail(std::size_t k) { return centre(*labelled(s, title::thumbnailLabel(k))); }

  ReplaySession s;
};

TEST_F(ForeseenPictures, TheTwoPuzzlesNearestTheMiddleOnceTheTitleRests) {
  s.ms(kTitleSettledMs - 300);  // the title's entry crossfade
  EXPECT_TRUE(foreseen().empty());
  s.ms(300 + kRestMs);
  // The strip starts with thumbnail 1 at x 100: thumbnail 2 (x 300) is nearest the middle (240).
  EXPECT_EQ(foreseen(), of({2, 1}));
}

TEST_F(ForeseenPictures, AMovedStripNamesItsNewPairOnceItStandsStill) {
  s.ms(kTitleSettledMs + kRestMs);
  const std::vector<std::string> before = foreseen();
  ASSERT_EQ(before, of({2, 1}));
  // The background moves the strip 1.25 times the finger: 320 to the left is 400, which brings
  // thumbnail 4 to x 300 and thumbnail 3 to x 100.
  s.press(460, 40);
  for (int i = 1; i <= 8; ++i) s.move(460 - 40.0 * i, 40);
  EXPECT_EQ(foreseen(), before);  // still moving
  s.release(140, 40);
  s.frames(3);
  EXPECT_EQ(foreseen(), before);  // not at rest yet
  s.ms(kRestMs);
  EXPECT_EQ(foreseen(), of({4, 3}));
}

TEST_F(ForeseenPictures, OnlyWhatHasArrivedIsNamedAndTheRestAsItComes) {
  // Puzzle 2's files still on their way, but for those the title shows itself.
  HeldBack assets;
  const std::vector<std::string> title = s.app().stagewright().sceneFiles("title");
  for (const std::string& f : of({2}))
    if (std::find(title.begin(), title.end(), f) == title.end()) assets.held.insert(f);
  s.engine().setAssetReadiness(&assets);
  s.ms(kTitleSettledMs + kRestMs);
  ASSERT_EQ(s.currentScene(), "title");
  std::vector<std::string> expected = of({2, 1});
  expected.erase(std::remove_if(expected.begin(), expected.end(),
                                [&](const std::string& f) { return assets.held.count(f) != 0; }),
                 expected.end());
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(foreseen(), expected);
  assets.held.clear();
  s.frames(1);
  EXPECT_EQ(foreseen(), of({2, 1}));
  s.engine().setAssetReadiness(nullptr);
}

TEST_F(ForeseenPictures, LetGoWhenTheTitleLeaves) {
  s.ms(kTitleSettledMs + kRestMs);
  ASSERT_FALSE(foreseen().empty());
  const Point p = thumbnail(1);
  s.press(p.x, p.y);
  EXPECT_FALSE(foreseen().empty());  // a press alone does not end the title
  s.release(p.x, p.y);
  EXPECT_TRUE(foreseen().empty());
  s.ms(1500);
  ASSERT_EQ(s.currentScene(), "puzzle1");
  EXPECT_TRUE(foreseen().empty());
  // Back on the title, it names them again once it rests.
  s.keyBack();
  s.ms(1500 + kRestMs);
  ASSERT_EQ(s.currentScene(), "title");
  EXPECT_EQ(foreseen(), of({2, 1}));
}

}  // namespace
}  // namespace wl::testing
