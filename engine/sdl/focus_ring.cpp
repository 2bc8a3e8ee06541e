#include "engine/sdl/focus_ring.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/sdl/content_mapping.h"

namespace wl {

namespace {

// In content units, so that the ring keeps its look at every window size.
constexpr double kGap = 2;          // between the target's edge and the inside of the band
constexpr double kEdgeWidth = 10;   // the dark band
constexpr double kCoreWidth = 6;    // the bright band on it
constexpr double kRadius = 12;      // of the corners, along the middle of the band
constexpr double kBreath = 2;       // how much wider the band grows at its widest
constexpr double kBreathMs = 1100;  // one breath
constexpr int kArcSteps = 8;        // segments per corner

constexpr SDL_Color kEdge{16, 24, 64, 235};
constexpr SDL_Color kCore{255, 214, 10, 255};

constexpr double kPi = 3.14159265358979323846;

struct Box {
  double left, top, right, bottom;
};

// A closed band of the given half width along a rounded rectangle (pixels).
void band(std::vector<SDL_Vertex>& v, std::vector<int>& idx, const Box& b, double radius, double halfWidth,
          SDL_Color colour) {
  const double r = std::max({radius, halfWidth, 0.0});
  const double cx[4] = {b.right - r, b.right - r, b.left + r, b.left + r};
  const double cy[4] = {b.top + r, b.bottom - r, b.bottom - r, b.top + r};
  const int first = static_cast<int>(v.size());
  for (int corner = 0; corner < 4; ++corner) {
    for (int s = 0; s <= kArcSteps; ++s) {
      const double a = (-90.0 + 90.0 * corner + 90.0 * s / kArcSteps) * kPi / 180.0;
      const double dx = std::cos(a), dy = std::sin(a);
      for (double d : {r - halfWidth, r + halfWidth}) {
        SDL_Vertex vert{};
        vert.position = {static_cast<float>(cx[corner] + d * dx), static_cast<float>(cy[corner] + d * dy)};
        vert.color = colour;
        v.push_back(vert);
      }
    }
  }
  const int pairs = (static_cast<int>(v.size()) - first) / 2;
  for (int i = 0; i < pairs; ++i) {
    const int in0 = first + 2 * i, out0 = in0 + 1;
    const int in1 = first + 2 * ((i + 1) % pairs), out1 = in1 + 1;
    idx.insert(idx.end(), {in0, out0, out1, in0, out1, in1});
  }
}

}  // namespace

void drawFocusRing(SDL_Renderer* renderer, const Engine& engine, const ContentArea& area) {
  const std::optional<FocusTarget> target = engine.keyboardFocus();
  if (!target || target->ring.empty) return;
  const double breath = 0.5 - 0.5 * std::cos(2 * kPi * std::fmod(engine.now(), kBreathMs) / kBreathMs);
  const double gap = kGap + kEdgeWidth / 2 + breath * kBreath / 2;
  const Point tl = toPixels(area, {target->ring.xMin - gap, target->ring.yMin - gap});
  const Point br = toPixels(area, {target->ring.xMax + gap, target->ring.yMax + gap});
  const double s = area.scale;
  // A target at the window's edge keeps its whole ring in the window.
  const double inset = (kEdgeWidth + kBreath) / 2 * s;
  const Box box{std::max(tl.x, inset), std::max(tl.y, inset), std::min(br.x, area.screenWidth - inset),
                std::min(br.y, area.screenHeight - inset)};
  if (box.right <= box.left || box.bottom <= box.top) return;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  band(vertices, indices, box, kRadius * s, (kEdgeWidth + breath * kBreath) / 2 * s, kEdge);
  band(vertices, indices, box, kRadius * s, (kCoreWidth + breath * kBreath) / 2 * s, kCore);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

}  // namespace wl
