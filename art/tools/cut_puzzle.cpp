// Cuts every picture of one puzzle from its layered drawing, at 1x, @2x and @4x.
//
//   wavelorn-cut-puzzle --numbers NUMBERS.tsv [--sheets DIR] TABLE.tsv DRAWING.svg ASSET-DIR
//
// The numbers (written by wavelorn-puzzle-numbers from the game's definition) give the outline, the
// cover, the pieces and the figures with their sizes and places; the table (art/puzzles/README.md) names
// the thumbnail and the layer each picture is cut from; the drawing holds the layers. With --sheets, the
// contact-sheet layouts of the puzzle are written into DIR as well.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/image_io.h"
#include "tools/puzzle_drawing.h"
#include "tools/puzzle_sheets.h"
#include "tools/puzzle_table.h"
#include "tools/scaled_name.h"
#include "tools/silhouette.h"

namespace {

using art::Box;
using art::PieceRow;

// Turns one puzzle's layered drawing into its picture files, one scale at a time. The layers are
// checked first, then each scale yields the cover, the outline with its darkened holes, the
// pieces, the figures and the thumbnail. Holes and pieces both get their edge from the same mask
// routine, which is what makes a piece match its hole. Any step that fails records its reason and
// returns false, which stops the steps after it; the caller then reads the reason from the cutter.
class Cutter {
 public:
  Cutter(const art::PuzzleTable& t, const art::PuzzleDrawing& d, std::string dir)
      : t_(t), d_(d), dir_(std::move(dir)) {}

  // Run before cutting, so a missing layer is reported before any picture has been written. An
  // object's shape layer is not demanded here, because an object without one is cut by its own
  // outline alone.
  bool checkLayers() {
    std::vector<std::string> ids{"scenery"};
    for (const auto& item : t_.stack) ids.push_back(item.layer);
    for (const auto& f : t_.figures) ids.push_back(f.layer);
    for (const PieceRow& p : t_.pieces) {
      ids.push_back(p.layer);
      if (p.kind != PieceRow::Kind::Object) ids.push_back(shapeId(p));
    }
    for (const std::string& id : ids)
      if (!d_.has(id)) return fail("the drawing has no layer \"" + id + "\"");
    return true;
  }

  bool cutAll(int scale) {
    return cover(scale) && outline(scale) && pieces(scale) && figures(scale) && thumbnail(scale);
  }

  const std::string& error() const { return error_; }

 private:
  static std::string shapeId(const PieceRow& p) { return "shape-" + p.image; }

  // Keeps the first reason and ignores later ones, so a follow-on failure cannot hide the cause.
  // Returning false lets callers write "return ok || fail(e)".
  bool fail(const std::string& why) {
    if (error_.empty()) error_ = why;
    return false;
  }

  bool draw(cairo_t* cr, const std::string& id) {
    std::string e;
    return d_.draw(cr, id, e) || fail(e);
  }

  // The scene as completion leaves it: scenery, then the figures and objects bottom to top.
  bool drawFinished(cairo_t* cr) {
    if (!draw(cr, "scenery")) return false;
    for (const auto& item : t_.stack)
      if (!draw(cr, item.layer)) return false;
    return true;
  }

  // Takes over the surface and destroys it whether or not the write succeeds, so callers must not
  // touch it afterwards.
  bool save(cairo_surface_t* s, const std::string& name, int scale) {
    std::string e;
    const bool ok = art::writePicture(s, art::scaledName(dir_ + "/" + name, scale), e);
    cairo_surface_destroy(s);
    return ok || fail(e);
  }

