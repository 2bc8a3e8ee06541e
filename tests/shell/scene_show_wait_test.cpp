// A built scene that a backend cannot draw yet without making something for it (a picture to
// upload, a text to render): the change keeps it off-screen and hidden, busy, with the blocker up
// and the old scene playing on, and begins its effect in the first frame that finds it drawable,
// or after a second at the longest; where every tree is drawable the effect begins at once.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/headless/headless_platform.h"
#include "shell/app.h"
#include "shell/stagewright.h"

namespace wl {
namespace {

// Every file on hand and every picture ready; the built tree drawable only once the test says so.
class SlowToDraw : public AssetReadiness {
 public:
  [[nodiscard]] bool drawable(const Group& tree) const override {
    ++asked;
    lastTree = &tree;
    return canDraw;
  }
  bool canDraw = false;
  mutable int asked = 0;
  mutable const Group* lastTree = nullptr;
};

class LabelledScene : public SceneModule {
 public:
  LabelledScene(Engine& e, std::string label, int& builds) : engine_(e), label_(std::move(label)), builds_(builds) {}
  std::unique_ptr<DisplayObject> newScene(const SceneParams*) override {
    ++builds_;
    auto g = std::make_unique<SceneGroup>(engine_);
    engine_.newImage(g.get(), "a.png", 10, 10)->label = label_;
    engine_.newText(g.get(), "Hello", 20, Color{1, 1, 1, 1})->label = label_ + "Text";
    return g;
  }

 private:
  Engine& engine_;
  std::string label_;
  int& builds_;
};

class SceneShowWait : public ::testing::Test {
 protected:
  SceneShowWait()
      : platform_(HeadlessSettings{"en_US", "desktop", "", std::filesystem::temp_directory_path().string(), ""}),
        engine_(platform_, audio_),
        app_(engine_),
        sw_(engine_, app_) {
    for (const char* name : {"old", "new"})
      sw_.registerScene(name, [this, name](App&) { return std::make_unique<LabelledScene>(engine_, name, builds_); });
    engine_.setAssetReadiness(&readiness_);
    readiness_.canDraw = true;
    sw_.changeScene("old", "crossfade");
    engine_.advance(1100);
    builds_ = 0;
    readiness_.canDraw = false;
    readiness_.asked = 0;
  }
  ~SceneShowWait() override { engine_.setAssetReadiness(nullptr); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_.stepFrame();
  }
  // The frames an effect of that length runs for.
  static int framesOf(double ms) { return static_cast<int>(std::lround(ms / kFrameMs)); }

  // The built scene is held back: in the tree, off-screen and hidden, the old one on as it was.
  void expectHeldBack() {
    EXPECT_TRUE(sw_.busy());
    EXPECT_TRUE(sw_.waitingToShow());
    EXPECT_FALSE(sw_.waitingForFiles());
    EXPECT_TRUE(sw_.blocker()->visible);
    EXPECT_EQ(sw_.getCurrScene(), "old");
    EXPECT_EQ(sw_.getNextScene(), "new");
    EXPECT_EQ(sw_.currentLayer()->alpha, 1);
    EXPECT_EQ(sw_.incomingLayer()->alpha, 0);
    EXPECT_EQ(sw_.incomingLayer()->x, 480);
    EXPECT_EQ(builds_, 1);
  }

