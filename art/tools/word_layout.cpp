/*
 * Fits a text into its box by trying font sizes from large to small, then paints it with a shadow,
 * an outline and a gradient fill. createFontMap comes first and supplies the fonts; fitText
 * measures candidates on that map and returns the chosen layout with its position; drawText can
 * then paint it on differently scaled contexts without laying it out again. FittedText owns a
 * reference to its layout and hands it over when moved.
 */
#include "tools/word_layout.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>

namespace art {
namespace {

PangoContext* makeContext(PangoFontMap* fonts, const std::string& language) {
  PangoContext* context = pango_font_map_create_context(fonts);
  // Unhinted outlines keep the layout identical at every scale, so 1x, @2x and @4x show the same words.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_cairo_context_set_resolution(context, 72.0);
  pango_context_set_round_glyph_positions(context, FALSE);
  pango_context_set_language(context, pango_language_from_string(language.c_str()));
  return context;
}

// A `wrapWidth` of 0 leaves the line length unlimited, so only breaks in the text itself start a
// new line. The caller must unref the layout.
PangoLayout* makeLayout(PangoContext* context, const std::string& language, const std::string& text, double size,
                        double wrapWidth) {
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* font = pango_font_description_from_string(familyFor(language).c_str());
  pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
  pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  if (wrapWidth > 0) {
    pango_layout_set_width(layout, static_cast<int>(wrapWidth * PANGO_SCALE));
    // Word wrapping leaves an overlong word sticking out instead of splitting it; its ink width
    // then fails in fitsBox.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
  }
  pango_layout_set_text(layout, text.c_str(), -1);
  return layout;
}

struct Measure {
  double x, y, w, h;  // ink rectangle, logical units
  int lines;
  bool wrappedInsideWord;
};

// Chinese and Japanese may break between any two characters; every other language here, Korean
// included, breaks lines only at spaces and hyphens.
bool breaksAnywhere(const std::string& language) {
  return language == "ja" || language == "zh-Hans" || language == "zh-Hant";
}

Measure measure(PangoLayout* layout, bool anywhere) {
  PangoRectangle ink, logical;
  pango_layout_get_extents(layout, &ink, &logical);
  const double s = 1.0 / PANGO_SCALE;
  Measure m{ink.x * s, ink.y * s, ink.width * s, ink.height * s, pango_layout_get_line_count(layout), false};
  // A line break that falls inside a word means the box was too narrow for it.
  PangoLayoutIter* it = pango_layout_get_iter(layout);
  const char* text = pango_layout_get_text(layout);
  int attrCount = 0;
  const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout, &attrCount);
  do {
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
    const int start = line->start_index;
    if (start > 0) {
      // Line starts are byte offsets while the log attributes are per character: a line starting
      // at byte 6, after two three-byte characters, is looked up at index 2.
      const int charIndex = static_cast<int>(g_utf8_pointer_to_offset(text, text + start));
      const char* before = g_utf8_prev_char(text + start);
      const gunichar previous = g_utf8_get_char(before);
      const bool mandatory = previous == '\n';
      const bool atSpace = g_unichar_isspace(previous) || previous == '-';
      // A break after a newline is accepted. Any other must be one Pango allows and, unless
      // `anywhere` is set, must follow a space or hyphen, which rejects Korean lines split between
      // syllables.
      if (!mandatory && ((charIndex < attrCount && !attrs[charIndex].is_line_break) || (!anywhere && !atSpace)))
        m.wrappedInsideWord = true;
    }
  } while (pango_layout_iter_next_line(it));
  pango_layout_iter_free(it);
  return m;
}

// The padding counts on both sides but the shadow only below: in a 100 x 40 box with pad 2.5 and a
// shadow drop of 3, the ink may be at most 95 x 32.
bool fitsBox(const Measure& m, const WordField& f, double pad) {
  return !m.wrappedInsideWord && m.lines <= f.maxLines && m.w + 2 * pad <= f.w && m.h + 2 * pad + f.shadowDrop <= f.h;
}

}  // namespace

// The assignment reads `layout` before setting it, so the member must start out null by its own
// declaration.
FittedText::FittedText(FittedText&& other) noexcept { *this = std::move(other); }

FittedText& FittedText::operator=(FittedText&& other) noexcept {
  if (this != &other) {
    if (layout) g_object_unref(layout);
    layout = other.layout;
    other.layout = nullptr;
    size = other.size;
    lines = other.lines;
    unknownGlyphs = other.unknownGlyphs;
    originX = other.originX;
    originY = other.originY;
    inkX = other.inkX;
    inkY = other.inkY;
    inkW = other.inkW;
    inkH = other.inkH;
    fits = other.fits;
  }
  return *this;
}

FittedText::~FittedText() {
  if (layout) g_object_unref(layout);
}

PangoFontMap* createFontMap(const std::vector<std::string>& fontFiles, std::string& error) {
  // A fresh configuration holds only the given files, so a glyph they lack is counted as unknown
  // instead of being borrowed from an installed font.
  FcConfig* config = FcConfigCreate();
  for (const std::string& file : fontFiles) {
    if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()))) {
      error = "cannot load font " + file;
      FcConfigDestroy(config);
      return nullptr;
    }
  }
  PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  if (!map) {
    error = "pango has no FreeType font map";
    FcConfigDestroy(config);
    return nullptr;
  }
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
  FcConfigDestroy(config);
  return map;
}

