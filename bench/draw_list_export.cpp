/*
 * Turns draw items into text lines in window pixels, recovering position, scale, rotation and
 * mirroring from the four corners of each quad. Pictures go through a cached look-up that finds
 * the variant file and its pixel size, because the scale written is relative to that file's own
 * pixels. Items keep the order of the list, which is the order of drawing.
 */
#include "bench/draw_list_export.h"

#include <SDL2/SDL_image.h>

#include <cmath>

#include "engine/draw_list.h"
#include "engine/sdl/content_mapping.h"
#include "engine/sdl/image_variants.h"

namespace wl::bench {

namespace {

constexpr double kDegrees = 180.0 / 3.14159265358979323846;

const char* blendName(BlendMode b) {
  switch (b) {
    case BlendMode::Additive:
      return "add";
    case BlendMode::Subtractive:
      return "subtract";
    case BlendMode::Normal:
      break;
  }
  return "alpha";
}

}  // namespace

bool DrawListExporter::exists(const std::string& file, const char* suffix) { return !resolve(file, suffix).first.empty(); }

// The first candidate that loads wins. A miss is cached too, as an empty name, so files are not
// tried again. Later insertions leave the returned reference valid, as map entries do not move.
const std::pair<std::string, std::pair<int, int>>& DrawListExporter::resolve(const std::string& file,
                                                                            const char* suffix) {
  const std::string key = file + suffix;
  auto it = resolved_.find(key);
  if (it != resolved_.end()) return it->second;
  std::pair<std::string, std::pair<int, int>> r;
  for (const std::string& name : variantCandidates(file, suffix)) {
    if (SDL_Surface* s = IMG_Load((assetsDir_ + "/" + name).c_str())) {
      r = {name, {s->w, s->h}};
      SDL_FreeSurface(s);
      break;
    }
  }
  return resolved_.emplace(key, r).first->second;
}

void DrawListExporter::write(std::FILE* out, int frame, const std::vector<DrawItem>& items, const ContentArea& area) {
  std::fprintf(out, "frame %d\n", frame);
  const char* suffix = area.imageSuffix();
  for (const DrawItem& d : items) {
    // An empty box has nothing to show, and the text case below divides by the height.
    if (d.width <= 0 || d.height <= 0) continue;
    Point px[4];
    for (int i = 0; i < 4; ++i) px[i] = toPixels(area, d.corners[i]);
    // The quad is an affine image of the object's box: an edge along x and one along y.
    const double ux = px[1].x - px[0].x, uy = px[1].y - px[0].y;
    const double vx = px[3].x - px[0].x, vy = px[3].y - px[0].y;
    const double rotation = std::atan2(uy, ux) * kDegrees;
    // Rotation comes from the x edge alone, so a mirror image shows as a negative cross product
    // and goes into the y scale. Edges (-10, 0) and (0, 5) give -50: rotation 180 with y flipped,
    // which equals a mirror in x.
    const double flip = ux * vy - uy * vx < 0 ? -1 : 1;
    // Items without a source object use the centre. The same anchor is written out and used for x
    // and y, so the picture lands in the same place either way.
    const double ax = d.source ? d.source->anchorX : 0.5, ay = d.source ? d.source->anchorY : 0.5;
    const double x = px[0].x + ax * ux + ay * vx, y = px[0].y + ax * uy + ay * vy;
    const Color& c = d.color;
    switch (d.kind) {
      case ObjectKind::Image:
      case ObjectKind::Particle: {
        const auto& [name, size] = resolve(d.file, suffix);
        if (name.empty() || size.first <= 0 || size.second <= 0) continue;
        // Scale is drawn length over file pixels: a file 64 pixels wide drawn across 32 gets 0.5.
        std::fprintf(out, "image %s %.3f %.3f %.4f %.4f %.6f %.6f %.4f %.4f %s %.4f %.4f %.4f\n", name.c_str(), x, y, ax,
                     ay, std::hypot(ux, uy) / size.first, flip * std::hypot(vx, vy) / size.second, rotation, c.a,
                     blendName(d.blend), c.r, c.g, c.b);
        break;
      }
      case ObjectKind::Rect:
        std::fprintf(out, "rect %.3f %.3f %.3f %.3f %.4f %.4f %.4f %.4f %.4f\n", px[0].x, px[0].y, std::hypot(ux, uy),
                     flip * std::hypot(vx, vy), rotation, c.r, c.g, c.b, c.a);
        break;
      case ObjectKind::Text: {
        // The font grows with the box: size 20 in a box 30 high, drawn 60 pixels high, gives 40.
        const double size = d.fontSize * std::hypot(vx, vy) / d.height;
        const double cx = px[0].x + (ux + vx) / 2, cy = px[0].y + (uy + vy) / 2;
        std::string oneLine = d.text;
        // Each item must stay on one line of output, so line breaks in the text become spaces.
        for (char& ch : oneLine)
          if (ch == '\n') ch = ' ';
        std::fprintf(out, "text %.0f %.3f %.3f %.4f %.4f %.4f %.4f %.4f %s\n", std::round(size), cx, cy, rotation, c.r,
                     c.g, c.b, c.a, oneLine.c_str());
        break;
      }
      case ObjectKind::Group:
        break;
    }
  }
}

}  // namespace wl::bench
