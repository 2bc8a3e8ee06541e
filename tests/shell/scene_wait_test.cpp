// A scene whose files are still on their way: the change waits, busy, with the blocker up and the
// old scene playing on, and builds the scene in the first frame that finds every file on hand.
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

// Files that arrive when the test says, as they would over a slow network.
class LateFiles : public AssetReadiness {
 public:
  void want(const std::vector<std::string>& files) override { wanted.push_back(files); }
  [[nodiscard]] bool ready(const std::vector<std::string>& files) const override {
    return std::all_of(files.begin(), files.end(), [this](const std::string& f) { return arrived.count(f) != 0; });
  }
  std::set<std::string> arrived;
  std::vector<std::vector<std::string>> wanted;
};

// A scene with one picture and a frame counter, which counts while the scene is alive.
class CountingScene : public SceneModule {
 public:
  CountingScene(Engine& e, int& builds, int& frames) : engine_(e), builds_(builds), frames_(frames) {}
  std::unique_ptr<DisplayObject> newScene(const SceneParams*) override {
    ++builds_;
    auto g = std::make_unique<SceneGroup>(engine_);
    engine_.newImage(g.get(), "a.png", 10, 10)->label = "built";
    listener_ = engine_.addFrameListener([this] { ++frames_; });
    return g;
  }

 private:
  Engine& engine_;
  int& builds_;
  int& frames_;
  FrameListenerHandle listener_;
};

class SceneWaitTest : public ::testing::Test {
 protected:
  SceneWaitTest()
      : platform_(HeadlessSettings{"en_US", "desktop", "", std::filesystem::temp_directory_path().string(), ""}),
        engine_(platform_, audio_),
        app_(engine_),
        sw_(engine_, app_) {
    sw_.registerScene(
        "old", [this](App&) { return std::make_unique<CountingScene>(engine_, oldBuilds_, oldFrames_); },
        [](const App&) { return std::vector<std::string>{"old.png"}; });
    sw_.registerScene(
        "new", [this](App&) { return std::make_unique<CountingScene>(engine_, newBuilds_, newFrames_); },
        [](const App&) {
          return std::vector<std::string>{"a.png", "b.png"};
        },
        [](const App&) {
          return std::vector<std::string>{"c.wav", "a.png"};
        });
    engine_.setAssetReadiness(&files_);
    files_.arrived = {"old.png"};
    sw_.changeScene("old", "crossfade");
    engine_.advance(1000);
  }
  ~SceneWaitTest() override { engine_.setAssetReadiness(nullptr); }

  HeadlessPlatform platform_;
  SilentAudio audio_;
  Engine engine_;
  App app_;
  Stagewright sw_;
  LateFiles files_;
  int oldBuilds_ = 0, oldFrames_ = 0, newBuilds_ = 0, newFrames_ = 0;
};

TEST_F(SceneWaitTest, TheSceneNamesEachOfItsFilesOncePicturesFirst) {
  EXPECT_EQ(sw_.sceneFiles("new"), (std::vector<std::string>{"a.png", "b.png", "c.wav"}));
  EXPECT_TRUE(sw_.sceneFiles("nowhere").empty());
}

TEST_F(SceneWaitTest, WaitsUnderTheBlockerWithTheOldSceneAliveThenBuildsAndCrossfades) {
  ASSERT_EQ(sw_.getCurrScene(), "old");
  ASSERT_FALSE(sw_.busy());
  files_.arrived.insert("a.png");

  ASSERT_TRUE(sw_.changeScene("new", "crossfade"));
  EXPECT_TRUE(sw_.busy());
  EXPECT_TRUE(sw_.waitingForFiles());
  EXPECT_TRUE(sw_.blocker()->visible);
  EXPECT_EQ(newBuilds_, 0);
  EXPECT_EQ(sw_.incomingLayer()->numChildren(), 0u);
  ASSERT_FALSE(files_.wanted.empty());
  EXPECT_EQ(files_.wanted.back(), (std::vector<std::string>{"a.png", "b.png", "c.wav"}));

  // What has arrived is decoded meanwhile, and only that: decoded early, a picture would be missing.
  engine_.stepFrame();
  EXPECT_EQ(engine_.preparedPictures(), (std::vector<std::string>{"a.png"}));

  // Two of three is not enough: seconds pass, the old scene animates on, nothing else changes.
  const int framesBefore = oldFrames_;
  files_.arrived.insert("b.png");
  engine_.advance(3000);
  EXPECT_EQ(engine_.preparedPictures(), (std::vector<std::string>{"a.png", "b.png"}));
  EXPECT_EQ(oldFrames_ - framesBefore, 89);
  EXPECT_EQ(newBuilds_, 0);
  EXPECT_EQ(sw_.getCurrScene(), "old");
  EXPECT_EQ(sw_.getNextScene(), "main");
  EXPECT_EQ(sw_.currentLayer()->alpha, 1);
  EXPECT_TRUE(sw_.busy());

  // A request meanwhile is dropped as during any change, and touches meet the blocker.
  EXPECT_TRUE(sw_.changeScene("old", "crossfade"));
  bool oldSceneTouched = false;
  const TouchListenerHandle oldSceneTouch =
      sw_.currentLayer()->setTouchListener([&](DisplayObject&, const TouchEvent&) { return oldSceneTouched = true; });
  engine_.dispatchTouch({TouchPhase::Began, 1, 1});
  engine_.dispatchTouch({TouchPhase::Ended, 1, 1});
  EXPECT_FALSE(oldSceneTouched);

  // The last file arrives: the next frame builds the scene and the crossfade takes its second.
  files_.arrived.insert("c.wav");
  engine_.stepFrame();
  EXPECT_FALSE(sw_.waitingForFiles());
  EXPECT_EQ(newBuilds_, 1);
  EXPECT_EQ(sw_.getNextScene(), "new");
  EXPECT_EQ(sw_.incomingLayer()->x, 0);
  engine_.advance(990);
  EXPECT_TRUE(sw_.busy());
  engine_.advance(50);
  EXPECT_FALSE(sw_.busy());
  EXPECT_EQ(sw_.getCurrScene(), "new");
  EXPECT_FALSE(sw_.blocker()->visible);
  engine_.advance(600);                         // the old module goes with the clean-up after the swap
  EXPECT_EQ(engine_.frameListenerCount(), 1u);  // the new scene's own; the wait left none behind
}

