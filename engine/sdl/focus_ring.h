// The ring the keyboard focus wears: a thick, rounded band round the focused target, bright
// yellow on a dark edge so that it shows on every picture, breathing gently (a little wider and
// narrower, about once a second). It draws only what the engine says is focused; without
// keyboard play nothing is focused and nothing is drawn.
#pragma once

#include "engine/engine.h"
#include "engine/sdl/sdl_fwd.h"

namespace wl {

// Draws the ring over the scene, in the area's pixels.
void drawFocusRing(SDL_Renderer* renderer, const Engine& engine, const ContentArea& area);

}  // namespace wl
