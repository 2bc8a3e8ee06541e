// The scene manager: effects and their timing, the busy drop, sweeps, unloading and every error.
#include "shell/stagewright.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/headless/headless_platform.h"
#include "shell/app.h"

namespace wl {
namespace {

// A scene whose behaviour each test chooses.
struct FakeBehaviour {
  // The defaults describe a well-behaved module: it has new(), returns a group and raises nothing.
  // A test switches on just the fault it needs.
  bool hasNew = true;
  bool throwInNew = false;
  bool returnImage = false;
  bool putOnStage = false;  // new() also places an object directly on the stage
  bool throwInInitVars = false;
  bool throwInGroupClean = false;
  bool throwInModuleClean = false;
  // Both counters are optional, and null means not counted. They are pointers because the
  // behaviour is copied into each module built, while the count has to be shared between those
  // copies and read by the test.
  int* builds = nullptr;
  int* destroyed = nullptr;
};

// A scene module driven by its FakeBehaviour. The faults lie at different stages of a change:
// new() itself, the kind of object it returns, the group's initVars and clean hooks, and the
// module's own clean().
class FakeModule : public SceneModule {
 public:
  FakeModule(Engine& e, FakeBehaviour b) : engine_(e), b_(b) {}
  ~FakeModule() override {
    // Runs when the module object itself is destroyed, which may come later than the moment the
    // manager stops calling it loaded. The counter must therefore outlive the manager.
    if (b_.destroyed) ++*b_.destroyed;
  }
  [[nodiscard]] bool hasNew() const override { return b_.hasNew; }
  std::unique_ptr<DisplayObject> newScene(const SceneParams*) override {
    // Raised before the counters are touched, so a failed new() does not count as a build.
    if (b_.throwInNew) throw std::runtime_error("broken scene");
    ++builtHere;
    if (b_.builds) ++*b_.builds;
    if (b_.returnImage) return std::make_unique<Image>(engine_, "x.png", 10, 10);
    auto g = std::make_unique<SceneGroup>(engine_);
    Image* pic = engine_.newImage(g.get(), "scene.png", 100, 100);
    pic->label = "scenePicture";
    if (b_.putOnStage) engine_.newImage(nullptr, "stray.png", 5, 5)->label = "stray";
    // These hooks belong to the returned group and are called by the manager later, so new()
    // itself still succeeds when one of them is set to raise.
    if (b_.throwInInitVars) g->initVars = [] { throw std::runtime_error("x"); };
    if (b_.throwInGroupClean) g->clean = [] { throw std::runtime_error("x"); };
    return g;
  }
  // Reports a clean() only where the test wants it to raise, since clean() below does nothing
  // else.
  [[nodiscard]] bool hasClean() const override { return b_.throwInModuleClean; }
  void clean() override { throw std::runtime_error("x"); }
  int builtHere = 0;

 private:
  Engine& engine_;
  FakeBehaviour b_;
};

// Holds a manager on a headless engine with no AssetReadiness set, so scenes are built inside
// changeScene() and the timings below start from that call. The members are declared in order of
// dependence: the engine is constructed from the platform and audio, the manager from the engine
// and app, and destruction runs the other way round.
class StagewrightTest : public ::testing::Test {
 protected:
  StagewrightTest()
      : platform_(HeadlessSettings{"en_US", "desktop", "", std::filesystem::temp_directory_path().string(), ""}),
        engine_(platform_, audio_),
        app_(engine_),
        sw_(engine_, app_) {}

  // The factory captures the behaviour by value, so a scene that is unloaded and loaded again gets
  // a new module with the same behaviour and the same shared counters.
  void add(const std::string& name, FakeBehaviour b = {}) {
    sw_.registerScene(name, [this, b](App&) { return std::make_unique<FakeModule>(engine_, b); });
  }
  // Searches the whole stage depth first, parents before children, and returns the first object
  // with that label, or null. Where two scenes are on stage at once, both pictures are called
  // "scenePicture" and the first in stage order wins.
  DisplayObject* find(const std::string& label) {
    std::function<DisplayObject*(DisplayObject*)> walk = [&](DisplayObject* o) -> DisplayObject* {
      if (o->label == label) return o;
      if (o->kind() == ObjectKind::Group) {
        auto* g = static_cast<Group*>(o);
        for (std::size_t i = 0; i < g->numChildren(); ++i)
          if (auto* f = walk(g->child(i))) return f;
      }
      return nullptr;
    };
    return walk(&engine_.stage());
  }