TEST_F(SceneWaitTest, FilesOnHandChangeAtOnceAsEverywhere) {
  files_.arrived = {"a.png", "b.png", "c.wav"};
  const std::size_t listenersBefore = engine_.frameListenerCount();
  ASSERT_TRUE(sw_.changeScene("new", "crossfade"));
  EXPECT_FALSE(sw_.waitingForFiles());
  EXPECT_EQ(newBuilds_, 1);
  EXPECT_EQ(sw_.getNextScene(), "new");
  EXPECT_EQ(engine_.frameListenerCount(), listenersBefore + 1);  // the new scene's counter
  engine_.advance(1000);
  EXPECT_EQ(sw_.getCurrScene(), "new");
}

TEST_F(SceneWaitTest, WaitingKeepsTheEffectAskedFor) {
  ASSERT_TRUE(sw_.changeScene(std::vector<SceneArg>{std::string("new"), std::string("fade"), std::string("white")}));
  engine_.advance(500);
  EXPECT_EQ(newBuilds_, 0);
  files_.arrived = {"old.png", "a.png", "b.png", "c.wav"};
  engine_.stepFrame();
  ASSERT_EQ(newBuilds_, 1);
  // A fade through white, as if the files had been there all along.
  DisplayObject* cover = nullptr;
  for (std::size_t i = 0; i < sw_.view()->numChildren(); ++i) {
    auto* layer = static_cast<Group*>(sw_.view()->child(i));
    for (std::size_t k = 0; k < layer->numChildren(); ++k)
      if (layer->child(k)->label == "fadeColour") cover = layer->child(k);
  }
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(static_cast<RectShape*>(cover)->fill.b, 1);
  engine_.advance(1050);
  EXPECT_EQ(sw_.getCurrScene(), "new");
}

TEST_F(SceneWaitTest, PreparingASceneAsksForItsFilesFirstAndDecodesOnlyThoseOnHand) {
  files_.arrived.insert("b.png");
  sw_.prepareScene("new");
  ASSERT_FALSE(files_.wanted.empty());
  EXPECT_EQ(files_.wanted.back(), (std::vector<std::string>{"a.png", "b.png", "c.wav"}));
  EXPECT_EQ(engine_.preparedPictures(), (std::vector<std::string>{"b.png"}));
}

// The splash is no scene, but the same holds for it: it stays on, with nothing asked of the scene
// manager, until the first scene's files have all come; then the hand-off runs as ever.
TEST(SplashWait, TheSplashStaysUntilTheTitlesFilesHaveCome) {
  LateFiles files;
  ReplaySession s;
  s.engine().setAssetReadiness(&files);
  s.ms(6000);
  EXPECT_NE(s.findImage("splashscreen.jpg"), nullptr);
  EXPECT_EQ(s.currentScene(), "main");
  EXPECT_FALSE(s.app().stagewright().busy());
  const std::vector<std::string> title = s.app().stagewright().sceneFiles("title");
  ASSERT_FALSE(files.wanted.empty());
  EXPECT_EQ(files.wanted.back(), title);

  files.arrived.insert(title.begin(), title.end());
  s.frames(1);
  EXPECT_EQ(s.findImage("splashscreen.jpg"), nullptr);
  EXPECT_EQ(s.app().stagewright().getNextScene(), "title");
  s.ms(1100);
  EXPECT_EQ(s.currentScene(), "title");
  EXPECT_FALSE(s.app().stagewright().busy());
  s.engine().setAssetReadiness(nullptr);
}

}  // namespace
}  // namespace wl
