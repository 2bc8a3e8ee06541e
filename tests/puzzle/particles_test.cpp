// The particle facility: what each look setting does to a particle, emission by rate, time,
// looping and burst, start sounds, tints between emissions, and clean-up.
#include "engine/particles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/headless/headless_platform.h"
#include "scenes/puzzle/celebration_looks.h"

namespace wl {
namespace {

// Members are built in declaration order, so the platform and the audio exist before the engine
// that takes references to them, and the engine and group before the particle system. Reordering
// the fields would hand out references to objects not yet constructed.
class ParticlesTest : public ::testing::Test {
 protected:
  ParticlesTest()
      : platform_(HeadlessSettings{"en_US", "desktop", "", std::filesystem::temp_directory_path().string(), ""}),
        engine_(platform_, audio_),
        group_(*engine_.newGroup(nullptr)),
        ps_(engine_, group_) {
    // The fixed seed makes random births repeat from run to run, which the check that stars fly
    // both left and right relies on.
    engine_.random().seed(1234);
  }

  // A baseline look on which a test sets just what it examines. Its 60000 ms lifetime is 1800
  // updates, so a particle does not expire in the middle of a test that says nothing about
  // lifetimes.
  static ParticleLook still() {
    ParticleLook l;
    l.image = "dot.png";
    l.width = l.height = 10;
    l.lifetimeMs = 60000;
    return l;
  }
  // One particle of `look` from an emitter at (x, y), born at once.
  Particle* one(const ParticleLook& look, double x = 200, double y = 150, double rotation = 0, double scale = 1) {
    // The names "look" and "e" are reused by each call, so tests that call this repeatedly run
    // cleanUp() in between. The scale is set before the start because a burst gives birth at once,
    // and the result is null when nothing was born.
    ps_.defineLook("look", look);
    ps_.newEmitter("e", x, y, rotation, false);
    ps_.attach("e", "look", 1, 500);
    ps_.setScale("e", scale);
    ps_.start("e", ParticleEmitter::StartMode::Burst);
    const auto all = ps_.particles();
    return all.empty() ? nullptr : all.back();
  }
  // One update stands for a thirtieth of a second, so a setting given per second advances by 1/30
  // of its value each time. No real time passes.
  void frames(int n) {
    for (int i = 0; i < n; ++i) ps_.update();
  }

