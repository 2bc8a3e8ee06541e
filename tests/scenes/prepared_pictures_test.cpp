// The pictures a scene is about to show are named ahead of its building, so that the desktop
// and browser backends can decode them while the game waits: each scene's list is exactly what
// its freshly built tree holds, and the title, the puzzles, the parents screen and the splash
// name the next scene at the moments the game waits before opening it.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "puzzles/registry.h"
#include "scenes/title/title_layout.h"
#include "tests/reliability/title_scene_probe.h"
#include "tools/replay/session.h"

namespace wl::testing {
namespace {

// The 100 ms past the hand-over is enough for the new tree to exist while it is still the incoming
// layer, which is where SceneList reads it.
constexpr double kBuiltMs = 4600;  // the start-up hands over at 4500 ms and builds the scene then
constexpr double kCrossfadeMs = 1200;

// Walks the display tree depth first and gathers the file of each Image at any depth. The kind()
// check has to come before each static_cast, since the cast itself checks nothing. Objects that
// are neither Group nor Image add nothing, and a file used by several images counts once.
std::set<std::string> treePictures(const Group& g) {
  std::set<std::string> out;
  for (std::size_t i = 0; i < g.numChildren(); ++i) {
    const DisplayObject* o = g.child(i);
    if (o->kind() == ObjectKind::Group) {
      const std::set<std::string> inner = treePictures(static_cast<const Group&>(*o));
      out.insert(inner.begin(), inner.end());
    } else if (o->kind() == ObjectKind::Image) {
      out.insert(static_cast<const Image*>(o)->file());
    }
  }
  return out;
}

// Drops order and repeats, so a comparison through it says only which files are present. Repeats
// need the separate size check in SceneList.
std::set<std::string> asSet(const std::vector<std::string>& v) { return {v.begin(), v.end()}; }

SessionOptions launchInto(const std::string& scene, const std::string& locale = "en_US") {
  SessionOptions o;
  o.scene = scene;
  o.locale = locale;
  return o;
}

struct SceneCase {
  std::string scene;
  std::string locale;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the same namespace as SceneCase.
void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.scene << " in " << c.locale; }

class SceneList : public ::testing::TestWithParam<SceneCase> {};

TEST_P(SceneList, NamesExactlyThePicturesOfTheFreshlyBuiltScene) {
  const SceneCase& c = GetParam();
  ReplaySession s(launchInto(c.scene, c.locale));
  // The list is read before any session time has run, so it cannot be drawn from the tree that is
  // built later. Comparing both as sets then fails on a missing picture as well as on a
  // superfluous one.
  const std::vector<std::string> named = s.app().stagewright().scenePictures(c.scene);
  s.ms(kBuiltMs);
  const Group* incoming = s.app().stagewright().incomingLayer();
  ASSERT_NE(incoming, nullptr);
  const std::set<std::string> built = treePictures(*incoming);
  ASSERT_FALSE(built.empty());
  EXPECT_EQ(asSet(named), built);
  // Each picture is named once: a list with repeats would decode a picture twice.
  EXPECT_EQ(asSet(named).size(), named.size());
}

// The title and the parents screen are tried in several locales, the puzzles in en_US alone.
// Puzzles come from the registry, so a newly registered one is covered without a change here.
std::vector<SceneCase> everyScene() {
  std::vector<SceneCase> out{{"title", "en_US"}, {"title", "ja_JP"}, {"title", "zh-Hant_TW"},
                             {"credits2", "en_US"}, {"credits2", "ar_EG"}};
  for (const PuzzleDefinition* d : allPuzzles()) out.push_back({d->sceneName, "en_US"});
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SceneList, ::testing::ValuesIn(everyScene()),
                         [](const ::testing::TestParamInfo<SceneCase>& i) {
                           std::string n = i.param.scene + "_" + i.param.locale;
                           // GoogleTest accepts only letters, digits and underscores in parameter
                           // names, so the title in zh-Hant_TW becomes title_zh_Hant_TW.
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

TEST(PreparedScene, UnknownScenesAndScenesWithoutAListNameNothing) {
  ReplaySession s;
  Stagewright& sw = s.app().stagewright();
  EXPECT_TRUE(sw.scenePictures("nowhere").empty());
  // Filling the prepared list first makes the next check meaningful: preparing an unknown scene
  // has to replace the earlier list with an empty one, not merely leave an empty one alone.
  sw.prepareScene("puzzle4");
  EXPECT_FALSE(s.engine().preparedPictures().empty());
  sw.prepareScene("nowhere");
  EXPECT_TRUE(s.engine().preparedPictures().empty());
  // Registering a known name again with a builder alone also discards the picture list it had. The
  // builder can return nullptr because this test runs no time and never opens the scene.
  sw.registerScene("puzzle4", [](App&) { return nullptr; });
  EXPECT_TRUE(sw.scenePictures("puzzle4").empty());
}

class TitleHints : public ::testing::Test {
 protected:
  // Each test starts with the title's entry already over, so a press reaches a title at rest.
  TitleHints() { s.ms(kTitleSettledMs); }
  Point thumbnail(std::size_t k) { return centre(*labelled(s, title::thumbnailLabel(k))); }
  std::vector<std::string> prepared() { return s.engine().preparedPictures(); }
  std::vector<std::string> listOf(const std::string& scene) { return s.app().stagewright().scenePictures(scene); }
  ReplaySession s;
};

TEST_F(TitleHints, AHeldThumbnailNamesItsPuzzleUntilTheDragThatEndsIt) {
  ASSERT_EQ(s.currentScene(), "title");
  ASSERT_TRUE(prepared().empty());
  const Point p = thumbnail(2);
  s.press(p.x, p.y);
  EXPECT_EQ(prepared(), listOf("puzzle2"));
  // Ten steps of 8 bring the finger 80 to the left, exactly where it is then released, so the
  // release adds no movement of its own.
  for (int i = 1; i <= 10; ++i) s.move(p.x - 8.0 * i, p.y);
  s.release(p.x - 80, p.y);
  EXPECT_TRUE(prepared().empty());
  EXPECT_EQ(s.currentScene(), "title");
}

TEST_F(TitleHints, ATapKeepsItsPuzzleNamedUntilThePuzzleIsIn) {
  const Point p = thumbnail(1);
  s.press(p.x, p.y);
  s.release(p.x, p.y);
  // The release does not open the puzzle at once. The name has to outlast both this short wait and
  // the crossfade, and is dropped only when the puzzle is the current scene.
  EXPECT_EQ(prepared(), listOf("puzzle1"));
  s.ms(100);  // the title asks for the puzzle now
  EXPECT_TRUE(s.app().stagewright().busy());
  EXPECT_EQ(prepared(), listOf("puzzle1"));
  s.ms(kCrossfadeMs);
  EXPECT_EQ(s.currentScene(), "puzzle1");
  EXPECT_TRUE(prepared().empty());
}

TEST_F(TitleHints, TheParentsHoldNamesTheParentsScreenWhileTheFingerStaysDown) {
  const Point p = centre(*labelled(s, "parentsButton"));
  s.press(p.x, p.y);
  EXPECT_EQ(prepared(), listOf("credits2"));
  // Letting go after 1000 ms is too early to open the screen, so the name has to be withdrawn with
  // the finger.
  s.ms(1000);
  s.release(p.x, p.y);
  EXPECT_TRUE(prepared().empty());

  s.press(p.x, p.y);
  // This second press is never released: the hold alone opens the screen, which is in by 3500 +
  // 1200 = 4700 ms after the press.
  s.ms(3500);
  EXPECT_EQ(prepared(), listOf("credits2"));
  s.ms(kCrossfadeMs);
  EXPECT_EQ(s.currentScene(), "credits2");
  EXPECT_TRUE(prepared().empty());
}

// The parameter is both the scene launched into and the one that must be current before the back
// key is sent.
class LeavingHints : public ::testing::TestWithParam<std::string> {};

TEST_P(LeavingHints, TheBackKeyNamesTheTitleWhileTheLeaveWaits) {
  ReplaySession s(launchInto(GetParam()));
  s.ms(kTitleSettledMs);
  ASSERT_EQ(s.currentScene(), GetParam());
  ASSERT_TRUE(s.engine().preparedPictures().empty());
  s.keyBack();
  s.frames(1);
  EXPECT_EQ(s.engine().preparedPictures(), s.app().stagewright().scenePictures("title"));
  // 200 ms for the leave's wait and 1200 ms for the crossfade: by 1400 ms the title is in and no
  // longer named as upcoming.
  s.ms(200 + kCrossfadeMs);
  EXPECT_EQ(s.currentScene(), "title");
  EXPECT_TRUE(s.engine().preparedPictures().empty());
}

INSTANTIATE_TEST_SUITE_P(Scenes, LeavingHints, ::testing::Values("puzzle1", "puzzle9", "credits2"));

TEST(SplashHints, TheSplashNamesTheFirstSceneOnceItIsUnderWay) {
  // No start scene is chosen here, so the splash leads to the title, whose list is expected at 600
  // ms and has to be gone once the title has settled.
  ReplaySession s;
  EXPECT_TRUE(s.engine().preparedPictures().empty());
  s.ms(600);
  EXPECT_EQ(s.engine().preparedPictures(), s.app().stagewright().scenePictures("title"));
  s.ms(kTitleSettledMs);
  EXPECT_TRUE(s.engine().preparedPictures().empty());
}

}  // namespace
}  // namespace wl::testing
