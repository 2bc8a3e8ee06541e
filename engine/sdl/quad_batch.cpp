/*
 * Queues vertices and indices in the order of the calls and draws them together. quad and polygon
 * pass through use, which sends the queue off as soon as the texture or blend mode changes; flush
 * does the drawing and empties both lists. Nothing flushes at destruction, so the last batch
 * appears only after the caller's own flush.
 */
#include "engine/sdl/quad_batch.h"

#include <algorithm>
#include <cmath>

namespace wl {

QuadBatch::QuadBatch(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  // Stays false without a renderer or when its info cannot be had, so quads then go whole.
  splitTurned_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Uint8 toByte(double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

void QuadBatch::use(SDL_Texture* texture, SDL_BlendMode blend) {
  // The flush comes before the new values are stored, because it draws with texture_ and blend_ as
  // they were for the queued vertices.
  if (!vertices_.empty() && (texture != texture_ || blend != blend_)) flush();
  texture_ = texture;
  blend_ = blend;
}

void QuadBatch::quad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_FPoint (&c)[4], SDL_Color color,
                     SDL_FRect uv) {
  // A level top edge and an upright left edge mean the picture is not turned, and it goes whole
  // even in software.
  if (texture && splitTurned_ && !(c[0].y == c[1].y && c[0].x == c[3].x)) {
    const double w = std::hypot(c[1].x - c[0].x, c[1].y - c[0].y), h = std::hypot(c[3].x - c[0].x, c[3].y - c[0].y);
    // A turned picture of 600 by 200 gives nx = 3 and ny = 1, so three parts of 200 by 200.
    const int nx = std::max(1, static_cast<int>(std::ceil(w / kLargestTurnedPiece)));
    const int ny = std::max(1, static_cast<int>(std::ceil(h / kLargestTurnedPiece)));
    if (nx > 1 || ny > 1) {
      // The point u of the way along the top edge and v down the left one. c[2] takes no part, so
      // the parts fill the quad exactly when it is a parallelogram.
      auto at = [&](double u, double v) {
        return SDL_FPoint{static_cast<float>(c[0].x + (c[1].x - c[0].x) * u + (c[3].x - c[0].x) * v),
                          static_cast<float>(c[0].y + (c[1].y - c[0].y) * u + (c[3].y - c[0].y) * v)};
      };
      for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
          // Neighbouring parts work out their common edge from the same fraction, so their corners
          // meet exactly.
          const double u0 = double(i) / nx, u1 = double(i + 1) / nx, v0 = double(j) / ny, v1 = double(j + 1) / ny;
          const SDL_FPoint q[4] = {at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)};
          const SDL_FRect part{static_cast<float>(uv.x + uv.w * u0), static_cast<float>(uv.y + uv.h * v0),
                               static_cast<float>(uv.w * (u1 - u0)), static_cast<float>(uv.h * (v1 - v0))};
          quadWhole(texture, blend, q, color, part);
        }
      }
      return;
    }
  }
  quadWhole(texture, blend, c, color, uv);
}

void QuadBatch::quadWhole(SDL_Texture* texture, SDL_BlendMode blend, const SDL_FPoint (&c)[4], SDL_Color color,
                          SDL_FRect uv) {
  use(texture, blend);
  // Taken after use(), which may have emptied the list: indices count from the start of the
  // current batch.
  const int base = static_cast<int>(vertices_.size());
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.w, v1 = uv.y + uv.h;
  vertices_.push_back({c[0], color, {u0, v0}});
  vertices_.push_back({c[1], color, {u1, v0}});
  vertices_.push_back({c[2], color, {u1, v1}});
  vertices_.push_back({c[3], color, {u0, v1}});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void QuadBatch::polygon(SDL_BlendMode blend, const std::vector<SDL_FPoint>& points, SDL_Color color) {
  if (points.size() < 3) return;
  use(nullptr, blend);
  const int base = static_cast<int>(vertices_.size());
  for (const SDL_FPoint& p : points) vertices_.push_back({p, color, {0, 0}});
  // A fan around the first point, which is why the polygon has to be convex: five points give 0 1
  // 2, 0 2 3 and 0 3 4.
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
    indices_.push_back(base);
    indices_.push_back(base + i);
    indices_.push_back(base + i + 1);
  }
}

void QuadBatch::flush() {
  if (vertices_.empty()) return;
  // SDL takes the blend mode of textured geometry from the texture, and of untextured geometry
  // from the renderer.
  if (texture_)
    SDL_SetTextureBlendMode(texture_, blend_);
  else
    SDL_SetRenderDrawBlendMode(renderer_, blend_);
  SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  ++calls_;
  vertices_.clear();
  indices_.clear();
}

}  // namespace wl
