// 16-bit mono PCM WAV files at 44.1 kHz: the only sound format the game ships.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sound {

constexpr int kSampleRate = 44100;

struct WavInfo {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  int format = 0;  // 1 = integer PCM
  std::vector<int16_t> samples;  // interleaved, when the file is 16-bit PCM
};

bool writeWav(const std::string& path, const std::vector<int16_t>& samples, std::string& error);

// Reads the header and, for 16-bit PCM, the samples; false with a reason for anything that is not a sound file.
bool readWav(const std::string& path, WavInfo& info, std::string& error);

}  // namespace sound
