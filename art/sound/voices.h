// The game's seven sounds, each synthesised from a few oscillators, filtered noise and envelopes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sound {

// The file names the game plays, in a fixed order.
const std::vector<std::string>& soundNames();

// Synthesises a sound by file name (e.g. "chime.wav"): faded in and out, peak at -3 dBFS. Empty if unknown.
std::vector<int16_t> synthesise(const std::string& name);

}  // namespace sound
