// The game's seven sounds, each synthesised from a few oscillators, filtered noise and envelopes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sound {

// The file names the game plays, in a fixed order.
const std::vector<std::string>& soundNames();

// The peak of every sound. The game plays up to four at once (at a completion the chime, the
// applause, a bubble's pop and the back button's tick), and four such peaks together still stay
// about 1 dB below full scale, so the mix never clips.
constexpr double kPeakDbfs = -13.0;

// Synthesises a sound by file name (e.g. "chime.wav"): faded in and out, peak at kPeakDbfs. Empty if unknown.
std::vector<int16_t> synthesise(const std::string& name);

}  // namespace sound