  HeadlessPlatform platform_;
  SilentAudio audio_;
  Engine engine_;
  App app_;
  Stagewright sw_;
  SlowToDraw readiness_;
  int builds_ = 0;
};

TEST_F(SceneShowWait, TheCrossfadeBeginsInTheFrameThatFindsTheSceneDrawable) {
  ASSERT_EQ(sw_.getCurrScene(), "old");
  ASSERT_TRUE(sw_.changeScene("new", "crossfade"));
  expectHeldBack();
  // Asked about the layer the new scene was built in.
  ASSERT_EQ(readiness_.lastTree, sw_.incomingLayer());
  ASSERT_EQ(sw_.incomingLayer()->numChildren(), 1U);

  frames(18);
  expectHeldBack();
  EXPECT_GE(readiness_.asked, 18) << "looked at once a frame";

  readiness_.canDraw = true;
  engine_.stepFrame();
  EXPECT_FALSE(sw_.waitingToShow());
  EXPECT_EQ(sw_.incomingLayer()->x, 0);
  EXPECT_TRUE(sw_.busy());
  // The whole crossfade still to run: two effect times from this frame on.
  frames(framesOf(2 * sw_.effectTime) - 1);
  EXPECT_TRUE(sw_.busy());
  EXPECT_GT(sw_.currentLayer()->alpha, 0);
  EXPECT_LT(sw_.incomingLayer()->alpha, 1);
  EXPECT_GT(sw_.incomingLayer()->alpha, 0.9);
  frames(1);
  EXPECT_FALSE(sw_.busy());
  EXPECT_EQ(sw_.getCurrScene(), "new");
  EXPECT_FALSE(sw_.blocker()->visible);
  EXPECT_EQ(builds_, 1);
}

TEST_F(SceneShowWait, ASceneNeverDrawableIsShownAfterTheLongestWait) {
  ASSERT_TRUE(sw_.changeScene("new", "crossfade"));
  frames(framesOf(Stagewright::kShowWaitMs) - 1);
  expectHeldBack();
  frames(1);
  EXPECT_FALSE(sw_.waitingToShow());
  EXPECT_EQ(sw_.incomingLayer()->x, 0);
  frames(framesOf(2 * sw_.effectTime));
  EXPECT_FALSE(sw_.busy());
  EXPECT_EQ(sw_.getCurrScene(), "new");
}

TEST_F(SceneShowWait, EveryEffectWaitsThenTakesItsUsualTime) {
  struct Case {
    const char* effect;
    double ms;  // from the frame the scene is found drawable
  } cases[] = {{"crossfade", 2 * sw_.effectTime}, {"fade", 2 * sw_.effectTime}, {"", sw_.safeDelay}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect);
    readiness_.canDraw = false;
    const std::string from = sw_.getCurrScene();
    const std::string to = from == "old" ? "new" : "old";
    ASSERT_TRUE(sw_.changeScene(to, c.effect));
    frames(9);
    EXPECT_TRUE(sw_.waitingToShow());
    EXPECT_EQ(sw_.getCurrScene(), from);
    EXPECT_EQ(sw_.incomingLayer()->alpha, 0);
    readiness_.canDraw = true;
    engine_.stepFrame();
    EXPECT_FALSE(sw_.waitingToShow());
    // Shown as the effect shows it: the crossfade from nothing, the others whole.
    EXPECT_EQ(sw_.incomingLayer()->alpha, std::string(c.effect) == "crossfade" ? 0 : 1);
    frames(framesOf(c.ms) - 1);
    EXPECT_TRUE(sw_.busy());
    frames(1);
    EXPECT_FALSE(sw_.busy());
    EXPECT_EQ(sw_.getCurrScene(), to);
    engine_.advance(1000);  // the garbage collection after the swap
  }
}

TEST_F(SceneShowWait, ADrawableSceneCrossfadesInTheStepThatBuildsIt) {
  readiness_.canDraw = true;
  ASSERT_TRUE(sw_.changeScene("new", "crossfade"));
  EXPECT_GT(readiness_.asked, 0);
  EXPECT_FALSE(sw_.waitingToShow());
  EXPECT_EQ(sw_.incomingLayer()->x, 0);
  EXPECT_EQ(sw_.incomingLayer()->alpha, 0);
  frames(framesOf(2 * sw_.effectTime));
  EXPECT_EQ(sw_.getCurrScene(), "new");
}

}  // namespace
}  // namespace wl
