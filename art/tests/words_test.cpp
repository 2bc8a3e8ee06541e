// Every word picture in every language: each glyph is in the fonts it is drawn with, the words fit their
// box at a readable size, Arabic runs right to left with its letters joined, and the drawn pixels stay
// inside the box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/test_paths.h"
#include "tools/picture_metrics.h"
#include "tools/word_layout.h"
#include "tools/word_table.h"

namespace {

const art::WordTables& tables() {
  static const art::WordTables t = [] {
    art::WordTables loaded;
    std::string error;
    if (!art::loadWordTables(art::testing::artDir() + "/words", loaded, error)) ADD_FAILURE() << error;
    return loaded;
  }();
  return t;
}

PangoFontMap* fonts() {
  static PangoFontMap* map = [] {
    std::string error;
    PangoFontMap* m = art::createFontMap(art::testing::wordFonts(), error);
    if (!m) ADD_FAILURE() << error;
    return m;
  }();
  return map;
}

struct WordCase {
  std::string base, language;
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << c.base << "-" << c.language; }

std::vector<WordCase> allCases() {
  std::vector<WordCase> cases;
  for (const auto& picture : tables().pictures)
    for (const auto& lang : art::languages()) cases.push_back({picture.base, lang});
  return cases;
}

// The box that holds every pixel with visible ink, in pixels; empty when nothing was drawn.
struct PixelBox {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  bool empty() const { return x1 < 0; }
};

PixelBox inkedPixels(cairo_surface_t* s) {
  cairo_surface_flush(s);
  PixelBox box;
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x)
      if ((row[x] >> 24) > 16) {
        box.x0 = std::min(box.x0, x);
        box.y0 = std::min(box.y0, y);
        box.x1 = std::max(box.x1, x);
        box.y1 = std::max(box.y1, y);
      }
  }
  return box;
}

// The glyphs a layout draws, in its first line's order, leaving out empty ones.
std::vector<unsigned> glyphsOf(PangoLayout* layout) {
  std::vector<unsigned> out;
  for (GSList* run = pango_layout_get_line_readonly(layout, 0)->runs; run; run = run->next) {
    const PangoGlyphString* glyphs = static_cast<PangoGlyphItem*>(run->data)->glyphs;
    for (int i = 0; i < glyphs->num_glyphs; ++i)
      if (glyphs->glyphs[i].glyph != PANGO_GLYPH_EMPTY && glyphs->glyphs[i].geometry.width > 0)
        out.push_back(glyphs->glyphs[i].glyph);
  }
  return out;
}

class WordPictureTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(WordPictureTest, EveryGlyphPresentAndTheWordsFitTheirBox) {
  ASSERT_NE(fonts(), nullptr);
  const art::WordPicture* picture = tables().find(GetParam().base);
  ASSERT_NE(picture, nullptr);
  for (const art::WordField& field : picture->fields) {
    SCOPED_TRACE(field.text);
    const auto& byLanguage = tables().texts.at(field.text);
    const auto text = byLanguage.find(GetParam().language);
    ASSERT_NE(text, byLanguage.end()) << "no text in this language";
    const art::FittedText fitted = art::fitText(fonts(), GetParam().language, text->second, field);
    ASSERT_NE(fitted.layout, nullptr);
    EXPECT_EQ(fitted.unknownGlyphs, 0) << text->second;
    EXPECT_TRUE(fitted.fits) << text->second << " needs less than size " << field.minSize;
    EXPECT_LE(fitted.lines, field.maxLines);
    EXPECT_GE(fitted.size, field.minSize);
    EXPECT_GE(fitted.inkX, field.x - 1e-6);
    EXPECT_GE(fitted.inkY, field.y - 1e-6);
    EXPECT_LE(fitted.inkX + fitted.inkW, field.x + field.w + 1e-6);
    EXPECT_LE(fitted.inkY + fitted.inkH, field.y + field.h + 1e-6);
    if (GetParam().language == "ar" && field.translated) {
      EXPECT_EQ(pango_layout_get_line_readonly(fitted.layout, 0)->resolved_dir, PANGO_DIRECTION_RTL);
      // Joined: the letters take other shapes than the same letters kept apart by zero-width non-joiners.
      std::string apart;
      for (const char* c = text->second.c_str(); *c; c = g_utf8_next_char(c)) {
        apart.append(c, g_utf8_next_char(c) - c);
        if (g_unichar_isalpha(g_utf8_get_char(c))) apart += "\u200c";
      }
      const art::FittedText separate = art::fitText(fonts(), "ar", apart, field);
      ASSERT_NE(separate.layout, nullptr);
      const std::vector<unsigned> joined = glyphsOf(fitted.layout), loose = glyphsOf(separate.layout);
      ASSERT_FALSE(joined.empty());
      size_t shared = 0;
      for (unsigned g : joined) shared += std::count(loose.begin(), loose.end(), g) > 0;
      EXPECT_LT(shared, joined.size() * 3 / 4) << text->second << " is drawn in letters that do not join";
      RecordProperty("sharedGlyphs", std::to_string(shared) + "/" + std::to_string(joined.size()) + "/" + std::to_string(loose.size()));
    }

    // Draw the words alone at @2x and look at where ink landed.
    const int scale = 2;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture->width * scale, picture->height * scale);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, scale, scale);
    art::drawText(cr, fitted, field);
    cairo_destroy(cr);
    const PixelBox ink = inkedPixels(s);
    cairo_surface_destroy(s);
    ASSERT_FALSE(ink.empty()) << "nothing was drawn";
    EXPECT_GE(ink.x0, std::floor(field.x * scale) - 1);
    EXPECT_GE(ink.y0, std::floor(field.y * scale) - 1);
    EXPECT_LE(ink.x1, std::ceil((field.x + field.w) * scale));
    EXPECT_LE(ink.y1, std::ceil((field.y + field.h) * scale));
    // Words that shrank to a sliver would "fit" too: they must fill a fair part of the box one way or the other.
    const bool wide = ink.x1 - ink.x0 > field.w * scale * 0.35, tall = ink.y1 - ink.y0 > field.h * scale * 0.5;
    EXPECT_TRUE(wide || tall) << text->second << " is drawn too small";
  }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, WordPictureTest, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<WordCase>& info) {
                           std::string name = info.param.base + "_" + info.param.language;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(WordLayout, ReportsMissingGlyphsAndOverflow) {
  ASSERT_NE(fonts(), nullptr);
  art::WordField box;
  box.w = 200;
  box.h = 30;
  box.maxSize = 24;
  box.minSize = 10;
  box.outlineWidth = 4;
  struct Case {
    const char* what;
    const char* language;
    std::string text;
    bool fits;
    bool missing;
  };
  const Case cases[] = {
      {"plain words", "en", "Rate this app", true, false},
      {"Tamil, which no shipped font has", "en", "\u0ba4\u0bae\u0bbf\u0bb4\u0bcd", true, true},
      {"far too long for one line", "en", std::string(60, 'W'), false, false},
      {"Arabic", "ar", "\u0645\u0631\u062d\u0628\u0627", true, false},
      {"Korean", "ko", "\ubd80\ubaa8\ub2d8", true, false},
  };
  for (const Case& c : cases) {
    const art::FittedText fitted = art::fitText(fonts(), c.language, c.text, box);
    EXPECT_EQ(fitted.fits, c.fits) << c.what;
    EXPECT_EQ(fitted.unknownGlyphs > 0, c.missing) << c.what;
  }
}

TEST(WordLayout, WrapsOnlyBetweenWordsWhenLinesAreAllowed) {
  ASSERT_NE(fonts(), nullptr);
  art::WordField box;
  box.w = 120;
  box.h = 60;
  box.maxSize = 22;
  box.minSize = 9;
  box.maxLines = 2;
  const art::FittedText two = art::fitText(fonts(), "en", "More apps for kids!", box);
  EXPECT_TRUE(two.fits);
  EXPECT_EQ(two.lines, 2);
  box.maxLines = 1;
  const art::FittedText one = art::fitText(fonts(), "en", "More apps for kids!", box);
  EXPECT_EQ(one.lines, 1);
  EXPECT_LT(one.size, two.size) << "one line must be set smaller than two";
  const art::FittedText word = art::fitText(fonts(), "en", "Supercalifragilisticexpialidocious", box);
  EXPECT_EQ(word.lines, 1) << "a single word is never broken";
}

// The game's name in the logo is lettered in the logo's drawing, the same in every language: above the
// subtitle's ribbon every language's logo has the very same pixels, and the lettering fills a good part
// of that band (an empty band would mean the lettering was lost; a font-set name would differ by script).
TEST(Logo, TheLetteredNameIsTheSameInEveryLanguage) {
  EXPECT_EQ(tables().find("plain-logo")->fields.size(), 1u) << "the name is drawn, only the subtitle is set in a font";
  art::Raster first;
  for (const auto& lang : art::languages()) {
    SCOPED_TRACE(lang);
    art::Raster logo;
    std::string error;
    ASSERT_TRUE(art::loadRaster(art::testing::assetDir() + "/plain-logo-" + lang + "@2x.png", logo, error)) << error;
    // The band above the ribbon, which starts 58 units down.
    const int band = 2 * 56;
    ASSERT_GE(logo.height, band);
    if (first.width == 0) {
      first = logo;
      double lettered = 0;
      for (int y = 0; y < band; ++y)
        for (int x = 2 * 50; x < 2 * 418; ++x) lettered += logo.at(x, y)[3];
      EXPECT_GE(lettered / (band * 2 * 368), 0.3) << "the name's band is nearly empty";
      continue;
    }
    ASSERT_EQ(logo.width, first.width);
    double most = 0;
    for (int y = 0; y < band; ++y)
      for (int x = 0; x < logo.width; ++x)
        for (int c = 0; c < 4; ++c) most = std::max<double>(most, std::fabs(logo.at(x, y)[c] - first.at(x, y)[c]));
    EXPECT_LE(most, 1.0 / 255) << "the name differs from the first language's";
  }
}

}  // namespace
