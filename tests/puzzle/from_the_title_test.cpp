// Every thumbnail of the title's strip leads into its own puzzle, and the puzzle it opens can be
// played: the real title and the real puzzle scenes, with the strip dragged as a child would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "puzzles/registry.h"
#include "scenes/title/title_layout.h"
#include "tools/replay/session.h"

namespace wl::testing {
namespace {

// The title is live from here on; a press here reaches only the strip's background.
constexpr double kTitleLiveMs = 5600;
constexpr Point kOpenSea{460, 40};
// The title asks 100 ms after the tap and the crossfade takes 1000 ms.
constexpr double kPuzzleInPlaceMs = 1200;

DisplayObject* labelledIn(ReplaySession& s, const std::string& group, const std::string& label) {
  Group* g = nullptr;
  for (DisplayObject* o : s.objects())
    if (o->kind() == ObjectKind::Group && o->label == group) g = static_cast<Group*>(o);
  if (!g) return nullptr;
  for (DisplayObject* o : s.objects())
    if (o->label == label && g->contains(o)) return o;
  return nullptr;
}

// Drags the strip by its background, a stroke at a time, until thumbnail k is near the middle
// of the screen (or the strip has reached its end).
void bringIntoView(ReplaySession& s, DisplayObject& thumb) {
  for (int stroke = 0; stroke < 8 && thumb.x > 380; ++stroke) {
    const double finger = std::min(400.0, (thumb.x - 240) / 1.25);
    s.press(kOpenSea.x, kOpenSea.y);
    for (int i = 1; i <= 20; ++i) s.move(kOpenSea.x - finger * i / 20, kOpenSea.y);
    s.release(kOpenSea.x - finger, kOpenSea.y);
  }
}

class FromTheTitle : public ::testing::TestWithParam<int> {};

TEST_P(FromTheTitle, TheThumbnailOpensItsPuzzleReadyToPlay) {
  const int k = GetParam();
  const std::string scene = "puzzle" + std::to_string(k);
  ReplaySession s;
  s.ms(kTitleLiveMs);
  ASSERT_EQ(s.currentScene(), "title");
  DisplayObject* thumb = labelledIn(s, "title", title::thumbnailLabel(static_cast<std::size_t>(k)));
  ASSERT_NE(thumb, nullptr);
  bringIntoView(s, *thumb);
  ASSERT_GT(thumb->x, 60);
  ASSERT_LT(thumb->x, 420);

  s.press(thumb->x, thumb->y);
  s.release(thumb->x, thumb->y);
  s.ms(kPuzzleInPlaceMs);
  ASSERT_EQ(s.currentScene(), scene);
  EXPECT_FALSE(s.app().stagewright().busy());
  EXPECT_TRUE(s.engine().alerts().empty());

  const PuzzleDefinition& def = *findPuzzle(scene);
  for (const PieceSpec& p : def.pieces) {
    Image* img = s.findImage(p.image);
    ASSERT_NE(img, nullptr) << p.image;
    EXPECT_TRUE(img->hasTouchListener()) << p.image;
  }
  // The first piece can be picked up and put in its place.
  Image* first = s.findImage(def.pieces[0].image);
  s.takeSounds();
  s.press(first->x, first->y);
  s.move(def.pieces[0].windowCentre.x, def.pieces[0].windowCentre.y);
  s.release(def.pieces[0].windowCentre.x, def.pieces[0].windowCentre.y);
  std::vector<std::string> plays;
  for (const SoundEvent& e : s.takeSounds())
    if (e.kind == SoundEvent::Play) plays.push_back(e.name);
  EXPECT_EQ(plays, (std::vector<std::string>{"boing2.wav", "chime.wav"}));
  EXPECT_EQ(first->x, def.pieces[0].snapPoint.x);
  EXPECT_EQ(first->y, def.pieces[0].snapPoint.y);
}

INSTANTIATE_TEST_SUITE_P(Thumbnails, FromTheTitle, ::testing::Range(1, static_cast<int>(title::kThumbnailCount) + 1),
                         [](const ::testing::TestParamInfo<int>& i) { return "puzzle" + std::to_string(i.param); });

}  // namespace
}  // namespace wl::testing
