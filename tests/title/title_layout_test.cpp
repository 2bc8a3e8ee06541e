// What the title shows when it is built: every object with its picture, size, place, pivot,
// scale and starting alpha, in draw order; the pictures and hint place of each language; the
// panel fading in; and a build for the storefront "other".
#include <gtest/gtest.h>

#include "tests/title/title_visit.h"

namespace wl::testing {
namespace {

// One row per object. x and y say where the pivot lies, and the anchors say where the pivot sits
// in the picture: 0 is the left or top edge, 0.5 the middle.
struct Expected {
  const char* label;
  const char* picture;  // "" for a text
  // Width and height are 0 for texts and are not compared there. The background has its pivot at
  // the top left and is centred on the 480 x 320 area: (480 - 693) / 2 = -106.5 and (320 - 360) /
  // 2 = -20.
  double width, height, x, y, anchorX, anchorY, scale, alpha;
};

// Bottom to top, as the title is built in English.
const Expected kBuilt[] = {
    {"background", "titlepageback.jpg", 693, 360, -106.5, -20, 0, 0, 1, 1},
    {"smallFish", "creditsfish.png", 77, 55, 30, 30, 0.5, 0.5, 1, 1},
    {"fishPair", "2fish2.png", 81, 70, 60, 250, 0.5, 0.5, 1, 1},
    {"jellyLegs", "7jellegs.png", 98, 162, 440, 0, 0.5, 0, 1, 1},
    {"jellyHead", "7jelhead.png", 98, 162, 440, 78, 0.5, 0.5, 1, 1},
    {"plainBanner", "plain-banner.png", 365, 163, 190, 265, 0.5, 0.5, 1, 0},
    {"panelBanner", "ad7-en.png", 365, 163, 190, 265, 0.5, 0.5, 1, 0},
    {"panelPicture", "ad7pic.jpg", 170, 144, 248, 264, 0.5, 0.5, 0.5, 0},
    {"parentsButton", "parents-button-en.png", 122, 92, 420, 270, 0.5, 0.5, 1, 1},
    {"thumb1", "puz1.png", 170, 144, 100, 143, 0.5, 0.5, 1, 1},
    {"thumb2", "puz2.png", 170, 144, 300, 143, 0.5, 0.5, 1, 1},
    {"thumb3", "puz3.png", 170, 144, 500, 143, 0.5, 0.5, 1, 1},
    {"thumb4", "puz4.png", 170, 144, 700, 143, 0.5, 0.5, 1, 1},
    {"thumb5", "puz5.png", 170, 144, 900, 143, 0.5, 0.5, 1, 1},
    {"thumb6", "puz6.png", 170, 144, 1100, 143, 0.5, 0.5, 1, 1},
    {"thumb7", "puz7.png", 170, 144, 1300, 143, 0.5, 0.5, 1, 1},
    {"thumb8", "puz8.png", 170, 144, 1500, 143, 0.5, 0.5, 1, 1},
    {"thumb9", "puz9.png", 170, 144, 1700, 143, 0.5, 0.5, 1, 1},
    {"thumb10", "puz10.png", 170, 144, 1900, 143, 0.5, 0.5, 1, 1},
    {"thumb11", "puz11.png", 170, 144, 2100, 143, 0.5, 0.5, 1, 1},
    {"thumb12", "puz12.png", 170, 144, 2300, 143, 0.5, 0.5, 1, 1},
    {"parentsHint", "", 0, 0, 410, 221, 0.5, 0.5, 1, 0},
    {"cancelButton", "cancelbutton.png", 37, 37, 63, 232, 0.5, 0.5, 0.6, 0},
    {"panelHint", "", 0, 0, 250, 312, 0.5, 0.5, 1, 0},
    {"noticesHint", "", 0, 0, 145, 221, 0.5, 0.5, 1, 0},
    {"logo", "plain-logo-en.png", 468, 89, 240, 34, 0.5, 0.5, 0.8, 1},
};

// Names the objects that move by themselves and so may be slightly off their starting place when
// the test looks at them.
bool creature(const std::string& label) {
  return label == "smallFish" || label == "fishPair" || label == "jellyLegs" || label == "jellyHead";
}

TEST(TitleLayout, EveryObjectInDrawOrderWithItsPictureSizeAndPlace) {
  TitleVisit v(storefront("google"), kTitleBuiltMs);
  std::vector<std::string> labels;
  for (const Expected& e : kBuilt) labels.push_back(e.label);
  // The whole order is compared first, so a missing, extra or swapped object ends the test here
  // instead of causing confusing mismatches further down.
  ASSERT_EQ(v.order(), labels);

  for (const Expected& e : kBuilt) {
    SCOPED_TRACE(e.label);
    DisplayObject& o = v.object(e.label);
    if (*e.picture) {
      // Has to stop the test on a mismatch, because the next line casts to Image without a check
      // of its own.
      ASSERT_EQ(o.kind(), ObjectKind::Image);
      EXPECT_EQ(static_cast<Image&>(o).file(), e.picture);
      EXPECT_EQ(o.width, e.width);
      EXPECT_EQ(o.height, e.height);
    } else {
      EXPECT_EQ(o.kind(), ObjectKind::Text);
    }
    // The sea creatures have taken their first step of movement in the frame the title was built.
    const double slack = creature(e.label) ? 0.1 : 0;
    // A slack of 0 makes this an exact comparison for everything but the sea creatures.
    EXPECT_NEAR(o.x, e.x, slack);
    EXPECT_NEAR(o.y, e.y, slack);
    EXPECT_EQ(o.anchorX, e.anchorX);
    EXPECT_EQ(o.anchorY, e.anchorY);
    if (o.kind() == ObjectKind::Text) {
      // A text is drawn a shade smaller where its box would reach past the area's edge.
      EXPECT_LE(o.xScale, e.scale);
      // The shrinking may take less than 5 percent off, and equally in both directions, so that
      // the letters are not distorted.
      EXPECT_GT(o.xScale, 0.95 * e.scale);
      EXPECT_EQ(o.yScale, o.xScale);
    } else {
      EXPECT_EQ(o.xScale, e.scale);
      EXPECT_EQ(o.yScale, e.scale);
    }
    EXPECT_EQ(o.alpha, e.alpha);
    // Objects that start unseen, such as the panel and the hints, are hidden by their alpha of 0
    // and not by this flag.
    EXPECT_TRUE(o.visible);
  }
}

// Twelve thumbnails have eleven gaps, and 11 x 200 = 2200. The left bound of the strip depends on
// this length: near -1815 the last thumbnail stands near 385, still on screen.
TEST(TitleLayout, TheStripIsTwoThousandTwoHundredUnitsFromFirstCentreToLast) {
  TitleVisit v;
  for (std::size_t k = 2; k <= title::kThumbnailCount; ++k) EXPECT_EQ(v.thumb(k).x - v.thumb(k - 1).x, 200) << k;
  EXPECT_EQ(v.thumb(12).x - v.thumb(1).x, 2200);
}

// Two of the hints share one translation key but differ in size and colour, so each hint is looked
// up by its label and not by its text.
TEST(TitleLayout, HintsAreTranslatedTextsOfTheirOwnSizeAndColour) {
  struct Case {
    const char* label;
    const char* key;
    double size;
    Color colour;
  };
  const Case cases[] = {
      {"parentsHint", "Hold for 3 seconds", 14, {1, 1, 1, 1}},
      {"panelHint", "Hold for 3 seconds", 12, {0, 0, 0, 1}},
      {"noticesHint", "Hold to remove notices", 12, {0, 0, 0, 1}},
  };
  for (const char* locale : {"en_US", "fr_FR", "ja_JP"}) {
    TitleVisit v(storefront("google", locale));
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(locale) + " " + c.label);
      auto& t = static_cast<Text&>(v.object(c.label));
      ASSERT_EQ(t.kind(), ObjectKind::Text);
      EXPECT_EQ(t.text(), v.session().app().translate(c.key));
      // The line above compares with the same translation lookup, so an empty translation would
      // pass it. This check catches that.
      EXPECT_FALSE(t.text().empty());
      EXPECT_EQ(t.fontSize(), c.size);
      EXPECT_EQ(t.color.r, c.colour.r);
      EXPECT_EQ(t.color.g, c.colour.g);
      EXPECT_EQ(t.color.b, c.colour.b);
    }
  }
}