  HeadlessPlatform platform_;
  SilentAudio audio_;
  Engine engine_;
  App app_;
  Stagewright sw_;
};

TEST_F(StagewrightTest, CrossfadeRunsOneSecondThenSwaps) {
  add("a");
  add("b");
  ASSERT_TRUE(sw_.changeScene("a", "crossfade"));
  EXPECT_TRUE(sw_.busy());
  EXPECT_EQ(sw_.getNextScene(), "a");
  EXPECT_EQ(sw_.getCurrScene(), "main");
  EXPECT_TRUE(sw_.blocker()->visible);
  EXPECT_EQ(sw_.incomingLayer()->x, 0);
  EXPECT_EQ(sw_.incomingLayer()->alpha, 0);
  engine_.advance(500);
  // The fade is linear over 1000 ms, so at 500 ms both layers stand at one half.
  EXPECT_NEAR(sw_.incomingLayer()->alpha, 0.5, 1e-9);
  EXPECT_NEAR(sw_.currentLayer()->alpha, 0.5, 1e-9);
  EXPECT_TRUE(sw_.busy());
  // 499 ms and then 1 ms bracket the end: still busy at 999, finished at 1000.
  engine_.advance(499);
  EXPECT_TRUE(sw_.busy());
  engine_.advance(1);
  EXPECT_FALSE(sw_.busy());
  EXPECT_EQ(sw_.getCurrScene(), "a");
  // With no change under way the next scene reads "main", the same name that stands for the
  // current scene before the first change.
  EXPECT_EQ(sw_.getNextScene(), "main");
  EXPECT_EQ(sw_.getPrevScene(), "main");
  EXPECT_FALSE(sw_.blocker()->visible);
  ASSERT_NE(find("scenePicture"), nullptr);
  EXPECT_TRUE(sw_.currentLayer()->contains(find("scenePicture")));
  EXPECT_EQ(sw_.currentLayer()->alpha, 1);
  // After the swap the incoming layer is the one for the following scene, parked at x = 480, just
  // past the right edge of the screen.
  EXPECT_EQ(sw_.incomingLayer()->x, 480);

  // Both scenes are on screen during the next crossfade, partly transparent.
  ASSERT_TRUE(sw_.changeScene("b", "crossfade"));
  engine_.advance(300);
  EXPECT_GT(sw_.currentLayer()->alpha, 0);
  EXPECT_LT(sw_.currentLayer()->alpha, 1);
  EXPECT_GT(sw_.incomingLayer()->alpha, 0);
  engine_.advance(700);
  EXPECT_EQ(sw_.getCurrScene(), "b");
}

// The cover fades in over the first 500 ms, the layers change places behind it, and it fades out
// over the second 500 ms. The colour is written "ReD" to show that letter case does not matter.
TEST_F(StagewrightTest, FadeGoesThroughTheColourInTwoHalves) {
  add("a");
  ASSERT_TRUE(sw_.changeScene(std::vector<SceneArg>{std::string("a"), std::string("fade"), std::string("ReD")}));
  auto* cover = static_cast<RectShape*>(find("fadeColour"));
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->fill.r, 1);
  EXPECT_EQ(cover->fill.g, 0);
  EXPECT_EQ(sw_.incomingLayer()->x, 960);
  engine_.advance(300);
  // 300 ms into a 500 ms half gives 300 / 500 = 0.6.
  EXPECT_NEAR(cover->alpha, 0.6, 1e-9);
  engine_.advance(200);
  // At 500 ms the cover is opaque, so the old layer can leave for 480 and the new one jump from
  // 960 to 0 unseen.
  EXPECT_EQ(sw_.currentLayer()->x, 480);
  EXPECT_EQ(sw_.incomingLayer()->x, 0);
  EXPECT_TRUE(sw_.busy());
  engine_.advance(500);
  EXPECT_FALSE(sw_.busy());
  EXPECT_EQ(find("fadeColour"), nullptr);
  EXPECT_EQ(sw_.getCurrScene(), "a");
}

// No colour, an unknown name, or three values that are not all numbers give black; a bad component
// spoils the whole colour, it is not replaced on its own. Three numbers are taken as red, green
// and blue.
TEST_F(StagewrightTest, FadeColourArguments) {
  struct Case {
    std::vector<SceneArg> colour;
    Color expected;
  };
  const Case cases[] = {
      {{}, {0, 0, 0, 1}},
      {{std::string("black")}, {0, 0, 0, 1}},
      {{std::string("GREEN")}, {0, 1, 0, 1}},
      {{std::string("blue")}, {0, 0, 1, 1}},
      {{std::string("Yellow")}, {1, 1, 0, 1}},
      {{std::string("pink")}, {1, 0, 1, 1}},
      {{std::string("white")}, {1, 1, 1, 1}},
      {{std::string("mauve")}, {0, 0, 0, 1}},
      {{0.25, 0.5, 0.75}, {0.25, 0.5, 0.75, 1}},
      {{0.25, std::string("x"), 0.75}, {0, 0, 0, 1}},
  };
  add("a");
  for (const Case& c : cases) {
    std::vector<SceneArg> args{std::string("a"), std::string("fade")};
    args.insert(args.end(), c.colour.begin(), c.colour.end());
    ASSERT_TRUE(sw_.changeScene(args));
    auto* cover = static_cast<RectShape*>(find("fadeColour"));
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->fill.r, c.expected.r);
    EXPECT_EQ(cover->fill.g, c.expected.g);
    EXPECT_EQ(cover->fill.b, c.expected.b);
    // The change has to finish before the next case: a request made while busy is dropped yet
    // still returns true, and find() would then see the previous cover.
    engine_.advance(1000);
    ASSERT_FALSE(sw_.busy());
  }
}

