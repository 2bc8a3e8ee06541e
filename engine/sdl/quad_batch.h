// Collects quads and polygons that share a texture and a blend mode and sends them to the
// renderer in one indexed SDL_RenderGeometry call.
#pragma once

#include <SDL2/SDL.h>

#include <vector>

namespace wl {

class QuadBatch {
 public:
  explicit QuadBatch(SDL_Renderer* renderer);

  // corners: top-left, top-right, bottom-right, bottom-left, in pixels; uv spans the texture part.
  void quad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_FPoint (&corners)[4], SDL_Color color,
            SDL_FRect uv = {0, 0, 1, 1});
  // A filled convex polygon, untextured.
  void polygon(SDL_BlendMode blend, const std::vector<SDL_FPoint>& points, SDL_Color color);
  // Sends what is queued.
  void flush();

  // Geometry calls sent since construction.
  [[nodiscard]] int calls() const { return calls_; }

 private:
  void use(SDL_Texture* texture, SDL_BlendMode blend);
  void quadWhole(SDL_Texture* texture, SDL_BlendMode blend, const SDL_FPoint (&corners)[4], SDL_Color color,
                 SDL_FRect uv);

  // SDL's software renderer garbles a turned picture once it is large on the screen; it is drawn
  // there in parts no longer than this on a side (pixels). Other renderers take it whole.
  static constexpr double kLargestTurnedPiece = 256;
  bool splitTurned_ = false;

  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int calls_ = 0;
};

// 0..1 to 0..255, rounded and clamped.
[[nodiscard]] Uint8 toByte(double v);

}  // namespace wl