  // A piece's cut over `box`: its shape's alpha, smoothed, and for an object its own outline too. The
  // piece's own picture reaches `bleed` pixels past the hole's edge.
  cairo_surface_t* pieceMask(const PieceRow& p, const Box& box, int scale, double bleed) {
    const Box b = p.box();
    // The piece's box in the mask's own pixels, rounded outwards to whole ones. The small offsets
    // stop floating-point noise from adding a pixel: an edge meant to be 21 but computed as
    // 20.9999999 still floors to 21, while a true 41.2 floors to 41.
    const int x0 = static_cast<int>(std::floor((b.x - box.x) * scale + 1e-6));
    const int y0 = static_cast<int>(std::floor((b.y - box.y) * scale + 1e-6));
    const int x1 = static_cast<int>(std::ceil((b.x + b.width - box.x) * scale - 1e-6));
    const int y1 = static_cast<int>(std::ceil((b.y + b.height - box.y) * scale - 1e-6));
    // The canvas is handed out before anything can fail, so the caller has it to destroy in either
    // case.
    auto shape = [&](cairo_surface_t** out) {
      cairo_t* cr = nullptr;
      *out = art::newCanvas(box, scale, &cr);
      bool ok = draw(cr, shapeId(p));
      cairo_destroy(cr);
      if (!ok) return false;
      // A shape that is clipped in the drawing needs a second rendering without the clip, as its
      // smoothing works from both.
      if (!d_.isClipped(shapeId(p))) {
        art::smoothCut(*out, x0, y0, x1, y1, art::kCutSmoothing * scale, bleed);
        return true;
      }
      cairo_t* bcr = nullptr;
      cairo_surface_t* blob = art::newCanvas(box, scale, &bcr);
      std::string e;
      ok = d_.drawUnclipped(bcr, shapeId(p), e) || fail(e);
      cairo_destroy(bcr);
      if (ok) art::smoothClippedCut(*out, blob, x0, y0, x1, y1, art::kCutSmoothing * scale, bleed);
      cairo_surface_destroy(blob);
      return ok;
    };
    cairo_surface_t* mask = nullptr;
    bool ok = true;
    if (p.kind == PieceRow::Kind::Object) {
      cairo_t* cr = nullptr;
      mask = art::newCanvas(box, scale, &cr);
      ok = draw(cr, p.layer);
      cairo_destroy(cr);
      cairo_surface_t* cut = nullptr;
      // An object starts from its own layer's alpha, and a shape layer, if there is one, narrows
      // it further. DEST_IN multiplies the two, so a pixel at 0.5 in both ends at 0.25, and one
      // outside either is gone.
      if (ok && d_.has(shapeId(p))) {
        ok = shape(&cut);
        if (ok) {
          cairo_t* mcr = cairo_create(mask);
          cairo_set_operator(mcr, CAIRO_OPERATOR_DEST_IN);
          cairo_set_source_surface(mcr, cut, 0, 0);
          cairo_paint(mcr);
          cairo_destroy(mcr);
        }
      }
      if (cut) cairo_surface_destroy(cut);
    } else {
      ok = shape(&mask);
    }
    // The mask is destroyed here on failure, so callers get either a finished mask that they own
    // or null with the reason already recorded.
    if (!ok) {
      cairo_surface_destroy(mask);
      return nullptr;
    }
    return mask;
  }

  // How much of a cut drawn over the window lies outside the piece's box, in square content units.
  static double alphaOutside(cairo_surface_t* windowMask, const Box& box, int scale) {
    cairo_surface_flush(windowMask);
    const int w = cairo_image_surface_get_width(windowMask), h = cairo_image_surface_get_height(windowMask);
    const int stride = cairo_image_surface_get_stride(windowMask);
    const unsigned char* data = cairo_image_surface_get_data(windowMask);
    const double x0 = (box.x - art::kPictureWindow.x) * scale, y0 = box.y * scale;
    const double x1 = x0 + box.width * scale, y1 = y0 + box.height * scale;
    double sum = 0;
    for (int y = 0; y < h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
      // A pixel that the box covers only partly counts as inside. With the left edge at 10.5,
      // pixel 10 is inside and pixel 9 is the nearest one outside.
      for (int x = 0; x < w; ++x)
        if (x + 1 <= x0 || x >= x1 || y + 1 <= y0 || y >= y1) sum += (row[x] >> 24) / 255.0;
    }
    // Dividing by the square of the scale makes the result comparable between sizes: 64 solid
    // pixels at @4x are 4 square units, the same as 4 pixels at 1x.
    return sum / (scale * scale);
  }

  bool cover(int scale) {
    cairo_t* cr = nullptr;
    cairo_surface_t* s = art::newCanvas(art::kPictureWindow, scale, &cr);
    cairo_save(cr);
    // White goes under the scenery so that the cover stays opaque where the layer leaves gaps.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_restore(cr);
    const bool ok = draw(cr, "scenery");
    cairo_destroy(cr);
    // The surface is released exactly once: by the save on success, or here, where the comma
    // expression then yields false.
    return ok ? save(s, t_.cover, scale) : (cairo_surface_destroy(s), false);
  }