// An effect name the manager does not know behaves like an empty one: the scenes swap after the
// safe delay, 100 ms unless changed.
TEST_F(StagewrightTest, NoEffectSwapsAfterTheSafeDelay) {
  add("a");
  for (const char* effect : {"", "slideLeft", "none"}) {
    ASSERT_TRUE(sw_.changeScene("a", effect));
    engine_.advance(99);
    EXPECT_TRUE(sw_.busy()) << effect;
    engine_.advance(1);
    EXPECT_FALSE(sw_.busy()) << effect;
  }
  sw_.changeSafeDelay(std::string("soon"));  // not a number: ignored
  sw_.changeSafeDelay(30.0);
  ASSERT_TRUE(sw_.changeScene("a", ""));
  engine_.advance(34);
  EXPECT_FALSE(sw_.busy());
  sw_.changeFxTime(true);
  // The effect time is half a crossfade, so 100 makes it last 200 ms: still busy at 180, over by
  // 240.
  sw_.changeFxTime(100.0);
  ASSERT_TRUE(sw_.changeScene("a", "crossfade"));
  engine_.advance(180);
  EXPECT_TRUE(sw_.busy());
  engine_.advance(60);  // effects end at the first frame at or after their time
  EXPECT_FALSE(sw_.busy());
}

TEST_F(StagewrightTest, RequestsWhileBusyAreDropped) {
  int builds = 0;
  add("a", {.builds = &builds});
  add("b", {.builds = &builds});
  ASSERT_TRUE(sw_.changeScene("a", "crossfade"));
  engine_.advance(400);
  // A dropped request still returns true, so the result does not tell whether a change began; the
  // next scene's name and the build count do.
  EXPECT_TRUE(sw_.changeScene("b", "crossfade"));
  EXPECT_EQ(sw_.getNextScene(), "a");
  EXPECT_EQ(builds, 1);
  engine_.advance(600);
  EXPECT_EQ(sw_.getCurrScene(), "a");
  EXPECT_EQ(builds, 1);
}

