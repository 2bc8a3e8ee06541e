#include "tools/puzzle_drawing.h"

#include <librsvg/rsvg.h>

#include <cmath>
#include <cstring>

namespace art {
namespace {

// The cut shapes are painted see-through in the file, for judging them in an SVG viewer.
constexpr const char* kShapeStyle =
    "#shapes { display: inline !important; visibility: visible !important; opacity: 1 !important; }"
    "#shapes * { fill: #000 !important; fill-opacity: 1 !important; stroke: none !important;"
    " opacity: 1 !important; display: inline !important; visibility: visible !important; }";

}  // namespace

PuzzleDrawing::~PuzzleDrawing() {
  if (handle_) g_object_unref(handle_);
}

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
  gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
  RsvgLength width, height;
  RsvgRectangle viewBox;
  rsvg_handle_get_intrinsic_dimensions(handle_, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
  const Box& w = kPictureWindow;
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
  if (!has(id)) {
    error = path_ + ": no element with id \"" + id + "\"";
    return false;
  }
  const std::string ref = "#" + id;
  // With the viewport on the window, the drawing's user units land on content units unchanged.
  const RsvgRectangle viewport{kPictureWindow.x, kPictureWindow.y, kPictureWindow.width, kPictureWindow.height};
  GError* gerror = nullptr;
  if (!rsvg_handle_render_layer(handle_, cr, ref.c_str(), &viewport, &gerror)) {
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
  cairo_scale(*cr, scale, scale);
  cairo_translate(*cr, -box.x, -box.y);
  return surface;
}

}  // namespace art