  bool outline(int scale) {
    cairo_t* cr = nullptr;
    cairo_surface_t* s = art::newCanvas(art::kPictureWindow, scale, &cr);
    bool ok = draw(cr, "scenery");
    cairo_destroy(cr);
    cairo_t* mcr = nullptr;
    cairo_surface_t* holes = art::newCanvas(art::kPictureWindow, scale, &mcr);
    // The canvas arrives set up for content units, but the masks are already in its pixels, so
    // they are laid on without any transform.
    cairo_identity_matrix(mcr);
    for (const PieceRow& p : t_.pieces) {
      if (!ok) break;
      // Cut over the whole window, so each hole lies on the outline's own pixel grid.
      cairo_surface_t* m = pieceMask(p, art::kPictureWindow, scale, 0);
      if (!m) {
        ok = false;
        break;
      }
      if (p.kind == PieceRow::Kind::Object) art::holeOfOutline(m);
      const double outside = alphaOutside(m, p.box(), scale);
      // A little spill is tolerated and clipped off below; more than 4 square units would visibly
      // cut the shape, so it is an error. The loop tests the result only at the top of its next
      // round, which lets this round still free its mask.
      if (outside > 4) {
        ok = fail("the shape of " + p.image + " reaches " + std::to_string(static_cast<int>(outside)) +
                  " square units outside its box; keep it inside");
      }
      cairo_save(mcr);
      cairo_rectangle(mcr, (p.box().x - art::kPictureWindow.x) * scale, p.box().y * scale, p.width * scale,
                      p.height * scale);
      cairo_clip(mcr);
      cairo_set_source_surface(mcr, m, 0, 0);
      cairo_paint(mcr);
      cairo_restore(mcr);
      cairo_surface_destroy(m);
    }
    cairo_destroy(mcr);
    // The darkening comes before the waiting figures are added, so it works on the scenery alone.
    // Its 3 units are multiplied by the scale to stay in proportion at each size.
    if (ok) art::darkenHoles(s, holes, 3.0 * scale);
    // The waiting figures lie in their places until completion shows them there, outside the holes.
    for (const auto& item : t_.stack) {
      if (!ok || !item.inOutline) continue;
      cairo_t* fcr = nullptr;
      cairo_surface_t* f = art::newCanvas(art::kPictureWindow, scale, &fcr);
      ok = draw(fcr, item.layer);
      // The holes are in pixels, so the content transform is dropped once the layer is drawn.
      // DEST_OUT then erases the figure wherever a hole is solid, which keeps it from showing
      // through.
      cairo_identity_matrix(fcr);
      cairo_set_operator(fcr, CAIRO_OPERATOR_DEST_OUT);
      cairo_set_source_surface(fcr, holes, 0, 0);
      cairo_paint(fcr);
      cairo_destroy(fcr);
      cairo_t* ocr = cairo_create(s);
      cairo_set_source_surface(ocr, f, 0, 0);
      cairo_paint(ocr);
      cairo_destroy(ocr);
      cairo_surface_destroy(f);
    }
    cairo_surface_destroy(holes);
    return ok ? save(s, t_.outline, scale) : (cairo_surface_destroy(s), false);
  }

