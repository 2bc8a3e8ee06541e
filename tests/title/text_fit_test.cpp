// In every language the texts of the title and the word pictures of the parents screen lie inside
// the 480 x 320 area, whole: the full translation, drawn smaller where it must.
#include <gtest/gtest.h>

#include <string>

#include "scenes/title/title_layout.h"
#include "tests/support/fake_scene.h"
#include "tools/replay/session.h"

namespace wl::testing {
namespace {

// One locale per language the game speaks.
const char* const kLocales[] = {"en_US", "es_ES", "fr_FR", "it_IT", "ru_RU", "ja_JP", "ko_KR", "zh-Hant_TW", "zh-Hans_CN",
                                "de_DE", "sv_SE", "nb_NO", "fi_FI", "da_DK", "pt_BR", "ar_EG", "nl_NL"};

void expectInside(const DisplayObject& o, const std::string& what) {
  const Bounds b = o.contentBounds();
  constexpr double kSlack = 1e-9;
  EXPECT_GE(b.xMin, -kSlack) << what;
  EXPECT_GE(b.yMin, -kSlack) << what;
  EXPECT_LE(b.xMax, kContentWidth + kSlack) << what;
  EXPECT_LE(b.yMax, kContentHeight + kSlack) << what;
}

bool isWordPicture(const DisplayObject& o, const std::string& language) {
  if (o.kind() != ObjectKind::Image) return false;
  const std::string& f = static_cast<const Image&>(o).file();
  const std::string suffix = "-" + language + ".png";
  return f.size() > suffix.size() && f.compare(f.size() - suffix.size(), suffix.size(), suffix) == 0;
}

TEST(TextFit, EveryTextOfTheTitleAndParentsScreenInsideTheAreaInEveryLanguage) {
  const std::pair<const char*, const char*> keys[] = {
      {"parentsHint", "Hold for 3 seconds"}, {"panelHint", "Hold for 3 seconds"}, {"noticesHint", "Hold to remove notices"}};
  for (const char* locale : kLocales) {
    SCOPED_TRACE(locale);
    {
      SessionOptions o;
      o.locale = locale;
      o.storefront = "google";
      ReplaySession s(o);
      useEmptyScene(s.app(), "credits2");
      s.ms(5600);
      int texts = 0;
      for (DisplayObject* obj : s.objects()) {
        if (obj->kind() == ObjectKind::Text) {
          ++texts;
          const Text& t = static_cast<const Text&>(*obj);
          expectInside(t, t.label + " \"" + t.text() + "\"");
          for (const auto& [label, key] : keys)
            if (t.label == label) {
              EXPECT_EQ(t.text(), s.app().translate(key)) << "the whole translation";
            }
          // Smaller where it must be, still readable.
          EXPECT_GE(t.xScale, 0.6) << t.label;
          EXPECT_EQ(t.xScale, t.yScale) << t.label;
        }
      }
      // The title's word pictures (logo, parents button, panel) are drawn with margins of their
      // own that the layout lets reach past the edges; their words lie inside the pictures.
      EXPECT_EQ(texts, 3) << "the three hints";
    }
    {
      SessionOptions o;
      o.locale = locale;
      o.scene = "credits2";
      ReplaySession s(o);
      useEmptyScene(s.app(), "title");
      s.ms(5600);
      const std::string language = s.app().language();
      int pictures = 0;
      for (DisplayObject* obj : s.objects()) {
        if (obj->kind() == ObjectKind::Text) expectInside(*obj, static_cast<const Text&>(*obj).text());
        if (isWordPicture(*obj, language)) {
          ++pictures;
          expectInside(*obj, static_cast<const Image&>(*obj).file());
        }
      }
      EXPECT_EQ(pictures, 6) << "rate, two more-apps links, website and two credits";
    }
  }
}

TEST(TextFit, LongHintsShrinkAboutTheirPlaceAndShortOnesKeepTheirSize) {
  struct Case {
    const char* locale;
    bool parentsHintShrinks;
  } cases[] = {{"en_US", false}, {"zh-Hans_CN", false}, {"nb_NO", true}, {"da_DK", true}, {"pt_BR", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    SessionOptions o;
    o.locale = c.locale;
    ReplaySession s(o);
    useEmptyScene(s.app(), "credits2");
    s.ms(5600);
    for (DisplayObject* obj : s.objects()) {
      if (obj->label != "parentsHint") continue;
      EXPECT_EQ(obj->xScale < 1, c.parentsHintShrinks) << obj->xScale;
      EXPECT_EQ(obj->y, 221) << "it stays where it is";
      if (c.parentsHintShrinks) {
        EXPECT_NEAR(obj->contentBounds().xMax, kContentWidth, 1e-9) << "as large as fits";
      }
    }
  }
}

}  // namespace
}  // namespace wl::testing
