// The focus ring: drawn round the focused target only, bright on a dark edge, and not at all
// without keyboard play; a target at the window's edge keeps its ring inside the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/sdl/shot.h"
#include "sdl_test_support.h"

namespace wl {
namespace {

using testing::Pixels;
using testing::Rgba;

class FocusRingTest : public ::testing::Test {
 protected:
  FocusRingTest() : engine_(assets_.path()) {
    engine_->newRect(nullptr, -120, -40, 720, 400, {0.5, 0.5, 0.5, 1});  // a plain grey sea
    target_ = engine_->newRect(nullptr, 200, 100, 80, 60, {1, 1, 1, 1});
    edge_ = engine_->newRect(nullptr, 430, 240, 50, 80, {1, 1, 1, 1});  // in the bottom right corner
    target_->label = "target";
    edge_->label = "edge";
    order_ = engine_->addFocusOrder([this] {
      return std::vector<FocusTarget>{focusTargetOf(*target_, "target"), focusTargetOf(*edge_, "edge")};
    });
  }

  std::unique_ptr<Pixels> shot() {
    const std::string png = out_.file("shot" + std::to_string(++shots_) + ".png");
    EXPECT_TRUE(renderShot(*engine_, assets_.path(), png, 2));
    return std::make_unique<Pixels>(png);
  }
  static bool grey(Rgba c) { return std::abs(c.r - 128) < 4 && std::abs(c.g - 128) < 4 && std::abs(c.b - 128) < 4; }
  static bool yellow(Rgba c) { return c.r > 220 && c.g > 180 && c.b < 90; }
  static bool dark(Rgba c) { return c.r < 60 && c.g < 60 && c.b < 100; }
  // What a row of pixels shows, leftwards from content x `from` to `to` at content y.
  static std::string row(const Pixels& p, double from, double to, double y) {
    std::string out;
    for (double x = from; x >= to; x -= 0.5) {
      const Rgba c = p.at(static_cast<int>(x * 2), static_cast<int>(y * 2));
      const char k = grey(c) ? 'g' : yellow(c) ? 'y' : dark(c) ? 'd' : c.r > 240 && c.g > 240 ? 'w' : '?';
      if (out.empty() || out.back() != k) out += k;
    }
    return out;
  }

  testing::ScratchDir assets_, out_;
  testing::TestEngine engine_;
  RectShape* target_ = nullptr;
  RectShape* edge_ = nullptr;
  FocusOrderHandle order_;
  int shots_ = 0;
};

TEST_F(FocusRingTest, DrawnRoundTheFocusedTargetOnly) {
  engine_->setKeyboardPlay(true);
  const auto none = shot();
  engine_->dispatchKey({"tab", true});
  ASSERT_EQ(engine_->keyboardFocus()->label, "target");
  const auto ring = shot();
  // From inside the target out to the left: white, a sliver of sea, a dark edge, the bright core,
  // dark again, the sea.
  EXPECT_EQ(row(*ring, 205, 180, 130), "wgdydg") << "across the ring's left side, a little off the target";
  EXPECT_EQ(row(*none, 205, 180, 130), "wg");
  // Nothing changes away from the target.
  for (double x = 5; x < 480; x += 25)
    for (double y = 5; y < 320; y += 25) {
      if (x > 180 && x < 300 && y > 80 && y < 180) continue;
      const Rgba a = none->at(static_cast<int>(x * 2), static_cast<int>(y * 2));
      const Rgba b = ring->at(static_cast<int>(x * 2), static_cast<int>(y * 2));
      EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << x << "," << y;
    }
}

TEST_F(FocusRingTest, AtTheWindowsEdgeTheRingStaysInside) {
  engine_->setKeyboardPlay(true);
  engine_->dispatchKey({"shift+tab", true});
  ASSERT_EQ(engine_->keyboardFocus()->label, "edge");
  const auto ring = shot();
  EXPECT_TRUE(yellow(ring->at(480 * 2 - 10, 280 * 2))) << "the right side drawn inside the last columns";
  EXPECT_TRUE(yellow(ring->at(455 * 2, 320 * 2 - 10))) << "the bottom side inside the last rows";
}

TEST_F(FocusRingTest, NoRingWithoutKeyboardPlay) {
  engine_->dispatchKey({"tab", true});
  const auto p = shot();
  EXPECT_EQ(row(*p, 205, 180, 130), "wg");
  EXPECT_FALSE(engine_->keyboardFocus());
}

}  // namespace
}  // namespace wl
