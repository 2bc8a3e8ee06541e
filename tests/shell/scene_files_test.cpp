// Every file a scene loads during a whole visit is among the files it names beforehand: where files
// come over a network, a scene is built once these have arrived, and a name left out would be a
// missing picture or a silent sound there.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "puzzles/registry.h"
#include "shell/splash.h"
#include "tools/replay/session.h"

namespace wl {
namespace {

struct Visit {
  std::string scene;
  std::string locale;
};

class SceneFilesTest : public ::testing::TestWithParam<Visit> {
 protected:
  void collect(ReplaySession& s) {
    for (DisplayObject* o : s.objects())
      if (o->kind() == ObjectKind::Image || o->kind() == ObjectKind::Particle)
        loaded_.insert(static_cast<Image*>(o)->file());
    for (const SoundEvent& e : s.takeSounds())
      if (e.kind == SoundEvent::Load) loaded_.insert(e.name);
  }
  void run(ReplaySession& s, int frames, bool popBubbles) {
    for (int i = 0; i < frames; ++i) {
      s.frames(1);
      collect(s);
      if (popBubbles && i % 10 == 0)
        if (Image* b = s.findImage("bubble.png")) {
          s.press(b->x, b->y);
          s.release(b->x, b->y);
        }
    }
  }
  std::set<std::string> loaded_;
};

TEST_P(SceneFilesTest, AVisitLoadsNothingTheSceneDidNotName) {
  SessionOptions o;
  o.scene = GetParam().scene;
  o.locale = GetParam().locale;
  ReplaySession s(o);
  // The splash's own files are start-up's, named by splashFiles().
  s.ms(4400);
  s.takeSounds();
  s.ms(200);
  const std::vector<std::string> named = s.app().stagewright().sceneFiles(GetParam().scene);
  ASSERT_FALSE(named.empty());
  run(s, 60, false);
  if (const PuzzleDefinition* def = findPuzzle(GetParam().scene)) {
    for (const PieceSpec& p : def->pieces) {
      Image* piece = s.findImage(p.image);
      ASSERT_NE(piece, nullptr) << p.image;
      s.press(piece->x, piece->y);
      s.move(p.windowCentre.x, p.windowCentre.y);
      s.release(p.windowCentre.x, p.windowCentre.y);
      run(s, 5, false);
    }
    // The finale, its bubbles and their splats.
    run(s, 300, true);
  }
  std::vector<std::string> missing;
  for (const std::string& f : loaded_)
    if (std::find(named.begin(), named.end(), f) == named.end()) missing.push_back(f);
  EXPECT_TRUE(missing.empty()) << "not named: " << ::testing::PrintToString(missing);
  EXPECT_GT(loaded_.size(), 3u);
}

std::vector<Visit> visits() {
  std::vector<Visit> v{{"title", "en_US"}, {"title", "ja_JP"}, {"credits2", "en_US"}, {"credits2", "ar_EG"}};
  for (const PuzzleDefinition* d : allPuzzles()) v.push_back({d->sceneName, "en_US"});
  return v;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SceneFilesTest, ::testing::ValuesIn(visits()),
                         [](const ::testing::TestParamInfo<Visit>& i) {
                           std::string n = i.param.scene + "_" + i.param.locale;
                           n.erase(std::remove(n.begin(), n.end(), '-'), n.end());
                           return n;
                         });

TEST(SplashFiles, NameItsPicturesAndItsSound) {
  SessionOptions o;
  ReplaySession s(o);
  std::set<std::string> loaded;
  for (DisplayObject* obj : s.objects())
    if (obj->kind() == ObjectKind::Image) loaded.insert(static_cast<Image*>(obj)->file());
  for (const SoundEvent& e : s.takeSounds())
    if (e.kind == SoundEvent::Load) loaded.insert(e.name);
  const std::vector<std::string> named = splashFiles();
  EXPECT_EQ(loaded, std::set<std::string>(named.begin(), named.end()));
}

}  // namespace
}  // namespace wl
