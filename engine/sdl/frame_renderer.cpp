/*
 * Turns the engine's draw list into batched quads in screen pixels. A frame first tells the caches
 * what the whole stage and the coming pictures need, then draws the items, the focus ring and the
 * dialogs, and evicts last, so the keep calls belong between beginFrame and the eviction. Texts
 * that the walk over the stage finds unrendered wait in textsAhead_ until prefetch renders them in
 * spare time. That walk, drawable and drawText all size text through textPixels, so a text made
 * ahead is asked for at the same size when it is drawn.
 */
#include "engine/sdl/frame_renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/sdl/content_mapping.h"
#include "engine/sdl/focus_ring.h"

namespace wl {

namespace {

// u and v are fractions of the box: (0, 0) is corner 0, (0.5, 0.5) the centre and (1, 1) the
// opposite corner. Corner 2 is not read, since the other three determine it.
SDL_FPoint lerp2(const SDL_FPoint (&px)[4], double u, double v) {
  // The quad is an affine image of its local box: corner 0 plus u along the top edge, v down the left.
  return {static_cast<float>(px[0].x + (px[1].x - px[0].x) * u + (px[3].x - px[0].x) * v),
          static_cast<float>(px[0].y + (px[1].y - px[0].y) * u + (px[3].y - px[0].y) * v)};
}

void subQuad(const SDL_FPoint (&px)[4], double u0, double v0, double u1, double v1, SDL_FPoint (&out)[4]) {
  out[0] = lerp2(px, u0, v0);
  out[1] = lerp2(px, u1, v0);
  out[2] = lerp2(px, u1, v1);
  out[3] = lerp2(px, u0, v1);
}

double length(SDL_FPoint a, SDL_FPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

SDL_FPoint pixelPoint(const ContentArea& area, Point p) {
  const Point q = toPixels(area, p);
  return {static_cast<float>(q.x), static_cast<float>(q.y)};
}

// The pixel size a text is rendered at when its left edge runs from p0 to p3 on the screen, so
// that scaled or high-DPI text stays sharp; 0 when it is not drawn at all.
int textPixels(SDL_FPoint p0, SDL_FPoint p3, double height, double fontSize) {
  // A left edge of 80 pixels for a box 40 units high gives 2 pixels per unit, so font size 20 is
  // rendered at 40.
  const double pixelsPerUnit = length(p0, p3) / height;
  // Written as a negation so that NaN, from a zero edge over a zero height, is refused as well.
  if (!(pixelsPerUnit > 0)) return 0;
  return static_cast<int>(std::lround(std::clamp(fontSize * pixelsPerUnit, 1.0, 512.0)));
}

// The transform above `o` to content units, composed from the root down as the draw list does.
Transform transformAbove(const DisplayObject& o) {
  // The object's own transform is left out, because eachDrawable multiplies it in.
  const Group* p = o.parent();
  return p ? transformAbove(*p) * p->localTransform() : Transform{};
}

// Calls f on every picture and text under `o`, itself included, shown or not (what a frame would
// draw of them once they are), with its transform to content units; stops at the first false.
template <class F>
bool eachDrawable(const DisplayObject& o, const Transform& parentT, F& f) {
  const Transform t = parentT * o.localTransform();
  if (o.kind() == ObjectKind::Group) {
    const auto& g = static_cast<const Group&>(o);
    for (std::size_t i = 0; i < g.numChildren(); ++i)
      if (!eachDrawable(*g.child(i), t, f)) return false;
    return true;
  }
  // Rects need no picture or rendered text, and drawItem skips empty boxes as well; returning true
  // lets the walk go on.
  if (o.width <= 0 || o.height <= 0 || o.kind() == ObjectKind::Rect) return true;
  return f(o, t);
}

// The size a text of the tree is drawn at, or 0 when it draws nothing.
int treeTextPixels(const Text& text, const Transform& t, const ContentArea& area) {
  if (text.text().empty()) return 0;
  return textPixels(pixelPoint(area, t.apply({0, 0})), pixelPoint(area, t.apply({0, text.height})), text.height,
                    text.fontSize());
}

double msSince(Uint64 start) {
  return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

// shaper_ is built on fonts_ and texts_ on shaper_, so their order of declaration in the class has
// to stay.
FrameRenderer::FrameRenderer(SDL_Renderer* renderer, const std::string& assetsDir,
                             std::shared_ptr<PictureDecoder> decoder)
    : renderer_(renderer),
      fonts_(assetsDir, true),
      shaper_(fonts_),
      textures_(renderer, assetsDir, std::move(decoder)),
      texts_(renderer, shaper_),
      batch_(renderer),
      blend_(BlendModes::probe(renderer)) {}

void FrameRenderer::draw(Engine& engine, const ContentArea& area, const DialogState& dialog) {
  const char* suffix = area.imageSuffix();
  textures_.beginFrame();
  texts_.beginFrame();
  textures_.keepTreeLoaded(engine.stage(), suffix);
  textures_.keepLoaded(engine.preparedPictures(), suffix);
  textures_.keepDecoded(engine.foreseenPictures(), suffix);
  keepTreeTexts(engine.stage(), area, engine.textLanguage());
  // The scene stays inside what its backgrounds cover; dialogs are drawn over the whole window.
  const PixelBox clip = sceneClip(area);
  const SDL_Rect sceneRect{clip.x, clip.y, clip.w, clip.h};
  SDL_RenderSetClipRect(renderer_, &sceneRect);
  for (const DrawItem& item : collectDrawList(engine.stage())) drawItem(item, area, suffix, engine.textLanguage());
  // Quads still waiting must go out before the ring is drawn straight to the renderer and the clip
  // is lifted, or the scene could cover the ring and leave its clip.
  batch_.flush();
  drawFocusRing(renderer_, engine, area);
  SDL_RenderSetClipRect(renderer_, nullptr);
  drawDialogs(engine, area, dialog);
  batch_.flush();
  textures_.evictUnwanted();
  texts_.evictUnused();
}

void FrameRenderer::keepTreeTexts(const Group& root, const ContentArea& area, const std::string& language) {
  textsAhead_.clear();
  aheadLanguage_ = language;
  auto keep = [&](const DisplayObject& o, const Transform& t) {
    if (o.kind() != ObjectKind::Text) return true;
    const auto& text = static_cast<const Text&>(o);
    const int px = treeTextPixels(text, t, area);
    if (px > 0 && !texts_.keep(text.text(), px, language)) textsAhead_.push_back({text.text(), px});
    return true;
  };
  eachDrawable(root, transformAbove(root), keep);
}

void FrameRenderer::prefetch(double budgetMs, bool withinBudget, double textBudgetMs) {
  const Uint64 start = SDL_GetPerformanceCounter();
  textures_.prefetch(budgetMs, withinBudget);
  // The pictures' time comes off the text budget: of 8 ms with 5 spent, 3 are left. The result may
  // be negative.
  renderTextsAhead(textBudgetMs - msSince(start), withinBudget);
}

void FrameRenderer::renderTextsAhead(double budgetMs, bool withinBudget) {
  const Uint64 start = SDL_GetPerformanceCounter();
  bool rendered = false;
  for (const TextAhead& t : textsAhead_) {
    if (texts_.has(t.text, t.px, aheadLanguage_)) continue;  // drawn meanwhile, or twice in the tree
    const double left = budgetMs - msSince(start);
    // Without withinBudget the first text is rendered even when nothing is left. With it, 3 ms
    // left and textMs_ at 4 allow a first text but no second.
    if (withinBudget ? left <= 0 || (rendered && left < textMs_) : rendered && left <= 0) break;
    const Uint64 t0 = SDL_GetPerformanceCounter();
    (void)texts_.get(t.text, t.px, aheadLanguage_);
    const double ms = msSince(t0);
    // The first time measured starts the average and each later one counts a quarter: 4 ms
    // followed by 8 gives 3 + 2 = 5.
    textMs_ = textMs_ > 0 ? 0.75 * textMs_ + 0.25 * ms : ms;
    rendered = true;
  }
}

void FrameRenderer::openFonts(const std::string& language) {
  // Only the opening matters, so the surface is freed at once; the face stays open in fonts_ and
  // is resized for later texts.
  if (SDL_Surface* s = shaper_.render("Wavelorn", 24, language)) SDL_FreeSurface(s);
}

bool FrameRenderer::drawable(const Group& tree, const ContentArea& area, const std::string& language) const {
  const char* suffix = area.imageSuffix();
  // The first object that is not ready ends the walk with false. An image without a file and a
  // text that draws nothing count as ready.
  auto ready = [&](const DisplayObject& o, const Transform& t) {
    if (o.kind() == ObjectKind::Text) {
      const auto& text = static_cast<const Text&>(o);
      const int px = treeTextPixels(text, t, area);
      return px == 0 || texts_.has(text.text(), px, language);
    }
    const auto& image = static_cast<const Image&>(o);
    return image.file().empty() || textures_.isLoaded(image.file(), suffix);
  };
  return eachDrawable(tree, transformAbove(tree), ready);
}

void FrameRenderer::drawList(const std::vector<DrawItem>& items, const ContentArea& area, const std::string& language) {
  const char* suffix = area.imageSuffix();
  textures_.beginFrame();
  texts_.beginFrame();
  for (const DrawItem& item : items) drawItem(item, area, suffix, language);
  batch_.flush();
  textures_.evictUnwanted();
  texts_.evictUnused();
}

void FrameRenderer::drawItem(const DrawItem& item, const ContentArea& area, const char* suffix,
                             const std::string& language) {
  // The drawing below divides by both sizes, so empty items have to stop here.
  if (item.width <= 0 || item.height <= 0) return;
  SDL_FPoint px[4];
  for (int i = 0; i < 4; ++i) {
    const Point p = toPixels(area, item.corners[i]);
    px[i] = {static_cast<float>(p.x), static_cast<float>(p.y)};
  }
  switch (item.kind) {
    case ObjectKind::Image:
    case ObjectKind::Particle:
      drawPicture(item, px, suffix);
      break;
    case ObjectKind::Rect: {
      const Color& c = item.color;
      batch_.quad(nullptr, SDL_BLENDMODE_BLEND, px, {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)});
      break;
    }
    case ObjectKind::Text:
      drawText(item, px, language);
      break;
    case ObjectKind::Group:
      break;
  }
}

void FrameRenderer::drawPicture(const DrawItem& item, const SDL_FPoint (&px)[4], const char* suffix) {
  const Color& c = item.color;
  const SDL_Color tint{toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
  const TextureCache::Entry& e = textures_.get(item.file, suffix);
  if (!e.texture) {
    drawPlaceholder(item, px, tint);
    return;
  }
  switch (item.blend) {
    case BlendMode::Normal:
      batch_.quad(e.texture, blend_.normal, px, tint);
      break;
    case BlendMode::Additive:
      batch_.quad(e.texture, blend_.additive, px, tint);
      break;
    case BlendMode::Subtractive:
      // Subtraction takes the best way the renderer offers: the exact blend, else a multiplication
      // with the picture's mask, else, also when there is no mask, plain blending. The factors for
      // the mask are scaled by alpha: red 0.25 at alpha 0.5 gives 0.75 * 0.5 = 0.375.
      if (blend_.subtraction == BlendModes::Subtraction::Exact) {
        batch_.quad(e.texture, blend_.subtractive, px, tint);
      } else if (SDL_Texture* mask =
                     blend_.subtraction == BlendModes::Subtraction::Multiply ? textures_.maskOf(e) : nullptr) {
        // Multiplying by 1 - tint * coverage takes away what the subtraction would.
        const SDL_Color keep{toByte((1 - c.r) * c.a), toByte((1 - c.g) * c.a), toByte((1 - c.b) * c.a), tint.a};
        batch_.quad(mask, blend_.subtractive, px, keep);
      } else {
        batch_.quad(e.texture, blend_.normal, px, tint);
      }
      break;
  }
}

void FrameRenderer::drawPlaceholder(const DrawItem& item, const SDL_FPoint (&px)[4], SDL_Color tint) {
  // A light checker, crossed out in a dark frame, at the picture's logical size: plainly not art.
  batch_.quad(textures_.placeholder(), SDL_BLENDMODE_BLEND, px, tint);
  // The frame is 4% of the shorter side thick, within 1 to 4 units: an item of 200 by 50 gets 2,
  // so tu is 0.01 and tv 0.04.
  const double t = std::clamp(std::min(item.width, item.height) * 0.04, 1.0, 4.0);
  const double tu = t / item.width, tv = t / item.height;
  const SDL_Color ink{60, 60, 72, tint.a};
  // The side strips fit between the top and bottom ones, so no corner is inked twice, which would
  // show when the tint is translucent.
  const double frame[4][4] = {{0, 0, 1, tv}, {0, 1 - tv, 1, 1}, {0, tv, tu, 1 - tv}, {1 - tu, tv, 1, 1 - tv}};
  for (const auto& b : frame) {
    SDL_FPoint q[4];
    subQuad(px, b[0], b[1], b[2], b[3], q);
    batch_.quad(nullptr, SDL_BLENDMODE_BLEND, q, ink);
  }
  // The left edge's pixels per unit turn t into pixels, halved because the stroke extends to both
  // sides of the diagonal.
  const double halfWidthPx = t * length(px[0], px[3]) / item.height / 2;
  for (const auto& [a, b] : {std::pair{px[0], px[2]}, std::pair{px[1], px[3]}}) {
    const double len = length(a, b);
    if (len <= 0) continue;
    const float nx = static_cast<float>(-(b.y - a.y) / len * halfWidthPx);
    const float ny = static_cast<float>((b.x - a.x) / len * halfWidthPx);
    const SDL_FPoint q[4] = {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
    batch_.quad(nullptr, SDL_BLENDMODE_BLEND, q, ink);
  }
}

void FrameRenderer::drawText(const DrawItem& item, const SDL_FPoint (&px)[4], const std::string& language) {
  const int size = item.text.empty() ? 0 : textPixels(px[0], px[3], item.height, item.fontSize);
  if (size == 0) return;
  // Not taken from size, which is rounded and clamped; size being nonzero guarantees that this is
  // above 0 for the divisions below.
  const double pixelsPerUnit = length(px[0], px[3]) / item.height;
  const TextCache::Entry& e = texts_.get(item.text, size, language);
  if (!e.texture) return;
  // The texture keeps its own pixel size and sits centred in the measured box.
  const double w = e.width / pixelsPerUnit / item.width, h = e.height / pixelsPerUnit / item.height;
  SDL_FPoint q[4];
  // A texture of 90 by 30 pixels at 2 pixels per unit covers 45 by 15 units. In a box of 50 by 20,
  // w is 0.9 and h 0.75, so the quad runs from 0.05 to 0.95 across and 0.125 to 0.875 down.
  subQuad(px, (1 - w) / 2, (1 - h) / 2, (1 + w) / 2, (1 + h) / 2, q);
  const Color& c = item.color;
  batch_.quad(e.texture, SDL_BLENDMODE_BLEND, q, {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)});
}

}  // namespace wl