TEST_F(StagewrightTest, BlockerSwallowsTouchesDuringAChange) {
  add("a");
  int touched = 0;
  RectShape* under = engine_.newRect(nullptr, 0, 0, 480, 320, Color{});
  const TouchListenerHandle underTouch = under->setTouchListener([&](DisplayObject&, const TouchEvent&) {
    ++touched;
    return true;
  });
  // A new object with no parent goes on top of the stage. Moved to the bottom, the rectangle lies
  // under the blocker, which can then take the touch first.
  engine_.stage().insertAt(0, under);
  ASSERT_TRUE(sw_.changeScene("a", "crossfade"));
  engine_.dispatchTouch({TouchPhase::Began, 200, 200});
  EXPECT_EQ(touched, 0);
  engine_.advance(1000);
  engine_.dispatchTouch({TouchPhase::Began, 200, 200});
  // The same touch now arrives, which shows that it was the blocker that held the first one back.
  EXPECT_EQ(touched, 1);
}

TEST_F(StagewrightTest, ObjectsPutOnTheStageGoWithTheirScene) {
  add("a", {.putOnStage = true});
  add("b");
  ASSERT_TRUE(sw_.changeScene("a", "crossfade"));
  DisplayObject* stray = find("stray");
  ASSERT_NE(stray, nullptr);
  // The sweep happens within changeScene(): before any frame has run, the stray object is tagged
  // with its scene's name and moved into that scene's layer, so it leaves along with the layer's
  // contents.
  EXPECT_EQ(stray->tag, "a");
  EXPECT_TRUE(sw_.incomingLayer()->contains(stray));
  engine_.advance(1000);
  ASSERT_TRUE(sw_.changeScene("b", "crossfade"));
  engine_.advance(1000);
  engine_.collectGarbage();
  EXPECT_EQ(find("stray"), nullptr);
  EXPECT_EQ(find("scenePicture") != nullptr, true);  // b's own picture
}

TEST_F(StagewrightTest, LeavingAModuleUnloadsItAndReturningLoadsItAfresh) {
  // The fixture's manager destroys the module after this body has returned: the counts outlive it.
  static int destroyedA, buildsA;
  destroyedA = buildsA = 0;
  add("a", {.builds = &buildsA, .destroyed = &destroyedA});
  add("b");
  ASSERT_TRUE(sw_.changeScene("a", ""));
  engine_.advance(100);
  EXPECT_TRUE(sw_.isLoaded("a"));
  // Asking for the current scene builds it again; its module stays.
  ASSERT_TRUE(sw_.changeScene("a", ""));
  engine_.advance(100);
  EXPECT_EQ(buildsA, 2);
  EXPECT_EQ(destroyedA, 0);
  ASSERT_TRUE(sw_.changeScene("b", ""));
  EXPECT_TRUE(sw_.isLoaded("a"));  // until the swap
  engine_.advance(100);
  // Unloading has two steps. The module stops counting as loaded at the swap, while its
  // destruction is checked after a further 500 ms, which leaves time for the delayed clean-up.
  EXPECT_FALSE(sw_.isLoaded("a"));
  engine_.advance(500);
  EXPECT_EQ(destroyedA, 1);
  ASSERT_TRUE(sw_.changeScene("a", ""));
  engine_.advance(100);
  EXPECT_EQ(buildsA, 3);
}

TEST_F(StagewrightTest, BothCallFormsAreAccepted) {
  add("a");
  ASSERT_TRUE(sw_.changeScene(std::vector<SceneArg>{SceneParams{}, std::string("a"), std::string("crossfade")}));
  EXPECT_EQ(sw_.getNextScene(), "a");
  // An alpha of 0 shows that "crossfade" was still read as the effect although the leading params
  // moved it along by one; without an effect the layer would be shown whole.
  EXPECT_EQ(sw_.incomingLayer()->alpha, 0);
  engine_.advance(1000);
  EXPECT_EQ(sw_.getCurrScene(), "a");
}

// "main" needs no registration and is accepted, but starts no change, unlike any other
// unregistered name, which is an error.
TEST_F(StagewrightTest, RequestForMainChangesNothing) {
  ASSERT_TRUE(sw_.changeScene("main", "crossfade"));
  EXPECT_FALSE(sw_.busy());
  EXPECT_EQ(sw_.getCurrScene(), "main");
  EXPECT_FALSE(sw_.blocker()->visible);
}