std::string familyFor(const std::string& language) {
  if (language == "ar") return "Noto Sans Arabic, Noto Sans";
  if (language == "ja") return "Noto Sans CJK JP";
  if (language == "ko") return "Noto Sans CJK KR";
  if (language == "zh-Hans") return "Noto Sans CJK SC";
  if (language == "zh-Hant") return "Noto Sans CJK TC";
  return "Noto Sans";
}

FittedText fitText(PangoFontMap* fonts, const std::string& language, const std::string& text, const WordField& field) {
  FittedText result;
  PangoContext* context = makeContext(fonts, language);
  // Half the outline's width lies outside the glyphs, and 0.5 is added for margin: an outline of 4
  // gives a pad of 2.5.
  const double pad = field.outlineWidth / 2 + 0.5;
  const double step = 0.25;
  const bool anywhere = breaksAnywhere(language);
  // The 1e-9 absorbs rounding so that the minimum itself is tried: from 20 down to 19.5 the sizes
  // are 20, 19.75 and 19.5. If `maxSize` is below `minSize` no layout is made, and drawText then
  // draws nothing.
  for (double size = field.maxSize; size >= field.minSize - 1e-9; size -= step) {
    PangoLayout* layout = makeLayout(context, language, text, size, 0);
    Measure m = measure(layout, anywhere);
    if (!fitsBox(m, field, pad) && field.maxLines > 1) {
      g_object_unref(layout);
      layout = makeLayout(context, language, text, size, field.w - 2 * pad);
      m = measure(layout, anywhere);
      if (fitsBox(m, field, pad) && m.lines > 1) {
        // Narrow the wrap width as far as the line count allows, so the lines come out about even.
        double lo = (field.w - 2 * pad) / m.lines * 0.8, hi = field.w - 2 * pad;
        // `hi` is always a width known to keep the line count, so the final layout uses it. With
        // 200 units and two lines the search runs between 80 and 200, and 14 halvings narrow it to
        // under 0.01.
        for (int i = 0; i < 14; ++i) {
          const double mid = (lo + hi) / 2;
          PangoLayout* trial = makeLayout(context, language, text, size, mid);
          const Measure tm = measure(trial, anywhere);
          g_object_unref(trial);
          if (tm.lines == m.lines && !tm.wrappedInsideWord) hi = mid;
          else lo = mid;
        }
        g_object_unref(layout);
        layout = makeLayout(context, language, text, size, hi);
        m = measure(layout, anywhere);
      }
    }
    // The last size is kept even when it does not fit, with `fits` false, so the caller can still
    // report it.
    if (fitsBox(m, field, pad) || size - step < field.minSize - 1e-9) {
      result.layout = layout;
      result.size = size;
      result.lines = m.lines;
      result.fits = fitsBox(m, field, pad);
      result.unknownGlyphs = pango_layout_get_unknown_glyphs_count(layout);
      // Centre the ink (not the line box): scripts differ a lot in how much room they leave above and below.
      const double boxCx = field.x + field.w / 2, boxCy = field.y + (field.h - field.shadowDrop) / 2;
      // The ink's own offset is taken out: with a box from 10 to 110 and ink at offset 2, 80 wide,
      // the origin is 60 - 42 = 18 and the ink runs from 20 to 100.
      result.originX = boxCx - (m.x + m.w / 2);
      result.originY = boxCy - (m.y + m.h / 2);
      result.inkX = result.originX + m.x - pad;
      result.inkY = result.originY + m.y - pad;
      result.inkW = m.w + 2 * pad;
      result.inkH = m.h + 2 * pad + field.shadowDrop;
      break;
    }
    g_object_unref(layout);
  }
  g_object_unref(context);
  return result;
}

void drawText(cairo_t* cr, const FittedText& fitted, const WordField& field) {
  if (!fitted.layout) return;
  cairo_save(cr);
  cairo_translate(cr, fitted.originX, fitted.originY);
  cairo_new_path(cr);
  pango_cairo_layout_path(cr, fitted.layout);
  // Stroking and filling consume the current path, so a copy is kept and appended for each coat.
  // It is in user space, so the shadow's translation moves it.
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (field.shadowDrop > 0) {
    cairo_save(cr);
    cairo_translate(cr, 0, field.shadowDrop);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_set_source_rgba(cr, field.outline.r, field.outline.g, field.outline.b, 0.35 * field.outline.a);
    cairo_set_line_width(cr, field.outlineWidth);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // The stroke is centred on the glyph edges, so an opaque fill painted afterwards covers its
  // inner half and leaves half of `outlineWidth` showing.
  if (field.outlineWidth > 0) {
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_set_source_rgba(cr, field.outline.r, field.outline.g, field.outline.b, field.outline.a);
    cairo_set_line_width(cr, field.outlineWidth);
    cairo_stroke(cr);
  }
  PangoRectangle ink;
  pango_layout_get_extents(fitted.layout, &ink, nullptr);
  const double top = ink.y / static_cast<double>(PANGO_SCALE), bottom = top + ink.height / static_cast<double>(PANGO_SCALE);
  // One gradient spans the ink of all lines together, so a two-line text runs from `fillTop` at
  // the top of the first line to `fillBottom` at the foot of the second.
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, top, 0, bottom);
  cairo_pattern_add_color_stop_rgba(gradient, 0, field.fillTop.r, field.fillTop.g, field.fillTop.b, field.fillTop.a);
  cairo_pattern_add_color_stop_rgba(gradient, 1, field.fillBottom.r, field.fillBottom.g, field.fillBottom.b,
                                    field.fillBottom.a);
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  cairo_set_source(cr, gradient);
  cairo_fill(cr);
  cairo_pattern_destroy(gradient);
  cairo_path_destroy(path);
  cairo_restore(cr);
}

}  // namespace art
