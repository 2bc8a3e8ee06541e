/*
 * Builds the custom subtractive mode and finds out by trial, on a throwaway 1 × 1 texture, which
 * form of subtraction the renderer accepts.
 */
#include "engine/sdl/blend_modes.h"

namespace wl {

SDL_BlendMode subtractiveBlendMode() {
  // REV_SUBTRACT is destination minus source on every renderer, whatever SDL's header says.
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT,
                                    SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT);
}

BlendModes BlendModes::probe(SDL_Renderer* renderer) {
  BlendModes m;
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
  // Without a texture nothing can be tried, so the defaults stay: plain blending and
  // Subtraction::None.
  if (!t) return m;
  // SDL returns nonzero for a mode the renderer does not support, which leads on to the multiply
  // fallback.
  if (SDL_SetTextureBlendMode(t, subtractiveBlendMode()) == 0) {
    m.subtractive = subtractiveBlendMode();
    m.subtraction = Subtraction::Exact;
  } else if (SDL_SetTextureBlendMode(t, SDL_BLENDMODE_MUL) == 0) {
    m.subtractive = SDL_BLENDMODE_MUL;
    m.subtraction = Subtraction::Multiply;
  }
  SDL_DestroyTexture(t);
  return m;
}

}  // namespace wl
