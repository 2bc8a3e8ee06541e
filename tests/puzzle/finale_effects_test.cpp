// The extra sparkles of the finales: silent until completion, then placed where the puzzle says
// (beside a placed piece), emitting their own look from there and starting over when their
// emission time is up; and puzzle 9's snap stars, which live on off screen.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/puzzle/puzzle_visit.h"
#include "tests/puzzle/table_file.h"

namespace wl::testing {
namespace {

std::vector<Image*> ofLook(const PuzzleVisit& v, const std::string& look) {
  std::vector<Image*> out;
  for (DisplayObject* o : v.labelledAll(look))
    if (o->kind() == ObjectKind::Particle) out.push_back(static_cast<Image*>(o));
  return out;
}

bool offScreen(const Image& p) {
  const Bounds b = p.contentBounds();
  return b.xMax < 0 || b.xMin > 480 || b.yMax < 0 || b.yMin > 320;
}

TEST(FinaleEffects, EachSparkleWaitsForCompletionThenGlittersWhereItWasPlaced) {
  const auto rows = readTable("effects.tsv");
  ASSERT_EQ(rows.size(), 4u);
  for (const TableRow& r : rows) {
    ASSERT_EQ(r.size(), 11u);
    const std::string& scene = r[0];
    const std::string& name = r[1];
    const std::string& look = r[2];
    const Point atBuild{std::stod(r[6]), std::stod(r[7])}, placed{std::stod(r[9]), std::stod(r[10])};
    SCOPED_TRACE(scene + " " + name);
    PuzzleVisit v(scene);
    DisplayObject* emitter = v.labelled(name);
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->x, atBuild.x);
    EXPECT_EQ(emitter->y, atBuild.y);

    const std::size_t n = v.def().pieces.size();
    for (std::size_t k = 1; k < n; ++k)
      v.drag(k, v.def().pieces[k - 1].windowCentre.x, v.def().pieces[k - 1].windowCentre.y);
    v.session().frames(90);
    EXPECT_TRUE(ofLook(v, look).empty()) << "nothing before completion";
    v.drag(n, v.def().pieces[n - 1].windowCentre.x, v.def().pieces[n - 1].windowCentre.y);
    EXPECT_EQ(emitter->x, placed.x);
    EXPECT_EQ(emitter->y, placed.y);

    // The first star is born at the emitter, wherever the finale has moved it since.
    Image* first = nullptr;
    for (int f = 0; f < 30 && !first; ++f) {
      v.session().frames(1);
      const auto born = ofLook(v, look);
      if (!born.empty()) first = born.front();
    }
    ASSERT_NE(first, nullptr) << "the sparkle emits once the puzzle is complete";
    EXPECT_LT(std::hypot(first->x - emitter->x, first->y - emitter->y), 3);

    // About five (or ten) a second, each gone after its lifetime, without end: the emission
    // time of 99999 ms starts over.
    v.session().frames(3100);
    const auto late = ofLook(v, look);
    const double rate = std::stod(r[3]);
    EXPECT_GE(late.size(), static_cast<std::size_t>(rate)) << "still glittering after 100 seconds";
    EXPECT_LE(late.size(), static_cast<std::size_t>(rate * 3 + 2));
  }
}

TEST(FinaleEffects, PuzzleNinesStarsLiveOnOffScreen) {
  struct Case {
    const char* scene;
    std::size_t slot;  // a piece whose snap point lies near the right edge
    bool keptOffScreen;
  };
  const Case cases[] = {{"puzzle9", 2, true}, {"puzzle8", 5, false}, {"puzzle12", 11, false}};
  for (const auto& c : cases) {
    PuzzleVisit v(c.scene);
    const PieceSpec& s = v.def().pieces[c.slot - 1];
    v.drag(c.slot, s.windowCentre.x, s.windowCentre.y);
    std::size_t most = 0, offSeen = 0;
    // Stars fly out at 100 units a second or more and live four seconds.
    for (int f = 0; f < 110; ++f) {
      v.session().frames(1);
      const auto stars = ofLook(v, "FairyDust");
      most = std::max(most, stars.size());
      for (Image* p : stars) offSeen += offScreen(*p) ? 1 : 0;
    }
    EXPECT_EQ(most, 15u) << c.scene << ": 30 a second for half a second";
    if (c.keptOffScreen) {
      EXPECT_GT(offSeen, 0u) << c.scene;
    } else {
      EXPECT_EQ(offSeen, 0u) << c.scene;
    }
  }
}

}  // namespace
}  // namespace wl::testing
