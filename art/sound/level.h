// How loud a sound is, measured the same way by the synthesiser and by the tests.
#pragma once

#include <cstdint>
#include <vector>

namespace sound {

// Highest absolute sample, in dB relative to full scale.
double peakDbfs(const std::vector<int16_t>& samples);

// Loudness as the RMS of the loudest 100 ms stretch, in dBFS: short sounds are heard over about that
// long, so a click and a two-second applause can be compared fairly.
double loudnessDbfs(const std::vector<int16_t>& samples);

}  // namespace sound
