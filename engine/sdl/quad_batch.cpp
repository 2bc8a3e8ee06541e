#include "engine/sdl/quad_batch.h"

#include <algorithm>
#include <cmath>

namespace wl {

Uint8 toByte(double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

void QuadBatch::use(SDL_Texture* texture, SDL_BlendMode blend) {
  if (!vertices_.empty() && (texture != texture_ || blend != blend_)) flush();
  texture_ = texture;
  blend_ = blend;
}

void QuadBatch::quad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_FPoint (&c)[4], SDL_Color color,
                     SDL_FRect uv) {
  use(texture, blend);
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
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
    indices_.push_back(base);
    indices_.push_back(base + i);
    indices_.push_back(base + i + 1);
  }
}

void QuadBatch::flush() {
  if (vertices_.empty()) return;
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
