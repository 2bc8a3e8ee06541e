// A scene whose files are all here but whose pictures a backend has not decoded and uploaded yet:
// the change waits for them as it waits for files (busy, the blocker up, the old scene playing on,
// the pictures named for decoding), so that the crossfade that shows the scene has nothing left to
// do; the splash stays on for the first scene's in the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/headless/headless_platform.h"
#include "shell/app.h"
#include "shell/stagewright.h"
#include "tools/replay/session.h"

namespace wl {
namespace {

// Every file on hand; pictures ready to draw only once the test says they are decoded.
class SlowPictures : public AssetReadiness {
 public:
  [[nodiscard]] bool picturesReady(const std::vector<std::string>& pictures) const override {
    ++asked;
    return std::all_of(pictures.begin(), pictures.end(),
                       [this](const std::string& p) { return decoded.count(p) != 0; });
  }
  std::set<std::string> decoded;
  mutable int asked = 0;
};

class OnePictureScene : public SceneModule {
 public:
  OnePictureScene(Engine& e, int& builds) : engine_(e), builds_(builds) {}
  std::unique_ptr<DisplayObject> newScene(const SceneParams*) override {
    ++builds_;
    auto g = std::make_unique<SceneGroup>(engine_);
    engine_.newImage(g.get(), "a.png", 10, 10);
    engine_.newImage(g.get(), "b.png", 10, 10);
    return g;
  }

 private:
  Engine& engine_;
  int& builds_;
};

class ScenePicturesWait : public ::testing::Test {
 protected:
  ScenePicturesWait()
      : platform_(HeadlessSettings{"en_US", "desktop", "", std::filesystem::temp_directory_path().string(), ""}),
        engine_(platform_, audio_),
        app_(engine_),
        sw_(engine_, app_) {
    for (const char* name : {"old", "new"})
      sw_.registerScene(
          name, [this](App&) { return std::make_unique<OnePictureScene>(engine_, builds_); },
          [](const App&) { return std::vector<std::string>{"a.png", "b.png"}; });
    engine_.setAssetReadiness(&pictures_);
    pictures_.decoded = {"a.png", "b.png"};
    sw_.changeScene("old", "crossfade");
    engine_.advance(1100);
    builds_ = 0;
    pictures_.decoded.clear();
  }
  ~ScenePicturesWait() override { engine_.setAssetReadiness(nullptr); }

  HeadlessPlatform platform_;
  SilentAudio audio_;
  Engine engine_;
  App app_;
  Stagewright sw_;
  SlowPictures pictures_;
  int builds_ = 0;
};

TEST_F(ScenePicturesWait, TheChangeWaitsForThePicturesNamingThemForDecodingThenCrossfades) {
  ASSERT_EQ(sw_.getCurrScene(), "old");
  ASSERT_FALSE(sw_.busy());

  ASSERT_TRUE(sw_.changeScene("new", "crossfade"));
  EXPECT_TRUE(sw_.busy());
  EXPECT_TRUE(sw_.waitingForFiles());
  EXPECT_TRUE(sw_.blocker()->visible);
  EXPECT_EQ(builds_, 0);
  // Their files are here, so all of them are handed to the backend to decode at once.
  EXPECT_EQ(engine_.preparedPictures(), (std::vector<std::string>{"a.png", "b.png"}));

  pictures_.decoded = {"a.png"};
  engine_.advance(2000);
  EXPECT_EQ(builds_, 0);
  EXPECT_EQ(sw_.getCurrScene(), "old");
  EXPECT_EQ(sw_.currentLayer()->alpha, 1);
  EXPECT_EQ(engine_.preparedPictures(), (std::vector<std::string>{"a.png", "b.png"}));

  pictures_.decoded.insert("b.png");
  engine_.stepFrame();
  EXPECT_FALSE(sw_.waitingForFiles());
  EXPECT_EQ(builds_, 1);
  EXPECT_EQ(sw_.getNextScene(), "new");
  engine_.advance(1050);
  EXPECT_EQ(sw_.getCurrScene(), "new");
  EXPECT_FALSE(sw_.busy());
  // The pictures are the new scene's own now: nothing is held for decoding any more.
  EXPECT_TRUE(engine_.preparedPictures().empty());
}

TEST_F(ScenePicturesWait, PicturesReadyAlreadyChangeAtOnce) {
  pictures_.decoded = {"a.png", "b.png"};
  ASSERT_TRUE(sw_.changeScene("new", "crossfade"));
  EXPECT_FALSE(sw_.waitingForFiles());
  EXPECT_EQ(builds_, 1);
  EXPECT_GT(pictures_.asked, 0);
}

// The splash hands over only once the title's pictures are ready to draw, and shows them
// whole from the first frame of its crossfade.
TEST(SplashPicturesWait, TheSplashStaysUntilTheTitlesPicturesAreReady) {
  SlowPictures pictures;
  ReplaySession s;
  s.engine().setAssetReadiness(&pictures);
  s.ms(7000);
  EXPECT_NE(s.findImage("splashscreen.jpg"), nullptr);
  EXPECT_EQ(s.currentScene(), "main");
  EXPECT_FALSE(s.app().stagewright().busy());
  const std::vector<std::string> title = s.app().stagewright().scenePictures("title");
  ASSERT_FALSE(title.empty());
  EXPECT_EQ(s.engine().preparedPictures(), title);

  pictures.decoded.insert(title.begin(), title.end());
  s.frames(1);
  EXPECT_EQ(s.findImage("splashscreen.jpg"), nullptr);
  EXPECT_EQ(s.app().stagewright().getNextScene(), "title");
  s.ms(1100);
  EXPECT_EQ(s.currentScene(), "title");
  s.engine().setAssetReadiness(nullptr);
}

}  // namespace
}  // namespace wl
