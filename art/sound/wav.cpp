/*
 * Packs 16-bit samples into a mono PCM WAV file and reads WAV files back. Writing builds the whole
 * file in memory before putting it on disk; reading loads the whole file, then walks its chunks
 * until it meets the sound data. Both go through the small byte helpers, which fix the order as
 * low byte first whatever the machine's own order. Failure is a false result with the reason in
 * error.
 */
#include "sound/wav.h"

#include <cstring>
#include <fstream>

namespace sound {
namespace {

void put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}
// Reads from the highest byte down, undoing put32. There is no bounds check here, so callers must
// know that at + 4 bytes exist.
uint32_t get32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}
uint16_t get16(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8));
}

}  // namespace

bool writeWav(const std::string& path, const std::vector<int16_t>& samples, std::string& error) {
  std::string out;
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out += "RIFF";
  // The RIFF size leaves out its own 8-byte start: 44 header bytes less 8 is 36, plus the samples.
  put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);
  put16(out, 1);
  put32(out, kSampleRate);
  // Bytes per second: 44100 samples of 2 bytes is 88200. The next two fields are bytes per sample
  // frame and bits per sample.
  put32(out, kSampleRate * 2);
  put16(out, 2);
  put16(out, 16);
  out += "data";
  put32(out, dataBytes);
  for (int16_t s : samples) put16(out, static_cast<uint16_t>(s));
  std::ofstream file(path, std::ios::binary);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  // A failed open also leaves the stream in a failed state, so this one test covers both opening
  // and writing.
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

bool readWav(const std::string& path, WavInfo& info, std::string& error) {
  info = WavInfo{};
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open " + path;
    return false;
  }
  const std::string s((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0) {
    error = path + " is not a RIFF WAVE file";
    return false;
  }
  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= s.size();) {
    const std::string id = s.substr(at, 4);
    const size_t size = get32(s, at + 4);
    const size_t body = at + 8;
    if (body + size > s.size()) {
      error = path + ": chunk \"" + id + "\" runs past the end of the file";
      return false;
    }
    // The fields read below end at body + 16, so a shorter format chunk is passed over and a later
    // data chunk is then refused.
    if (id == "fmt " && size >= 16) {
      info.format = get16(s, body);
      info.channels = get16(s, body + 2);
      info.sampleRate = static_cast<int>(get32(s, body + 4));
      info.bitsPerSample = get16(s, body + 14);
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) {
        error = path + ": sound data before its format";
        return false;
      }
      // Other formats still return true with their header filled in, but samples stays empty.
      if (info.format == 1 && info.bitsPerSample == 16) {
        info.samples.resize(size / 2);
        for (size_t i = 0; i < info.samples.size(); ++i) info.samples[i] = static_cast<int16_t>(get16(s, body + 2 * i));
      }
      return true;
    }
    // Chunks start on even offsets, so a 3-byte chunk is followed by one padding byte and takes up
    // 4.
    at = body + size + (size & 1);
  }
  error = path + ": no sound data";
  return false;
}

}  // namespace sound
