// Text measured with the fonts: per language, deterministic, proportional to the size, Arabic
// shaped; and text drawn into a shot.
#include "engine/sdl/font_metrics.h"

#include <gtest/gtest.h>

#include "engine/sdl/font_files.h"
#include "engine/sdl/shot.h"
#include "sdl_test_support.h"

namespace wl {
namespace {

// The bundled fonts of the build, else the system's; a machine with neither skips these tests.
std::string assetsDir() {
  const char* env = std::getenv("WAVELORN_ASSETS");
  return env ? env : "";
}

bool haveFont(FontFace face) { return findFontFile(face, assetsDir()).has_value(); }

struct Sample {
  const char* language;
  FontFace face;
  const char* text;
};

const Sample kSamples[] = {
    {"en", FontFace::Latin, "Hold for 3 seconds"},
    {"ru", FontFace::Latin, "Удерживайте 3 секунды"},
    {"ar", FontFace::Arabic, "اضغط مطولاً لمدة 3 ثوانٍ"},
    {"ar", FontFace::Arabic, "هل تستمتع بـ Wavelorn؟"},
    {"ja", FontFace::Japanese, "3秒間おしてね"},
    {"ko", FontFace::Korean, "3초 동안 누르세요"},
    {"zh-Hans", FontFace::SimplifiedChinese, "按住以移除通知"},
    {"zh-Hant", FontFace::TraditionalChinese, "按住以移除通知"},
};

TEST(FontMetrics, MeasuresEveryLanguageDeterministically) {
  const auto first = makeFontTextMetrics(assetsDir());
  const auto second = makeFontTextMetrics(assetsDir());
  const EstimatedTextMetrics estimate;
  int measured = 0;
  for (const Sample& s : kSamples) {
    if (!haveFont(s.face)) continue;
    SCOPED_TRACE(std::string(s.language) + ": " + s.text);
    ++measured;
    const TextSize a = first->measure(s.text, 14, s.language);
    EXPECT_GT(a.width, 14);
    EXPECT_GT(a.height, 14);
    EXPECT_LT(a.height, 14 * 3);
    // The same on every call and from every measurer.
    const TextSize again = first->measure(s.text, 14, s.language);
    const TextSize other = second->measure(s.text, 14, s.language);
    EXPECT_EQ(a.width, again.width);
    EXPECT_EQ(a.width, other.width);
    EXPECT_EQ(a.height, other.height);
    // Sizes scale exactly: the font is measured at one size, whatever the window.
    const TextSize twice = first->measure(s.text, 28, s.language);
    EXPECT_DOUBLE_EQ(twice.width, 2 * a.width);
    EXPECT_DOUBLE_EQ(twice.height, 2 * a.height);
    // It is the font speaking, not the estimate.
    EXPECT_NE(a.width, estimate.measure(s.text, 14, s.language).width);
  }
  if (measured == 0) GTEST_SKIP() << "no fonts on this machine";
}

// Sizes are remembered by text and language: a measurer asked again, in any order and at any size,
// answers what a fresh one shapes, also for one text in several languages and past the point
// where it starts its memory afresh.
TEST(FontMetrics, RememberedSizesAreTheShapedOnes) {
  if (!haveFont(FontFace::Latin) || !haveFont(FontFace::Japanese)) GTEST_SKIP() << "fonts missing";
  const auto kept = makeFontTextMetrics(assetsDir());
  const auto fresh = [](const std::string& text, double size, const std::string& language) {
    return makeFontTextMetrics(assetsDir())->measure(text, size, language);
  };
  struct Ask {
    const char* text;
    double size;
    const char* language;
  };
  // The same text in a language of another font right after, a text that is another's prefix.
  const Ask asks[] = {{"3秒間おしてね", 20, "en"}, {"3秒間おしてね", 20, "ja"}, {"3秒間おしてね", 31, "en"},
                      {"Wavelorn", 14, "en"},      {"Wave", 14, "en"},          {"Wavelorn", 40, "ja"},
                      {"اضغط مطولاً", 18, "ar"},    {"اضغط مطولاً", 18, "en"},    {"", 18, "en"}};
  for (int round = 0; round < 2; ++round) {
    for (const Ask& a : asks) {
      SCOPED_TRACE(std::string(a.language) + ": " + a.text);
      const TextSize got = kept->measure(a.text, a.size, a.language);
      const TextSize want = fresh(a.text, a.size, a.language);
      EXPECT_EQ(got.width, want.width);
      EXPECT_EQ(got.height, want.height);
    }
    // Enough other texts that the memory starts afresh before the second round.
    for (int i = 0; i < 1100; ++i) (void)kept->measure("label " + std::to_string(i), 12, "en");
  }
  EXPECT_NE(kept->measure("3秒間おしてね", 20, "en").width, kept->measure("3秒間おしてね", 20, "ja").width);
}

TEST(FontMetrics, LanguagePicksTheFont) {
  if (!haveFont(FontFace::Latin) || !haveFont(FontFace::Japanese)) GTEST_SKIP() << "fonts missing";
  const auto m = makeFontTextMetrics(assetsDir());
  const std::string text = "3秒間おしてね";
  EXPECT_NE(m->measure(text, 20, "ja").width, m->measure(text, 20, "en").width);
  // Languages written with Latin letters share one font.
  EXPECT_EQ(m->measure("Wavelorn", 20, "fr").width, m->measure("Wavelorn", 20, "de").width);
}

TEST(FontMetrics, ArabicIsShaped) {
  if (!haveFont(FontFace::Arabic)) GTEST_SKIP() << "no Arabic font";
  const auto m = makeFontTextMetrics(assetsDir());
  // Lam and alef join into one ligature, narrower than the two letters standing alone.
  const double joined = m->measure("لا", 40, "ar").width;
  const double apart = m->measure("ل", 40, "ar").width + m->measure("ا", 40, "ar").width;
  EXPECT_GT(joined, 0);
  EXPECT_LT(joined, apart - 1);
}

TEST(FontMetrics, OddInputGivesASoundSize) {
  const auto m = makeFontTextMetrics(assetsDir());
  for (const char* text : {"", "\xFF\xFE broken", "line one\nline two", "🐟"}) {
    for (double size : {0.0, -5.0, 1.0, 300.0}) {
      const TextSize s = m->measure(text, size, "en");
      EXPECT_GE(s.width, 0) << text << " " << size;
      EXPECT_GE(s.height, 0) << text << " " << size;
    }
  }
  if (!haveFont(FontFace::Latin)) return;
  // Two lines are taller than one and as wide as the wider.
  const TextSize one = m->measure("line one", 20, "en"), two = m->measure("line one\nline", 20, "en");
  EXPECT_DOUBLE_EQ(two.width, one.width);
  EXPECT_GT(two.height, 1.5 * one.height);
}

TEST(FontMetrics, MissingFontsFallBackToTheEstimate) {
  testing::ScratchDir empty;
  // A font file that is not a font is as good as none.
  std::filesystem::create_directories(empty.path() + "/fonts");
  testing::writeBytes(empty.file("fonts/latin.ttf"), "garbage");
  const auto m = makeFontTextMetrics(empty.path());
  const TextSize s = m->measure("Hello", 20, "en");
  EXPECT_GT(s.width, 0);
  EXPECT_GT(s.height, 0);
}

TEST(FontMetrics, TextIsDrawnInItsColourInsideItsBox) {
  if (!haveFont(FontFace::Latin)) GTEST_SKIP() << "no Latin font";
  const auto metrics = makeFontTextMetrics(assetsDir());
  testing::TestEngine engine(assetsDir(), metrics.get());
  engine->newRect(nullptr, 0, 0, 480, 320, {1, 1, 1, 1});
  Text* t = engine->newText(nullptr, "Hold for 3 seconds", 24, {0.8, 0, 0, 1});
  t->x = 240;
  t->y = 160;
  testing::ScratchDir out;
  ASSERT_TRUE(renderShot(*engine, assetsDir(), out.file("text.png"), 2));
  testing::Pixels p(out.file("text.png"));
  const Bounds b = t->contentBounds();
  int inked = 0, strayed = 0;
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) {
      const testing::Rgba c = p.at(x, y);
      if (c.g > 150) continue;
      const bool inside =
          x / 2.0 >= b.xMin - 1 && x / 2.0 <= b.xMax + 1 && y / 2.0 >= b.yMin - 1 && y / 2.0 <= b.yMax + 1;
      (inside ? inked : strayed)++;
      if (c.g < 40) {
        EXPECT_GT(c.r, 150) << "ink is red";
      }
    }
  EXPECT_GT(inked, 300);
  EXPECT_EQ(strayed, 0);
}

TEST(FontFiles, BundledFontsComeFirst) {
  struct Case {
    const char* language;
    FontFace face;
    const char* bundled;
  } cases[] = {
      {"en", FontFace::Latin, "latin.ttf"},
      {"ru", FontFace::Latin, "latin.ttf"},
      {"pt-PT", FontFace::Latin, "latin.ttf"},
      {"ar", FontFace::Arabic, "arabic.ttf"},
      {"ja", FontFace::Japanese, "ja.otf"},
      {"ko", FontFace::Korean, "ko.otf"},
      {"zh-Hans", FontFace::SimplifiedChinese, "zh-Hans.otf"},
      {"zh-Hant", FontFace::TraditionalChinese, "zh-Hant.otf"},
      {"", FontFace::Latin, "latin.ttf"},
  };
  testing::ScratchDir assets, system;
  std::filesystem::create_directories(assets.path() + "/fonts");
  for (const Case& c : cases) {
    EXPECT_EQ(faceForLanguage(c.language), c.face) << c.language;
    const std::string bundled = assets.file(std::string("fonts/") + c.bundled);
    if (!std::filesystem::exists(bundled)) {
      EXPECT_FALSE(findFontFile(c.face, assets.path(), system.path())) << c.bundled;
      testing::writeBytes(bundled, "x");
    }
    const auto f = findFontFile(c.face, assets.path(), system.path());
    ASSERT_TRUE(f) << c.bundled;
    EXPECT_EQ(f->path, bundled);
    EXPECT_EQ(f->index, 0);
  }
}

TEST(FontFiles, SystemCollectionFacesByLanguage) {
  testing::ScratchDir assets, system;
  std::filesystem::create_directories(system.path() + "/opentype/noto");
  testing::writeBytes(system.file("opentype/noto/NotoSansCJK-Regular.ttc"), "x");
  const std::pair<FontFace, int> faces[] = {{FontFace::Japanese, 0},
                                            {FontFace::Korean, 1},
                                            {FontFace::SimplifiedChinese, 2},
                                            {FontFace::TraditionalChinese, 3}};
  for (const auto& [face, index] : faces) {
    const auto f = findFontFile(face, assets.path(), system.path());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->index, index);
  }
  EXPECT_FALSE(findFontFile(FontFace::Arabic, assets.path(), system.path()));
}

}  // namespace
}  // namespace wl
