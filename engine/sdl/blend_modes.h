// The three blend modes of the game as this renderer can draw them. Subtraction (destination minus
// source) is a custom blend mode, which the opengl renderer takes only with one operation for colour
// and alpha and the software renderer not at all; there it becomes a multiplication by the
// picture's coverage, which darkens the same places by a similar amount.
#pragma once

#include <SDL2/SDL.h>

namespace wl {

struct BlendModes {
  SDL_BlendMode normal = SDL_BLENDMODE_BLEND;
  SDL_BlendMode additive = SDL_BLENDMODE_ADD;
  SDL_BlendMode subtractive = SDL_BLENDMODE_BLEND;
  enum class Subtraction { Exact, Multiply, None } subtraction = Subtraction::None;

  static BlendModes probe(SDL_Renderer* renderer);
};

// dst.rgb - src.rgb * src.a; dst.a unchanged.
SDL_BlendMode subtractiveBlendMode();

}  // namespace wl
