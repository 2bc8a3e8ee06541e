// Draws a review page for one screen: the screen composed as the game places its pictures, then every
// picture on its own over a checkerboard (so transparency shows), each with its name and logical size.
//
//   wavelorn-contact-sheet --assets DIR [--lang CODE] SHEET.tsv OUT.png
//
// SHEET.tsv lines: "title TEXT", "place NAME X Y W H ANCHOR [SCALE [MIRROR]]" (ANCHOR: centre, topleft,
// top or bottom, the point of the picture that sits at X,Y in content units) and "picture NAME".
// "{lang}" in a name is replaced by the language code.
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/image_io.h"
#include "tools/scaled_name.h"
#include "tools/tsv.h"

namespace {

// The program reads the options and the sheet, loads the single pictures to learn their sizes, and
// lays them out in rows, because the page's height must be known before its surface is made. It
// then draws the title, the composed screen if the sheet places anything, and the grid cells with
// captions, and writes the PNG. A picture that cannot be loaded is reported and skipped: the page
// is still written, but the exit status becomes 1. Bad arguments or an unreadable sheet end the
// run with 2 before anything is drawn.
constexpr double kZoom = 2;  // the sheet shows the @2x pictures at their own pixel size
constexpr double kPageWidth = 1500;
constexpr double kMargin = 24;

// The size is in content units and the picture is stretched to it, whatever its pixel size. The
// scale and mirroring come on top, both about the anchor point.
struct Place {
  std::string name;
  double x, y, w, h, scale = 1;
  std::string anchor;
  bool mirror = false;
};

struct Sheet {
  std::string title;
  std::vector<Place> places;
  std::vector<std::string> pictures;
};

// Replaces the first placeholder only; a text without one comes back unchanged.
std::string withLanguage(std::string s, const std::string& lang) {
  const auto at = s.find("{lang}");
  if (at != std::string::npos) s.replace(at, 6, lang);
  return s;
}

// Stops at the first line it cannot read, and the sheet then keeps what was read before it. Blank
// lines and lines starting with # are skipped. A number that does not parse counts as 0, as atof
// gives.
bool readSheet(const std::string& path, const std::string& lang, Sheet& sheet) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> c = art::splitTabs(line);
    if (c[0] == "title" && c.size() == 2) {
      sheet.title = withLanguage(c[1], lang);
    } else if (c[0] == "place" && c.size() >= 7) {
      Place p{withLanguage(c[1], lang), std::atof(c[2].c_str()), std::atof(c[3].c_str()), std::atof(c[4].c_str()),
              std::atof(c[5].c_str()), 1, c[6], false};
      if (c.size() >= 8) p.scale = std::atof(c[7].c_str());
      if (c.size() >= 9) p.mirror = c[8] == "mirror";
      sheet.places.push_back(p);
    } else if (c[0] == "picture" && c.size() == 2) {
      sheet.pictures.push_back(withLanguage(c[1], lang));
    } else {
      std::fprintf(stderr, "%s: cannot read \"%s\"\n", path.c_str(), line.c_str());
      return false;
    }
  }
  return true;
}

// Here x and y are the text's top left corner, not its baseline. The absolute size is in the
// context's current units, so the callers label the page outside the zoomed section to get plain
// page pixels.
void label(cairo_t* cr, double x, double y, const std::string& text, double size) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Noto Sans");
  pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_text(layout, text.c_str(), -1);
  cairo_move_to(cr, x, y);
  cairo_set_source_rgb(cr, 0.92, 0.95, 1);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  // Tiles are started as long as their near edge is inside, and the clip trims the last ones. A
  // width of 30 gets three tiles of 12, with 6 pixels cut off.
  for (int j = 0; j * 12 < h; ++j)
    for (int i = 0; i * 12 < w; ++i) {
      const double v = (i + j) % 2 ? 0.80 : 0.68;
      cairo_set_source_rgb(cr, v, v, v + 0.04);
      cairo_rectangle(cr, x + i * 12, y + j * 12, 12, 12);
      cairo_fill(cr);
    }
  cairo_restore(cr);
}