  HeadlessPlatform platform_;
  SilentAudio audio_;
  Engine engine_;
  Group& group_;
  ParticleSystem ps_;
};

struct MotionCase {
  // The expected dx and dy are the offset from the birth point after `frames` updates, with y
  // growing downwards.
  const char* what;
  std::function<void(ParticleLook&)> set;
  double rotation, scale;
  int frames;
  double dx, dy;
};

TEST_F(ParticlesTest, SpeedDirectionWeightAndEmitterRotationMoveAParticle) {
  // Speed 90 moves 90 / 30 = 3 units an update, hence 90 after 30. With a speed change of 60 the
  // speed rises by 2 before each move, so the path is (2 + 4 + … + 60) / 30 = 31, not 30. Weight
  // 0.5 adds to the fall every update: 0.5 + 1 + 1.5 + 2 = 5.
  const MotionCase cases[] = {
      {"speed 90 to the right", [](ParticleLook& l) { l.startSpeed = 90, l.direction = 90; }, 0, 1, 30, 90, 0},
      {"speed 90 downwards", [](ParticleLook& l) { l.startSpeed = 90, l.direction = 180; }, 0, 1, 30, 0, 90},
      {"0 is up", [](ParticleLook& l) { l.startSpeed = 60; }, 0, 1, 15, 0, -30},
      {"negative speed travels backwards", [](ParticleLook& l) { l.startSpeed = -60; }, 0, 1, 30, 0, 60},
      {"speed change accelerates", [](ParticleLook& l) { l.startSpeed = 0, l.speedChange = 60, l.direction = 90; }, 0,
       1, 30, 31, 0},
      {"weight pulls down more every frame", [](ParticleLook& l) { l.weight = 0.5; }, 0, 1, 4, 0, 5},
      {"the emitter's scale scales the speed", [](ParticleLook& l) { l.startSpeed = 90, l.direction = 90; }, 0, 0.5, 30,
       45, 0},
      {"following the emitter's rotation", [](ParticleLook& l) { l.startSpeed = 30, l.followsEmitterRotation = true; },
       90, 1, 30, 30, 0},
      {"not following it", [](ParticleLook& l) { l.startSpeed = 30; }, 90, 1, 30, 0, -30},
  };
  for (const auto& c : cases) {
    ParticleLook l = still();
    c.set(l);
    Particle* p = one(l, 200, 150, c.rotation, c.scale);
    ASSERT_NE(p, nullptr) << c.what;
    EXPECT_EQ(p->x, 200) << c.what << ": born at the emitter";
    frames(c.frames);
    EXPECT_NEAR(p->x - 200, c.dx, 1e-6) << c.what;
    EXPECT_NEAR(p->y - 150, c.dy, 1e-6) << c.what;
    // Drops the particle and emitter of this case before the next one reuses their names; `p` must
    // not be used after this.
    ps_.cleanUp();
  }
}

TEST_F(ParticlesTest, FadesScaleGrowthAndSpin) {
  // Both the starting scale and the largest scale are multiplied by the emitter's 0.45, while
  // fades and spin are not affected by it.
  ParticleLook l = still();
  l.alpha = 0;
  l.fadeIn = 2;
  l.fadeOut = 1;
  l.fadeOutDelayMs = 550;
  l.scale = 0.1;
  l.scaleGrowth = 10;
  l.maxScale = 2.5;
  l.spin = 90;
  Particle* p = one(l, 200, 150, 0, 0.45);
  EXPECT_EQ(p->alpha, 0);
  EXPECT_NEAR(p->xScale, 0.045, 1e-12);
  // Spin is measured from the angle at birth, so the check does not depend on what that angle is.
  const double startAngle = p->rotation;
  // Three updates add 3 * 2 / 30 = 0.2 to the alpha and 3 * 10 / 30 = 1 to the scale of 0.1.
  frames(3);
  EXPECT_NEAR(p->alpha, 0.2, 1e-9);
  EXPECT_NEAR(p->xScale, 1.1 * 0.45, 1e-9);
  frames(13);  // 533 ms: full, and not fading out yet
  EXPECT_EQ(p->alpha, 1);
  EXPECT_NEAR(p->xScale, 2.5 * 0.45, 1e-12) << "grown up to its largest scale";
  EXPECT_EQ(p->xScale, p->yScale);
  // Update 17 is at 566 ms, the first past the 550 ms delay. Updates 17 to 31 take fifteen steps
  // of 1/30, leaving half the alpha.
  frames(15);  // fading out since frame 17
  EXPECT_NEAR(p->alpha, 0.5, 1e-9);
  EXPECT_NEAR(p->rotation - startAngle, 31 * 3, 1e-9);
  // Fifteen more steps reach zero and the other fifteen must hold it there rather than go
  // negative.
  frames(30);
  EXPECT_EQ(p->alpha, 0);
  EXPECT_EQ(ps_.particleCount(), 1u) << "faded out, it lives out its lifetime";
}

TEST_F(ParticlesTest, RingBirthFacingTheEmitter) {
  ParticleLook l = still();
  l.shape = ParticleLook::Shape::Ring;
  l.ringRadius = 50;
  l.facesEmitter = true;
  ps_.defineLook("ring", l);
  ps_.newEmitter("e", 240, 160, 0, false);
  ps_.attach("e", "ring", 5, 500);
  ps_.setScale("e", 0.45);
  ps_.start("e", ParticleEmitter::StartMode::Burst);
  ASSERT_EQ(ps_.particleCount(), 5u);
  for (Particle* p : ps_.particles()) {
    // The vector runs from the particle to the emitter; its length is the ring radius times the
    // emitter's scale, 50 * 0.45 = 22.5.
    const double dx = 240 - p->x, dy = 160 - p->y;
    EXPECT_NEAR(std::hypot(dx, dy), 22.5, 1e-9);
    // The picture's top points along (sin r, -cos r): towards the emitter.
    const double r = p->rotation * 3.14159265358979323846 / 180;
    // Divided by the distance, the dot product is the cosine of the angle between the picture's
    // top and the emitter, so it is 1 only when the particle faces it exactly.
    EXPECT_NEAR((std::sin(r) * dx - std::cos(r) * dy) / 22.5, 1, 1e-9);
  }
}

TEST_F(ParticlesTest, LifetimeAndRemovalOffScreen) {
  ParticleLook fast = still();
  // At 3000 a second the particle covers 100 units an update: x goes 200, 300, 400, 500.
  fast.startSpeed = 3000;
  fast.direction = 90;
  fast.removedOffScreen = true;
  Particle* gone = one(fast, 200, 150);
  ASSERT_NE(gone, nullptr);
  frames(2);
  EXPECT_EQ(ps_.particleCount(), 1u) << "still on screen at x 400";
  frames(1);
  EXPECT_EQ(ps_.particleCount(), 0u) << "wholly past the right edge";
  ps_.cleanUp();

  fast.removedOffScreen = false;
  fast.lifetimeMs = 500;
  one(fast, 200, 150);
  // Fourteen updates are 466 ms, short of the 500 ms lifetime; by then x is 1600, so only the
  // cleared flag keeps the particle.
  frames(14);
  EXPECT_EQ(ps_.particleCount(), 1u) << "kept off screen until its lifetime is up";
  frames(2);
  EXPECT_EQ(ps_.particleCount(), 0u);
  engine_.collectGarbage();
  // The emitter is itself a child of the group, which is why the count is one and not zero.
  EXPECT_EQ(group_.numChildren(), 1u) << "only the emitter is left in the group";
}

TEST_F(ParticlesTest, LifetimesEndOnTheFrameGrid) {
  // Frame k of a particle's life is (k * 1000) / 30 ms after its birth, as on the clock: it is
  // gone in the first update at which that reaches its lifetime, and not one update later.
  struct Case {
    double lifetimeMs;
    int lastFrameAlive;  // updates it survives
  };
  // 15 * 1000 / 30 is exactly 500, so update 15 ends a 500 ms life and 14 are survived. A lifetime
  // of 510 lasts until update 16 at 533 ms, and 1 ms ends in the first update. Adding up rounded
  // steps of 33.33 ms could miss such an exact boundary by one update.
  const Case cases[] = {{500, 14}, {1000, 29}, {2000, 59}, {8000, 239}, {510, 15}, {1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lifetimeMs);
    ParticleLook look = still();
    look.lifetimeMs = c.lifetimeMs;
    ASSERT_NE(one(look), nullptr);
    frames(c.lastFrameAlive);
    EXPECT_EQ(ps_.particleCount(), 1u) << "alive after " << c.lastFrameAlive << " updates";
    frames(1);
    EXPECT_EQ(ps_.particleCount(), 0u) << "gone in update " << c.lastFrameAlive + 1;
    ps_.cleanUp();
  }
}

TEST_F(ParticlesTest, FadeOutStartsOnTheFrameGrid) {
  // 500 ms after its birth is update 15: that update already takes its first step of the fade.
  ParticleLook look = still();
  look.fadeOut = 3;  // a tenth of the alpha a frame
  look.fadeOutDelayMs = 500;
  Particle* p = one(look);
  ASSERT_NE(p, nullptr);
  // Update 14 is at 466 ms, before the delay is up, so the alpha must still be untouched.
  frames(14);
  EXPECT_DOUBLE_EQ(p->alpha, 1);
  frames(1);
  EXPECT_NEAR(p->alpha, 0.9, 1e-9);
}

TEST_F(ParticlesTest, StarBurstSettingsOnAFewStars) {
  ps_.defineLook(looks::kFairyDust, looks::fairyDust(true));
  ps_.newEmitter("stars", 240, 160, 0, false);
  ps_.attach("stars", looks::kFairyDust, 30, 500);
  ps_.start("stars");
  EXPECT_EQ(ps_.particleCount(), 0u) << "a normal start emits from the next update on";
  frames(1);
  ASSERT_EQ(ps_.particleCount(), 1u);
  // The first star at its birth, then one frame on.
  Particle* p = ps_.particles().front();
  // The update that emits a star does not also move it, so these are its birth values and the next
  // update shows exactly one step.
  const double a0 = p->alpha, s0 = p->xScale, x0 = p->x, y0 = p->y;
  EXPECT_EQ(x0, 240);
  EXPECT_EQ(y0, 160);
  EXPECT_TRUE(a0 >= 0 && a0 < 0.25) << a0;
  EXPECT_TRUE(s0 >= 0.01 && s0 < 0.26) << s0;
  frames(1);
  // The distance covered in one update times 30 is the speed per second; the small allowance
  // absorbs rounding at the lower bound.
  const double speed = std::hypot(p->x - x0, p->y - y0) * 30;
  EXPECT_TRUE(speed >= 100 - 1e-9 && speed < 125) << speed;
  EXPECT_NEAR(p->alpha - a0, 2.0 / 30, 1e-9);
  EXPECT_NEAR(p->xScale - s0, 0.25 / 30, 1e-9);
  EXPECT_EQ(p->blend, BlendMode::Normal);
  EXPECT_EQ(p->file(), "colored_stars.png");
  EXPECT_EQ(p->label, "FairyDust");
  // With the two updates above this makes 15, or 500 ms, at one star an update.
  frames(13);
  ASSERT_EQ(ps_.particleCount(), 15u) << "30 per second for 500 ms";
  frames(15);
  EXPECT_EQ(ps_.particleCount(), 15u) << "emitted once";
  EXPECT_FALSE(ps_.emitter("stars")->running());
  // Any direction: the fifteen stars do not all fly one way.
  int left = 0, right = 0;
  // The conditional picks which counter to increment; a star exactly at 240 would count as right.
  for (Particle* q : ps_.particles()) (q->x < 240 ? left : right)++;
  EXPECT_GT(left, 0);
  EXPECT_GT(right, 0);
}

TEST_F(ParticlesTest, LoopingEmitterStartsOverWhenItsTimeIsUp) {
  ps_.defineLook("dot", still());
  ps_.newEmitter("loop", 100, 100, 0, true);
  ps_.attach("loop", "dot", 10, 300);
  ps_.start("loop");
  // Sixty updates are 2 s. A round of 300 ms gives 3 dots, so six full rounds give 18 and the 200
  // ms left give 2: restarting loses no emission time. The dots live for 60 s, so none has gone
  // from the count.
  frames(60);
  EXPECT_EQ(ps_.particleCount(), 20u);
  EXPECT_TRUE(ps_.emitter("loop")->running());
}

TEST_F(ParticlesTest, BurstTintsSoundsAndBlends) {
  ps_.defineLook(looks::kBigSplat, looks::bigSplat());
  ps_.defineLook(looks::kSmallSplats, looks::smallSplats());
  ps_.newEmitter("splat", 300, 200, 45, false);
  ps_.attach("splat", looks::kBigSplat, 1, 500);
  ps_.attach("splat", looks::kSmallSplats, 5, 500);
  ps_.setScale("splat", 0.45);
  ps_.setSound("splat", "pop.wav");
  // Throws away sounds recorded so far, so that the later count covers the two starts alone.
  engine_.takeSoundEvents();

  const Color first = looks::splatColour(2), second = looks::splatColour(5);
  ps_.setStartColor(looks::kBigSplat, first);
  ps_.setStartColor(looks::kSmallSplats, first);
  ps_.start("splat", ParticleEmitter::StartMode::Burst);
  ASSERT_EQ(ps_.particleCount(), 6u) << "one blot and five droplets at once";
  // The new colour is set on the look, and particles take it at birth: the six already present
  // must keep the first tint.
  ps_.setStartColor(looks::kBigSplat, second);
  ps_.setStartColor(looks::kSmallSplats, second);
  ps_.start("splat", ParticleEmitter::StartMode::Burst);
  ASSERT_EQ(ps_.particleCount(), 12u);

  const auto all = ps_.particles();
  // Particles are listed in order of birth, so indices 0 to 5 belong to the first burst. Within a
  // burst the looks follow the order of attachment, the blot before the droplets.
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Color want = i < 6 ? first : second;
    EXPECT_EQ(all[i]->tint.r, want.r) << i;
    EXPECT_EQ(all[i]->tint.b, want.b) << i;
    EXPECT_EQ(all[i]->blend, BlendMode::Subtractive);
  }
  EXPECT_EQ(all[0]->file(), "splat.png");
  EXPECT_EQ(all[1]->file(), "splat1.png");
  const auto sounds = engine_.takeSoundEvents();
  // One sound for each start, however many particles it gives birth to.
  ASSERT_EQ(sounds.size(), 2u);
  for (const SoundEvent& ev : sounds) {
    EXPECT_EQ(ev.kind, SoundEvent::Play);
    EXPECT_EQ(ev.name, "pop.wav");
  }
  // Born on top of everything present: a picture raised afterwards goes above them.
  Image* later = engine_.newImage(&group_, "frame.png", 10, 10);
  EXPECT_EQ(group_.indexOf(all.back()), group_.numChildren() - 2);
  all.back()->toFront();
  later->toFront();
  EXPECT_EQ(group_.child(group_.numChildren() - 1), later);
}

TEST_F(ParticlesTest, CleanUpRemovesEverythingAndReleasesTheSound) {
  ps_.defineLook("dot", still());
  ps_.newEmitter("e", 10, 10, 0, true);
  ps_.attach("e", "dot", 30, 1000);
  ps_.setSound("e", "pop.wav");
  ps_.start("e");
  frames(10);
  // Without live particles the clean-up checks below would prove nothing.
  ASSERT_GT(ps_.particleCount(), 0u);
  ps_.cleanUp();
  engine_.collectGarbage();
  EXPECT_EQ(ps_.particleCount(), 0u);
  // Zero children means that the emitter has left the group along with its particles.
  EXPECT_EQ(group_.numChildren(), 0u);
  EXPECT_EQ(ps_.look("dot"), nullptr);
  EXPECT_EQ(ps_.emitter("e"), nullptr);
  EXPECT_TRUE(engine_.loadedSounds().empty());
  frames(5);  // nothing left to update
  // The name is forgotten after clean-up, so starting it does nothing.
  ps_.start("e");
  EXPECT_EQ(ps_.particleCount(), 0u);
}

TEST_F(ParticlesTest, OddRequestsAreHarmless) {
  ps_.newEmitter("e", 0, 0, 0, true);
  ps_.attach("e", "undefined look", 10, 1000);
  ps_.attach("e", "dot", 10, 0);  // no emission time
  // Defined only after it was attached: looks are found by name when needed, as the burst below
  // confirms.
  ps_.defineLook("dot", still());
  ps_.start("e");
  ps_.start("no such emitter", ParticleEmitter::StartMode::Burst);
  frames(30);
  EXPECT_EQ(ps_.particleCount(), 0u);
  // A burst ignores emission times; a negative rate gives nothing.
  ps_.attach("e", "dot", -5, 1000);
  ps_.start("e", ParticleEmitter::StartMode::Burst);
  // The undefined look gives none, the "dot" attached with no emission time gives its 10, and the
  // one at -5 gives none.
  EXPECT_EQ(ps_.particleCount(), 10u);
}

}  // namespace
}  // namespace wl
