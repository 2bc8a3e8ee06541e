/*
 * Flattens the display tree by a depth-first walk that hands each parent's transform and alpha
 * down. Groups add no item; a hidden or fully transparent one ends the walk for its whole subtree.
 */
#include "engine/draw_list.h"

namespace wl {

static void collect(const DisplayObject& o, const Transform& parentT, double parentAlpha, std::vector<DrawItem>& out) {
  if (!o.visible) return;
  const double a = parentAlpha * o.alpha;
  if (a <= 0) return;
  const Transform t = parentT * o.localTransform();
  if (o.kind() == ObjectKind::Group) {
    const auto& g = static_cast<const Group&>(o);
    for (std::size_t i = 0; i < g.numChildren(); ++i) collect(*g.child(i), t, a, out);
    return;
  }
  DrawItem d;
  d.kind = o.kind();
  d.width = o.width;
  d.height = o.height;
  // Borrowed pointer, good only while the object lives.
  d.source = &o;
  d.corners[0] = t.apply({0, 0});
  d.corners[1] = t.apply({o.width, 0});
  d.corners[2] = t.apply({o.width, o.height});
  d.corners[3] = t.apply({0, o.height});
  switch (o.kind()) {
    case ObjectKind::Image:
    case ObjectKind::Particle: {
      const auto& img = static_cast<const Image&>(o);
      d.file = img.file();
      d.color = img.tint;
      d.blend = img.blend;
      break;
    }
    case ObjectKind::Rect:
      d.color = static_cast<const RectShape&>(o).fill;
      break;
    case ObjectKind::Text: {
      const auto& tx = static_cast<const Text&>(o);
      d.text = tx.text();
      d.fontSize = tx.fontSize();
      d.color = tx.color;
      break;
    }
    case ObjectKind::Group:
      break;
  }
  // Replaces the alpha copied with the colour: a rect's fill alpha still counts, a tint's or text
  // colour's does not. Fill 0.5 at accumulated alpha 0.5 gives 0.25.
  d.color.a = a * (o.kind() == ObjectKind::Rect ? static_cast<const RectShape&>(o).fill.a : 1.0);
  out.push_back(std::move(d));
}

std::vector<DrawItem> collectDrawList(const Group& root) {
  std::vector<DrawItem> out;
  // Starting at the root itself makes its own transform and alpha count.
  collect(root, Transform{}, 1.0, out);
  return out;
}

}  // namespace wl
