// The parents screen as built: every picture with its file, size, place, pivot, mirror and scale,
// the draw order, the language pictures, and the order the decoration step keeps from then on.
#include <gtest/gtest.h>

#include <cmath>

#include "scenes/scene_factories.h"
#include "tests/parents/parents_visit.h"

namespace wl::testing {
namespace {

// One row of the table of built pictures. Width and height are the unscaled size: plant 2 is
// listed as 150 wide although it is drawn at 0.9. The place is where the anchor lies, not the top
// left corner, and a negative xScale mirrors the picture.
struct Expected {
  const char* label;
  const char* file;  // "%s" stands for the language code
  double w, h, x, y, anchorX, anchorY, xScale, yScale, alpha;
};

// Bottom to top, as the screen is built.
const Expected kBuilt[] = {
    {"background", "parentsbackground2.jpg", 693, 360, -106.5, -20, 0, 0, 1, 1, 1},
    {"back button", "back-button.png", 60, 45, 50, 40, 0.5, 0.5, 1, 1, 1},
    {"plant 1", "bgplants1.png", 97, 218, 420, 302, 0.5, 1, 1, 1, 1},
    {"plant 2", "bgplants2.png", 150, 296, 365, 280, 0.5, 1, 0.9, 0.9, 1},
    {"plant 3", "bgplants1.png", 97, 218, 80, 285, 0.5, 1, -1, 1, 1},
    {"plant 4", "bgplants2.png", 150, 296, 150, 290, 0.5, 1, 0.8, 0.8, 1},
    {"small fish", "creditsfish.png", 77, 55, 30, 80, 0.5, 0.5, 1, 1, 1},
    {"fish", "2fish2.png", 81, 70, 60, 200, 0.5, 0.5, 1, 1, 1},
    {"jellyfish legs", "7jellegs.png", 98, 162, 420, 0, 0.5, 0, 1, 1, 1},
    {"jellyfish head", "7jelhead.png", 98, 162, 420, 88, 0.5, 0.5, 1, 1, 1},
    {"corner decoration", "7piece9.png", 152, 160, 390, 260, 0.5, 0.5, 0.8, 0.8, 1},
    {"bubbles overlay", "bg-bubbles.png", 568, 602, 240, 160, 0.5, 0.5, 1, 1, 1},
    {"illustrator link", "moreorvane-%s.png", 271, 26, 240, 65, 0.5, 0.5, 1, 1, 1},
    {"website link", "webtext-%s.png", 371, 32, 240, 121, 0.5, 0.5, 1, 1, 1},
    {"rate link", "rate-%s.png", 300, 37, 240, 32, 0.5, 0.5, 1, 1, 1},
    {"full credits", "fullcredits-%s.png", 237, 35, 120, 302, 0.5, 0.5, 1, 1, 1},
    {"production credit", "produced-%s.png", 268, 45, 136, 264, 0.5, 0.5, 1, 1, 1},
    {"publisher link", "morekestle-%s.png", 271, 26, 240, 93, 0.5, 0.5, 1, 1, 1},
    {"large panel 1", "ad2pic.png", 150, 100, 150, 188, 0.5, 0.5, 1, 1, 0},
    {"large panel 2", "ad4pic.png", 150, 100, 348, 188, 0.5, 0.5, 1, 1, 0},
    {"small panel 1", "ad1pic2.png", 105, 88, 38, 188, 0.5, 0.5, 1, 1, 0},
    {"small panel 2", "ad3pic2.png", 105, 88, 138, 188, 0.5, 0.5, 1, 1, 0},
    {"small panel 3", "ad5pic2.png", 105, 88, 238, 188, 0.5, 0.5, 1, 1, 0},
    {"small panel 4", "ad6pic2.png", 105, 88, 338, 188, 0.5, 0.5, 1, 1, 0},
    {"small panel 5", "ad7pic2.png", 105, 88, 438, 188, 0.5, 0.5, 1, 1, 0},
    {"small panel 6", "ad8pic2.png", 105, 88, 448, 70, 0.5, 0.5, 1, 1, 0},
};

// Replaces the first "%s" only and returns a name without one unchanged: "rate-%s.png" with "fr"
// gives "rate-fr.png", while "7jelhead.png" stays as it is.
std::string fileIn(const char* pattern, const std::string& language) {
  std::string s = pattern;
  if (auto at = s.find("%s"); at != std::string::npos) s.replace(at, 2, language);
  return s;
}

// The scene's `new`, called straight, before a single frame has run on it.
std::unique_ptr<DisplayObject> buildNow(App& app) {
  // The module lives only until this function returns; the caller owns the tree and looks at it
  // after the module is gone.
  auto module = makeParentsModule(app);
  return module->newScene(nullptr);
}

TEST(ParentsLayout, BuildsEveryPictureInItsPlaceAndDrawOrder) {
  struct Case {
    const char* locale;
    const char* language;
  };
  // The language is the part of the locale before the underscore, so "zh-Hant_TW" must keep its
  // script and give "zh-Hant".
  for (const Case c : {Case{"en_US", "en"}, Case{"fr_FR", "fr"}, Case{"zh-Hant_TW", "zh-Hant"}, Case{"ar_EG", "ar"}}) {
    ParentsVisit v("google", c.locale);
    // Checked first, so that a wrong file name further down points to the picture and not to the
    // language choice.
    ASSERT_EQ(v.app().language(), c.language);
    auto built = buildNow(v.app());
    // The cast below is only valid for a group, so the test has to stop here on any other kind.
    ASSERT_EQ(built->kind(), ObjectKind::Group);
    auto& g = static_cast<Group&>(*built);
    EXPECT_EQ(g.label, "credits2");
    // Must hold before the loop, which reads a child for each row of the table. A picture added to
    // the screen needs its row in kBuilt, at its place in the draw order.
    ASSERT_EQ(g.numChildren(), std::size(kBuilt)) << c.locale;
    for (std::size_t i = 0; i < std::size(kBuilt); ++i) {
      const Expected& e = kBuilt[i];
      SCOPED_TRACE(std::string(c.locale) + " " + e.label);
      const DisplayObject* o = g.child(i);
      EXPECT_EQ(o->label, e.label);
      ASSERT_EQ(o->kind(), ObjectKind::Image);
      EXPECT_EQ(static_cast<const Image*>(o)->file(), fileIn(e.file, c.language));
      EXPECT_EQ(o->width, e.w);
      EXPECT_EQ(o->height, e.h);
      EXPECT_EQ(o->x, e.x);
      EXPECT_EQ(o->y, e.y);
      EXPECT_EQ(o->anchorX, e.anchorX);
      EXPECT_EQ(o->anchorY, e.anchorY);
      EXPECT_EQ(o->xScale, e.xScale);
      EXPECT_EQ(o->yScale, e.yScale);
      // No frame has run yet, so the sway that turns the plants and the legs has not begun.
      EXPECT_EQ(o->rotation, 0);
      EXPECT_EQ(o->alpha, e.alpha);
      // The panels too are visible in this sense: they are hidden by alpha 0 and not by the flag.
      EXPECT_TRUE(o->visible);
    }
  }
}

TEST(ParentsLayout, ThePicturesOnlyAreNeverTouchable) {
  // A Nook build has the most touch listeners: the back button, four links and eight panels. Those
  // 13 and the 13 pictures listed here make up the 26 in kBuilt.
  ParentsVisit v("nook");
  v.arrive();
  for (const char* label :
       {"background", "plant 1", "plant 2", "plant 3", "plant 4", "small fish", "fish", "jellyfish legs",
        "jellyfish head", "corner decoration", "bubbles overlay", "full credits", "production credit"})
    EXPECT_FALSE(v.at(label).hasTouchListener()) << label;
}

TEST(ParentsLayout, TheDecorationStepKeepsTheBackButtonAndTheLinksOnTop) {
  ParentsVisit v;
  v.arrive();
  // This is the order of kBuilt with the back button and the four links taken out and put at the
  // end. The rest keep their relative order.
  const std::vector<std::string> expected = {
      "background",      "plant 1",       "plant 2",           "plant 3",        "plant 4",
      "small fish",      "fish",          "jellyfish legs",    "jellyfish head", "corner decoration",
      "bubbles overlay", "full credits",  "production credit", "large panel 1",  "large panel 2",
      "small panel 1",   "small panel 2", "small panel 3",     "small panel 4",  "small panel 5",
      "small panel 6",   "back button",   "illustrator link",  "publisher link", "website link",
      "rate link"};
  EXPECT_EQ(v.order(), expected);
  // Whatever is put on top meanwhile, the next frame raises them over it again.
  v.at("bubbles overlay").toFront();
  // Raised after the bubbles, so it lies above them, and both now cover the links until the next
  // frame.
  v.at("small panel 6").toFront();
  v.session().frames(1);
  const auto now = v.order();
  // Guards the iterator arithmetic below, which needs at least seven entries: the two pictures
  // just raised and the five that the step puts above them.
  ASSERT_EQ(now.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(now.end() - 7, now.end()),
            (std::vector<std::string>{"bubbles overlay", "small panel 6", "back button", "illustrator link",
                                      "publisher link", "website link", "rate link"}));
}

TEST(ParentsLayout, PlantsAndLegsTurnAboutTheirPivots) {
  struct Pivot {
    const char* label;
    // Anchor times size: plant 1 has anchor 0.5, 1 and size 97 by 218, which gives 48.5, 218. The
    // legs hang from their top edge, so their v is 0.
    double u, v;  // the pivot in the picture's own units
    double x, y;  // where it stays on the screen
  };
  const Pivot pivots[] = {{"plant 1", 48.5, 218, 420, 302},
                          {"plant 2", 75, 296, 365, 280},
                          {"plant 3", 48.5, 218, 80, 285},
                          {"plant 4", 75, 296, 150, 290},
                          {"jellyfish legs", 49, 0, 420, 0}};
  ParentsVisit v;
  v.arrive();
  v.session().frames(40);
  for (const Pivot& p : pivots) {
    const DisplayObject& o = v.at(p.label);
    // Without a turn the check below would prove little, since a picture that has not rotated lies
    // in its place whichever point it turns about.
    ASSERT_NE(o.rotation, 0) << p.label << " sways";
    const Point at = o.worldTransform().apply({p.u, p.v});
    EXPECT_NEAR(at.x, p.x, 1e-9) << p.label;
    // The legs bob with the head, so only their x stays.
    if (std::string(p.label) != "jellyfish legs") {
      EXPECT_NEAR(at.y, p.y, 1e-9) << p.label;
    }
  }
  // Mirrored left to right: the picture's left edge is drawn on the right.
  const DisplayObject& plant3 = v.at("plant 3");
  // Unrotated, the left edge lies at 80 + 48.5 = 128.5 and the right edge at 80 - 48.5 = 31.5. The
  // small sway does not change which is greater.
  EXPECT_GT(plant3.worldTransform().apply({0, 218}).x, plant3.worldTransform().apply({97, 218}).x);
}

TEST(ParentsLayout, WebsiteLinkIsInvisibleOnlyOnOtherBuilds) {
  for (const char* store : {"google", "apple", "amazon", "nook", "samsung", "windows", "other"}) {
    ParentsVisit v(store);
    v.arrive();
    // The conversion to std::string makes this compare the text; two const char pointers would be
    // compared by address.
    const bool other = std::string(store) == "other";
    // The link is still built and keeps its place in the draw order on "other"; only its alpha
    // differs.
    EXPECT_EQ(v.at("website link").alpha, other ? 0 : 1) << store;
    for (const char* label : {"rate link", "illustrator link", "publisher link", "back button"})
      EXPECT_EQ(v.at(label).alpha, 1) << store << " " << label;
  }
}

}  // namespace
}  // namespace wl::testing