struct ErrorCase {
  const char* what;
  FakeBehaviour behaviour;
  // False leaves "x" unknown to the manager, which is how the missing module case comes about.
  bool registered;
  std::vector<SceneArg> args;
  const char* message;
  bool secondChange;  // the fault shows in the change after the first one
};

TEST_F(StagewrightTest, EveryMisuseIsReportedWithAnAlertThenRaised) {
  const ErrorCase cases[] = {
      {"not a string", {}, true, {5.0, std::string("crossfade")}, "The scene name must be a string. scene = 5", false},
      {"nil name", {}, true, {}, "The scene name must be a string. scene = nil", false},
      {"missing module", {}, false, {std::string("x"), std::string("crossfade")},
       "Failed to load module 'x' - Please check if the file exists and it is correct.", false},
      {"no new", {.hasNew = false}, true, {std::string("x"), std::string("crossfade")},
       "Module 'x' must have a new() function.", false},
      {"new raises", {.throwInNew = true}, true, {std::string("x"), std::string("crossfade")},
       "Failed to execute new( params ) function on 'x'.", false},
      {"not a group", {.returnImage = true}, true, {std::string("x"), std::string("crossfade")},
       "Module 'x' must return a new display group.", false},
      {"initVars raises", {.throwInInitVars = true}, true, {std::string("x"), std::string("crossfade")},
       "Failed to initiate variables of object 'x' - Please verify the localGroup.initVars() function.", false},
      {"group clean raises", {.throwInGroupClean = true}, true, {std::string("ok"), std::string("")},
       "Failed to clean object 'x' - Please verify the localGroup.clean() function.", true},
      {"module clean raises", {.throwInModuleClean = true}, true, {std::string("ok"), std::string("")},
       "Failed to clean module 'x' - Please verify the clean() function.", true},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own engine and manager, so that exactly one alert can be expected and
    // nothing left by an earlier fault carries over.
    HeadlessPlatform platform(HeadlessSettings{"en_US", "desktop", "", "/tmp", ""});
    SilentAudio audio;
    Engine engine(platform, audio);
    App app(engine);
    Stagewright sw(engine, app);
    if (c.registered) sw.registerScene("x", [&engine, c](App&) { return std::make_unique<FakeModule>(engine, c.behaviour); });
    sw.registerScene("ok", [&engine](App&) { return std::make_unique<FakeModule>(engine, FakeBehaviour{}); });
    if (c.secondChange) {
      // The clean-up faults arise on leaving a scene, so "x" is first shown without complaint and
      // the change to "ok" then brings them out.
      ASSERT_TRUE(sw.changeScene("x", ""));
      engine.advance(100);
      ASSERT_TRUE(engine.alerts().empty());
    }
    const bool accepted = sw.changeScene(c.args);
    // Faults in the request or in building make changeScene() return false at once. Clean-up
    // faults come with the swap, 100 ms after the request was accepted.
    EXPECT_EQ(accepted, c.secondChange);
    if (c.secondChange) engine.advance(100);
    ASSERT_EQ(engine.alerts().size(), 1u);
    const std::string text = std::string("Stagewright ERROR: ") + c.message;
    EXPECT_EQ(engine.alerts()[0].title, "Stagewright Class - ERROR");
    EXPECT_EQ(engine.alerts()[0].message, text);
    EXPECT_EQ(engine.alerts()[0].buttons, std::vector<std::string>{"OK"});
    try {
      engine.answerTopAlert(1);
      // Reached only if answering the alert returns normally. It records a failure without leaving
      // the loop, so the remaining cases still run.
      ADD_FAILURE() << "dismissing the alert must raise the error";
    } catch (const StagewrightError& e) {
      EXPECT_EQ(e.what(), text);
    }
  }
}

TEST_F(StagewrightTest, WithoutDebugTheErrorIsRaisedAtOnce) {
  sw_.showDebug = false;
  // The exception comes out of changeScene() itself, so a caller with showDebug off must expect a
  // throw where it would otherwise get false and an alert.
  EXPECT_THROW(sw_.changeScene("nowhere", "crossfade"), StagewrightError);
  EXPECT_TRUE(engine_.alerts().empty());
}

}  // namespace
}  // namespace wl