// The hint's x belongs to the language, since the translations differ in length; its y stays at
// 221. The picture names carry the language code without the region, so pt_BR gives "pt", but
// Chinese keeps its script, as in "zh-Hant". An unknown locale falls back to English, pictures and
// hint place alike.
TEST(TitleLayout, PicturesWithWordsAndTheParentsHintFollowTheLanguage) {
  struct Case {
    const char* locale;
    const char* language;
    double hintX;
  };
  const Case cases[] = {
      {"en_US", "en", 410}, {"de_DE", "de", 410},           {"ar_EG", "ar", 410},           {"es_ES", "es", 380},
      {"fr_FR", "fr", 350}, {"it_IT", "it", 380},           {"ru_RU", "ru", 390},           {"ja_JP", "ja", 400},
      {"ko_KR", "ko", 405}, {"zh-Hant_TW", "zh-Hant", 420}, {"zh-Hans_CN", "zh-Hans", 420}, {"pt_BR", "pt", 410},
      {"xx_YY", "en", 410},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    TitleVisit v(storefront("google", c.locale));
    // The picture names below are built from the expected code, so a wrong language stops the case
    // here rather than failing three more times.
    ASSERT_EQ(v.session().app().language(), c.language);
    const std::string code = c.language;
    EXPECT_EQ(static_cast<Image&>(v.object("parentsButton")).file(), "parents-button-" + code + ".png");
    EXPECT_EQ(static_cast<Image&>(v.object("panelBanner")).file(), "ad7-" + code + ".png");
    EXPECT_EQ(static_cast<Image&>(v.object("logo")).file(), "plain-logo-" + code + ".png");
    EXPECT_EQ(v.object("parentsHint").x, c.hintX);
    EXPECT_EQ(v.object("parentsHint").y, 221);
  }
}

