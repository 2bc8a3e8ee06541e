// The heaviest moment of the game: puzzle 2 complete with all twenty bubbles risen, a few of them
// popped into splats, and the crossfade back to the title, which draws both scenes. The game
// clears a puzzle's particles when it is left, so the heaviest frame drawn while held still is
// composed of the two: the finale's last frame with its splats, faded to the crossfade's midpoint,
// under the title as the crossfade shows it then.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/draw_list.h"
#include "tools/replay/session.h"

namespace wl::bench {

// A launch straight into the puzzle at this screen size (960 x 640 picks "@2x").
std::unique_ptr<ReplaySession> newSession(double screenWidth = 960, double screenHeight = 640);

// Every piece snapped and all twenty bubbles risen; false when the game did not get there.
bool reachFinale(ReplaySession& s);
// Pops a bubble every few frames; `frame` runs each frame in place of a plain step.
void popBubbles(ReplaySession& s, int count, const std::function<void()>& frame);
// Taps the back button until the crossfade to the title has begun.
bool leaveToTitle(ReplaySession& s);

// The composed heaviest frame (see above); the session is left at the crossfade's midpoint.
std::vector<DrawItem> heaviestFrame(ReplaySession& s);

inline constexpr int kCrossfadeFrames = 30;
inline constexpr int kPops = 5;
inline constexpr int kFramesPerPop = 3;

}  // namespace wl::bench
