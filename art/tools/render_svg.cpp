// Renders one picture from a hand-drawn SVG at 1x, @2x and @4x.
//
//   wavelorn-render-svg --size W H [--crop X Y] [--layer ID]... SOURCE.svg OUT.png|OUT.jpg
//
// The SVG's user units are the game's logical units. Layers are drawn in the order given; without
// --layer the whole document is drawn. --crop picks the picture's top-left corner in the document,
// so a picture that is part of a scene (the splash eyes, say) is drawn in place and cut out.
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/image_io.h"
#include "tools/scaled_name.h"

namespace {

struct Options {
  double width = 0, height = 0, cropX = 0, cropY = 0;
  std::vector<std::string> layers;
  std::string source, output;
};

bool parse(int argc, char** argv, Options& o) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--size" && i + 2 < argc) {
      o.width = std::atof(argv[++i]);
      o.height = std::atof(argv[++i]);
    } else if (a == "--crop" && i + 2 < argc) {
      o.cropX = std::atof(argv[++i]);
      o.cropY = std::atof(argv[++i]);
    } else if (a == "--layer" && i + 1 < argc) {
      o.layers.push_back(argv[++i]);
    } else if (!a.empty() && a[0] == '-') {
      return false;
    } else {
      positional.push_back(a);
    }
  }
  if (positional.size() != 2 || o.width <= 0 || o.height <= 0) return false;
  o.source = positional[0];
  o.output = positional[1];
  return true;
}

bool renderScale(RsvgHandle* svg, const Options& o, const RsvgRectangle& document, int scale) {
  const int w = static_cast<int>(std::lround(o.width * scale));
  const int h = static_cast<int>(std::lround(o.height * scale));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  const bool jpeg = art::isJpegName(o.output);
  if (jpeg) {
    // JPEG has no alpha: anything the art leaves uncovered shows as white rather than black.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  }
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, -o.cropX, -o.cropY);
  bool ok = true;
  GError* error = nullptr;
  if (o.layers.empty()) {
    ok = rsvg_handle_render_document(svg, cr, &document, &error);
  } else {
    for (const std::string& layer : o.layers) {
      const std::string id = "#" + layer;
      if (!rsvg_handle_has_sub(svg, id.c_str())) {
        std::fprintf(stderr, "%s: no layer with id \"%s\"\n", o.source.c_str(), layer.c_str());
        ok = false;
        break;
      }
      if (!rsvg_handle_render_layer(svg, cr, id.c_str(), &document, &error)) {
        ok = false;
        break;
      }
    }
  }
  if (error) {
    std::fprintf(stderr, "%s: %s\n", o.source.c_str(), error->message);
    g_error_free(error);
  }
  cairo_destroy(cr);
  std::string message;
  const std::string path = art::scaledName(o.output, scale);
  if (ok && !art::writePicture(surface, path, message)) {
    std::fprintf(stderr, "%s\n", message.c_str());
    ok = false;
  }
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr, "usage: %s --size W H [--crop X Y] [--layer ID]... SOURCE.svg OUT.png|OUT.jpg\n", argv[0]);
    return 2;
  }
  GError* error = nullptr;
  RsvgHandle* svg = rsvg_handle_new_from_file(o.source.c_str(), &error);
  if (!svg) {
    std::fprintf(stderr, "%s: %s\n", o.source.c_str(), error ? error->message : "cannot load");
    if (error) g_error_free(error);
    return 1;
  }
  gdouble docW = 0, docH = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(svg, &docW, &docH)) {
    std::fprintf(stderr, "%s: the <svg> element needs a width and a height in user units\n", o.source.c_str());
    g_object_unref(svg);
    return 1;
  }
  const RsvgRectangle document{0, 0, docW, docH};
  bool ok = true;
  for (int scale : {1, 2, 4}) ok = ok && renderScale(svg, o, document, scale);
  g_object_unref(svg);
  return ok ? 0 : 1;
}
