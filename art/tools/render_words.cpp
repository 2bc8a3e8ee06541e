// Renders one word picture in one language at 1x, @2x and @4x.
//
//   wavelorn-render-words --words DIR --font FILE [--font FILE]... BASE LANGUAGE OUT.png
//
// The picture's frame (if any) is an SVG under DIR; the words come from DIR's tables. The build stops
// here when a text has a glyph the shipped fonts lack or cannot fit its box at a readable size.
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/image_io.h"
#include "tools/scaled_name.h"
#include "tools/word_layout.h"
#include "tools/word_table.h"

namespace {

// Draws the SVG at `path` into `cr`, whose scale the caller has already set, so the viewport stays
// in logical units at every resolution; librsvg fits the document into that rectangle. A failure
// to load or render is printed here, so the caller needs only the false result.
bool drawBackground(cairo_t* cr, const std::string& path, const art::WordPicture& picture) {
  GError* error = nullptr;
  RsvgHandle* svg = rsvg_handle_new_from_file(path.c_str(), &error);
  if (!svg) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), error ? error->message : "cannot load");
    if (error) g_error_free(error);
    return false;
  }
  const RsvgRectangle viewport{0, 0, static_cast<double>(picture.width), static_cast<double>(picture.height)};
  const bool ok = rsvg_handle_render_document(svg, cr, &viewport, &error);
  if (!ok) std::fprintf(stderr, "%s: %s\n", path.c_str(), error ? error->message : "cannot render");
  if (error) g_error_free(error);
  g_object_unref(svg);
  return ok;
}

}  // namespace

// Every field is fitted once, and the same layouts are then drawn at each scale, so line breaks
// and sizes cannot differ between the three files. Exits with 2 for bad usage, 1 for a reported
// failure and 0 once all three pictures are written.
int main(int argc, char** argv) {
  std::string wordsDir;
  std::vector<std::string> fonts, positional;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--words" && i + 1 < argc) wordsDir = argv[++i];
    else if (a == "--font" && i + 1 < argc) fonts.push_back(argv[++i]);
    else positional.push_back(a);
  }
  if (wordsDir.empty() || fonts.empty() || positional.size() != 3) {
    std::fprintf(stderr, "usage: %s --words DIR --font FILE... BASE LANGUAGE OUT.png\n", argv[0]);
    return 2;
  }
  const std::string& base = positional[0];
  const std::string& language = positional[1];
  const std::string& output = positional[2];

  art::WordTables tables;
  std::string error;
  if (!art::loadWordTables(wordsDir, tables, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const art::WordPicture* picture = tables.find(base);
  if (!picture) {
    std::fprintf(stderr, "no word picture \"%s\" in %s/pictures.tsv\n", base.c_str(), wordsDir.c_str());
    return 1;
  }
  PangoFontMap* fontMap = art::createFontMap(fonts, error);
  if (!fontMap) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }

  // Drawing pairs `fitted[i]` with `picture->fields[i]`. A field skipped for want of a translation
  // would shift the pairs, but it also clears `ok`, and then nothing is drawn.
  std::vector<art::FittedText> fitted;
  // Cleared instead of returning at once, so that one run can report problems in several fields.
  bool ok = true;
  for (const art::WordField& field : picture->fields) {
    const auto& byLanguage = tables.texts.at(field.text);
    const auto text = byLanguage.find(language);
    if (text == byLanguage.end()) {
      std::fprintf(stderr, "text/%s.tsv has no \"%s\" line\n", field.text.c_str(), language.c_str());
      ok = false;
      continue;
    }
    art::FittedText f = art::fitText(fontMap, language, text->second, field);
    if (f.unknownGlyphs > 0) {
      std::fprintf(stderr, "%s: %d glyph(s) of \"%s\" missing from the fonts\n",
                   art::wordPictureName(base, language).c_str(), f.unknownGlyphs, text->second.c_str());
      ok = false;
    }
    if (!f.fits) {
      std::fprintf(stderr, "%s: \"%s\" does not fit %gx%g even at size %g\n", art::wordPictureName(base, language).c_str(),
                   text->second.c_str(), field.w, field.h, field.minSize);
      ok = false;
    }
    fitted.push_back(std::move(f));
  }

  // A 120 x 40 picture comes out at 120 x 40, 240 x 80 and 480 x 160 pixels. A failure stops the
  // loop, but files already written for smaller scales stay on disk.
  for (int scale : {1, 2, 4}) {
    if (!ok) break;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture->width * scale,
                                                          picture->height * scale);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    if (!picture->background.empty()) ok = drawBackground(cr, wordsDir + "/" + picture->background, *picture);
    // The background must come first, since the text is painted over it; if it failed, `ok` skips
    // both the text and the write.
    for (size_t i = 0; ok && i < fitted.size(); ++i) art::drawText(cr, fitted[i], picture->fields[i]);
    cairo_destroy(cr);
    if (ok && !art::writePng(surface, art::scaledName(output, scale), error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      ok = false;
    }
    cairo_surface_destroy(surface);
  }
  // Releases the layouts before this function gives up its reference to the font map they were
  // built from.
  fitted.clear();
  g_object_unref(fontMap);
  return ok ? 0 : 1;
}
