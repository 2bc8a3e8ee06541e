/*
 * Loads one SVG drawing into two librsvg handles and paints single elements of it by id onto a
 * cairo context in content units. Both handles paint the shapes solid black; the second also
 * ignores their clip paths, so draw() and drawUnclipped() share one render() and differ in the
 * handle they pass. load() must succeed before either is called. newCanvas() supplies a context
 * already mapped to content units.
 */
#include "tools/puzzle_drawing.h"

#include <librsvg/rsvg.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace art {
namespace {

// The cut shapes are painted see-through in the file, for judging them in an SVG viewer.
constexpr const char* kShapeStyle =
    "#shapes { display: inline !important; visibility: visible !important; opacity: 1 !important; }"
    "#shapes * { fill: #000 !important; fill-opacity: 1 !important; stroke: none !important;"
    " opacity: 1 !important; display: inline !important; visibility: visible !important; }";
// Appended to kShapeStyle, so the second handle fills shapes alike and differs just in dropping
// clips under #shapes; other layers keep theirs.
constexpr const char* kUnclippedStyle = "#shapes * { clip-path: none !important; }";

}  // namespace

PuzzleDrawing::~PuzzleDrawing() {
  if (handle_) g_object_unref(handle_);
  if (unclipped_) g_object_unref(unclipped_);
}

// On failure `error` names the path and reason, and a handle already made stays until the
// destructor. gerror can be reused for each call because every failure returns, leaving it null
// for the next.
bool PuzzleDrawing::load(const std::string& path, std::string& error) {
  path_ = path;
  GError* gerror = nullptr;
  handle_ = rsvg_handle_new_from_file(path.c_str(), &gerror);
  if (!handle_) {
    error = path + ": " + (gerror ? gerror->message : "cannot load");
    if (gerror) g_error_free(gerror);
    return false;
  }
  if (!rsvg_handle_set_stylesheet(handle_, reinterpret_cast<const guint8*>(kShapeStyle), std::strlen(kShapeStyle),
                                  &gerror)) {
    error = path + ": " + (gerror ? gerror->message : "stylesheet refused");
    if (gerror) g_error_free(gerror);
    return false;
  }
  {
    // The tags that carry both an id and a clip path.
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    // A plain text scan: a tag runs from '<' to the next '>'. From <path id="shape-a"
    // clip-path="url(#c)"> it keeps shape-a; the 5 skips the characters of ' id="', whose leading
    // space rules out attributes such as data-id.
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
      const size_t end = text.find('>', at);
      if (end == std::string::npos) break;
      const std::string tag = text.substr(at, end - at);
      const size_t id = tag.find(" id=\"");
      if (id == std::string::npos || tag.find("clip-path=") == std::string::npos) continue;
      const size_t close = tag.find('"', id + 5);
      if (close != std::string::npos) clipped_.insert(tag.substr(id + 5, close - id - 5));
    }
  }
  const std::string unclippedStyle = std::string(kShapeStyle) + kUnclippedStyle;
  unclipped_ = rsvg_handle_new_from_file(path.c_str(), &gerror);
  if (!unclipped_ || !rsvg_handle_set_stylesheet(unclipped_, reinterpret_cast<const guint8*>(unclippedStyle.c_str()),
                                                 unclippedStyle.size(), &gerror)) {
    error = path + ": " + (gerror ? gerror->message : "cannot load");
    if (gerror) g_error_free(gerror);
    return false;
  }
  gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
  RsvgLength width, height;
  RsvgRectangle viewBox;
  rsvg_handle_get_intrinsic_dimensions(handle_, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
  const Box& w = kPictureWindow;
  // hasViewBox is tested first because viewBox holds nothing usable without it.
  if (!hasViewBox || std::fabs(viewBox.x - w.x) > 1e-6 || std::fabs(viewBox.y - w.y) > 1e-6 ||
      std::fabs(viewBox.width - w.width) > 1e-6 || std::fabs(viewBox.height - w.height) > 1e-6) {
    error = path + ": the <svg> element needs viewBox=\"96.5 0 385 320\" (user units are content units)";
    return false;
  }
  return true;
}

bool PuzzleDrawing::has(const std::string& id) const {
  const std::string ref = "#" + id;
  return handle_ && rsvg_handle_has_sub(handle_, ref.c_str());
}

bool PuzzleDrawing::draw(cairo_t* cr, const std::string& id, std::string& error) const {
  return render(handle_, cr, id, error);
}

bool PuzzleDrawing::drawUnclipped(cairo_t* cr, const std::string& id, std::string& error) const {
  return render(unclipped_, cr, id, error);
}

// has() looks in handle_ even when the unclipped handle draws; both come from one file, so the ids
// agree.
bool PuzzleDrawing::render(RsvgHandle* handle, cairo_t* cr, const std::string& id, std::string& error) const {
  if (!has(id)) {
    error = path_ + ": no element with id \"" + id + "\"";
    return false;
  }
  const std::string ref = "#" + id;
  // With the viewport on the window, the drawing's user units land on content units unchanged.
  const RsvgRectangle viewport{kPictureWindow.x, kPictureWindow.y, kPictureWindow.width, kPictureWindow.height};
  GError* gerror = nullptr;
  if (!rsvg_handle_render_layer(handle, cr, ref.c_str(), &viewport, &gerror)) {
    error = path_ + ": " + id + ": " + (gerror ? gerror->message : "cannot draw");
    if (gerror) g_error_free(gerror);
    return false;
  }
  return true;
}

cairo_surface_t* newCanvas(const Box& box, int scale, cairo_t** cr) {
  const int w = static_cast<int>(std::lround(box.width * scale));
  const int h = static_cast<int>(std::lround(box.height * scale));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  *cr = cairo_create(surface);
  // Scaling comes before translating, so the shift counts in content units: at scale 2 with a box
  // starting at 96.5, x = 100.5 lands on pixel (100.5 - 96.5) * 2 = 8. The caller owns both the
  // surface and *cr.
  cairo_scale(*cr, scale, scale);
  cairo_translate(*cr, -box.x, -box.y);
  return surface;
}

}  // namespace art