  // An object piece shows only its own layer. Any other kind is cut out of the finished scene, so
  // figures and objects lying over it are part of its picture.
  bool pieces(int scale) {
    for (const PieceRow& p : t_.pieces) {
      cairo_t* cr = nullptr;
      cairo_surface_t* s = art::newCanvas(p.box(), scale, &cr);
      bool ok = p.kind == PieceRow::Kind::Object ? draw(cr, p.layer) : drawFinished(cr);
      // Here the mask reaches past the hole's edge by the bleed, while the outline uses 0, so the
      // piece overlaps the rim of its hole.
      cairo_surface_t* mask = ok ? pieceMask(p, p.box(), scale, art::kPieceBleed) : nullptr;
      if (mask) {
        // Mask and picture are canvases over the same box at the same scale, so they match pixel
        // for pixel without a transform.
        cairo_identity_matrix(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source_surface(cr, mask, 0, 0);
        cairo_paint(cr);
        cairo_surface_destroy(mask);
      }
      cairo_destroy(cr);
      if (!mask) {
        cairo_surface_destroy(s);
        return false;
      }
      if (!save(s, p.image, scale)) return false;
    }
    return true;
  }

  // Figures get no mask: the edge of the canvas over their box is the only cut.
  bool figures(int scale) {
    for (const auto& f : t_.figures) {
      cairo_t* cr = nullptr;
      cairo_surface_t* s = art::newCanvas(f.box(), scale, &cr);
      const bool ok = draw(cr, f.layer);
      cairo_destroy(cr);
      if (!ok) {
        cairo_surface_destroy(s);
        return false;
      }
      if (!save(s, f.image, scale)) return false;
    }
    return true;
  }

  // The strip's card: the finished scene filling a rounded frame, its edges trimmed evenly.
  bool thumbnail(int scale) {
    const double tw = art::kThumbnailWidth, th = art::kThumbnailHeight, radius = 14, line = 3;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(tw * scale),
                                                    static_cast<int>(th * scale));
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, scale, scale);
    auto card = [&](double inset) {
      // The corner radius shrinks with the inset, so the curve keeps the same centre. At an inset
      // of 1.5 it is 12.5, and the line of width 3 along it reaches exactly from the card's edge
      // to 3 units inside.
      const double x0 = inset, y0 = inset, x1 = tw - inset, y1 = th - inset, r = radius - inset;
      cairo_new_path(cr);
      cairo_arc(cr, x1 - r, y0 + r, r, -M_PI / 2, 0);
      cairo_arc(cr, x1 - r, y1 - r, r, 0, M_PI / 2);
      cairo_arc(cr, x0 + r, y1 - r, r, M_PI / 2, M_PI);
      cairo_arc(cr, x0 + r, y0 + r, r, M_PI, 3 * M_PI / 2);
      cairo_close_path(cr);
    };
    cairo_save(cr);
    card(line / 2);
    cairo_clip(cr);
    const Box& w = art::kPictureWindow;
    // The larger ratio makes the scene cover the whole card. With ratios of 0.30 and 0.35 it takes
    // 0.35, and the surplus in the other direction is trimmed equally on both sides because the
    // centres are aligned.
    const double k = std::max(tw / w.width, th / w.height);
    cairo_translate(cr, tw / 2, th / 2);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -(w.x + w.width / 2), -(w.y + w.height / 2));
    const bool ok = drawFinished(cr);
    // Dropping the clip before the frame is stroked matters, since the clip follows the same path
    // and would remove the outer half of the line.
    cairo_restore(cr);
    card(line / 2);
    cairo_set_source_rgb(cr, 0x1d / 255.0, 0x35 / 255.0, 0x57 / 255.0);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    cairo_destroy(cr);
    return ok ? save(s, t_.thumbnail, scale) : (cairo_surface_destroy(s), false);
  }

  // Only references are held, so the table and the drawing must outlive the cutter.
  const art::PuzzleTable& t_;
  const art::PuzzleDrawing& d_;
  std::string dir_;
  std::string error_;
};

}  // namespace

int main(int argc, char** argv) {
  std::string sheets, numbers;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--sheets" && i + 1 < argc) sheets = argv[++i];
    else if (a == "--numbers" && i + 1 < argc) numbers = argv[++i];
    else positional.push_back(a);
  }
  if (positional.size() != 3 || numbers.empty()) {
    std::fprintf(stderr, "usage: %s --numbers NUMBERS.tsv [--sheets DIR] TABLE.tsv DRAWING.svg ASSET-DIR\n", argv[0]);
    return 2;
  }
  art::PuzzleTable table;
  art::PuzzleDrawing drawing;
  std::string error;
  if (!art::loadPuzzleTable(positional[0], numbers, table, error) || !drawing.load(positional[1], error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  Cutter cutter(table, drawing, positional[2]);
  bool ok = cutter.checkLayers();
  // After a failure the remaining scales are skipped, but pictures already written stay in the
  // folder.
  for (int scale : {1, 2, 4}) ok = ok && cutter.cutAll(scale);
  if (!ok) {
    std::fprintf(stderr, "%s: %s\n", positional[0].c_str(), cutter.error().c_str());
    return 1;
  }
  // The sheets come last, so they are written only for a puzzle whose pictures were all cut.
  if (!sheets.empty() && !art::writePuzzleSheets(table, sheets, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