// The fade is even: 300 of 600 ms give an alpha of 0.5, with a tiny tolerance for rounding. At
// both ends the values must be exactly 0 and 1. The hints take no part in it and stay unseen until
// something is held.
TEST(TitleLayout, ThePanelFadesInOverSixHundredMilliseconds) {
  TitleVisit v(storefront("google"), kTitleBuiltMs);
  const char* panel[] = {"plainBanner", "panelBanner", "panelPicture", "cancelButton"};
  for (const char* p : panel) EXPECT_EQ(v.object(p).alpha, 0) << p;
  v.session().ms(300);
  for (const char* p : panel) EXPECT_NEAR(v.object(p).alpha, 0.5, 1e-9) << p;
  v.session().ms(300);
  for (const char* p : panel) EXPECT_EQ(v.object(p).alpha, 1) << p;
  for (const char* hint : {"parentsHint", "panelHint", "noticesHint"}) EXPECT_EQ(v.object(hint).alpha, 0) << hint;
}

// The panel's objects still exist for this storefront and can be looked up, but they stay at alpha
// 0. The parents button is switched off through its visible flag instead.
TEST(TitleLayout, TheStorefrontOtherHasNoParentsButtonAndNoPanel) {
  TitleVisit v(storefront("other"));
  EXPECT_FALSE(v.object("parentsButton").visible);
  for (const char* p : {"plainBanner", "panelBanner", "panelPicture", "cancelButton"})
    EXPECT_EQ(v.object(p).alpha, 0) << p;

  // Holding where the parents button and the panel's controls would be does nothing at all.
  for (Point at : {kParentsButton, kPanelPicture, kCancelButton}) {
    v.press(at);
    // Longer than the 101 frames that complete a hold in the other tests, so a control that was
    // still alive would have acted by now.
    v.session().frames(150);
    v.session().release(at.x, at.y);
    EXPECT_EQ(v.sounds(), std::vector<std::string>{}) << at.x;
    EXPECT_EQ(v.opened(), std::vector<std::string>{}) << at.x;
    EXPECT_EQ(v.requested(), "") << at.x;
  }
  EXPECT_EQ(v.storedBool("adsactive4"), 1) << "the setting is left as it was";
  for (const char* hint : {"parentsHint", "panelHint", "noticesHint"}) EXPECT_EQ(v.object(hint).alpha, 0) << hint;

  // The places pass touches to the background, which drags the strip.
  v.press(kPanelPicture);
  // 8 units left at 1.25 times make 10, which takes the strip from 100 to 90.
  v.session().move(kPanelPicture.x - 8, kPanelPicture.y);
  v.session().release(kPanelPicture.x - 8, kPanelPicture.y);
  EXPECT_EQ(v.strip(), 90);
}

}  // namespace
}  // namespace wl::testing