// Reports a failure itself and returns null; a surface it does return is the caller's to destroy.
cairo_surface_t* load(const std::string& dir, const std::string& name) {
  std::string error;
  cairo_surface_t* s = art::readPicture(art::scaledName(dir + "/" + name, 2), error);
  if (!s) std::fprintf(stderr, "%s\n", error.c_str());
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets, lang = "en";
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option with no value after it falls through and is counted as a positional argument.
    if (a == "--assets" && i + 1 < argc) assets = argv[++i];
    else if (a == "--lang" && i + 1 < argc) lang = argv[++i];
    else positional.push_back(a);
  }
  Sheet sheet;
  if (assets.empty() || positional.size() != 2 || !readSheet(positional[0], lang, sheet)) {
    std::fprintf(stderr, "usage: %s --assets DIR [--lang CODE] SHEET.tsv OUT.png\n", argv[0]);
    return 2;
  }

  // Lay the grid out first so the page can be made the right height.
  struct Cell {
    double x, y, w, h;
    std::string name;
    cairo_surface_t* picture;
  };
  std::vector<Cell> cells;
  const double previewW = 693 * kZoom, previewH = 360 * kZoom;
  // With a composed screen the grid starts at 24 + 48 + 720 + 24 + 28 = 844; without one it starts
  // at 72, just below the title.
  double y = kMargin + 48 + (sheet.places.empty() ? 0 : previewH + kMargin + 28);
  double x = kMargin, rowH = 0;
  bool ok = true;
  for (const std::string& name : sheet.pictures) {
    cairo_surface_t* s = load(assets, name);
    if (!s) {
      ok = false;
      continue;
    }
    const double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    // The minimum width leaves room for a caption under a small picture.
    const double cellW = std::max(w, 180.0);
    // The second condition keeps a picture wider than the page from wrapping when its row is still
    // empty, which would only add a blank gap.
    if (x + cellW > kPageWidth - kMargin && x > kMargin) {
      x = kMargin;
      y += rowH + kMargin + 26;
      rowH = 0;
    }
    // The cell keeps the surface until the drawing loop below has painted and destroyed it.
    cells.push_back({x, y, w, h, name, s});
    x += cellW + kMargin;
    rowH = std::max(rowH, h);
  }
  const double pageH = y + rowH + kMargin + 30;

  cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(kPageWidth),
                                                     static_cast<int>(pageH));
  cairo_t* cr = cairo_create(page);
  cairo_set_source_rgb(cr, 0.10, 0.13, 0.20);
  cairo_paint(cr);
  label(cr, kMargin, kMargin, sheet.title, 26);

  if (!sheet.places.empty()) {
    const double ox = kMargin, oy = kMargin + 48;
    cairo_save(cr);
    cairo_rectangle(cr, ox, oy, previewW, previewH);
    cairo_clip(cr);
    checkerboard(cr, ox, oy, previewW, previewH);
    // Content unit (0,0) sits at (106.5, 20) of the full-bleed backdrop.
    cairo_translate(cr, ox + 106.5 * kZoom, oy + 20 * kZoom);
    cairo_scale(cr, kZoom, kZoom);
    for (const Place& p : sheet.places) {
      cairo_surface_t* s = load(assets, p.name);
      if (!s) {
        ok = false;
        continue;
      }
      // Centre is the default, so an anchor word not matched below is treated as centre too. "top"
      // and "bottom" change only the vertical point and stay centred sideways.
      double ax = p.w / 2, ay = p.h / 2;
      if (p.anchor == "topleft") ax = ay = 0;
      else if (p.anchor == "top") ay = 0;
      else if (p.anchor == "bottom") ay = p.h;
      cairo_save(cr);
      // Cairo applies the latest transform first, so these read from the bottom up: pixels are
      // fitted to the logical size, the anchor moves to the origin, the picture is scaled or
      // flipped about it, and the result goes to its place. For a width of 100 and a picture 200
      // pixels wide the fit is 0.5, which the page zoom of 2 brings back to one pixel for one.
      cairo_translate(cr, p.x, p.y);
      cairo_scale(cr, p.scale * (p.mirror ? -1 : 1), p.scale);
      cairo_translate(cr, -ax, -ay);
      cairo_scale(cr, p.w / cairo_image_surface_get_width(s), p.h / cairo_image_surface_get_height(s));
      cairo_set_source_surface(cr, s, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
      cairo_surface_destroy(s);
    }
    // Drawn after the pictures so that none of them covers the frame, and inside the zoom so that
    // it can be given in content units.
    cairo_set_source_rgba(cr, 1, 0.2, 0.6, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 0, 0, 480, 320);
    cairo_stroke(cr);
    cairo_restore(cr);
    label(cr, ox, oy + previewH + 4, "composed as the game places them; the pink frame is the 480 x 320 screen", 16);
  }

  for (const Cell& c : cells) {
    checkerboard(cr, c.x, c.y, c.w, c.h);
    cairo_set_source_surface(cr, c.picture, c.x, c.y);
    cairo_paint(cr);
    char caption[256];
    // Dividing by the zoom turns @2x pixels back into logical units, so 300 pixels read as 150. A
    // very long name is cut to fit the buffer.
    std::snprintf(caption, sizeof caption, "%s  %gx%g", c.name.c_str(), c.w / kZoom, c.h / kZoom);
    label(cr, c.x, c.y + c.h + 4, caption, 15);
    cairo_surface_destroy(c.picture);
  }
  cairo_destroy(cr);
  std::string error;
  if (!art::writePng(page, positional[1], error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    ok = false;
  }
  cairo_surface_destroy(page);
  return ok ? 0 : 1;
}
