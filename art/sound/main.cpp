// Writes one of the game's sounds: wavelorn-synth NAME.wav OUT.wav (or --list to print the names).
#include <cstdio>
#include <string>

#include "sound/level.h"
#include "sound/voices.h"
#include "sound/wav.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--list") {
    for (const std::string& name : sound::soundNames()) std::printf("%s\n", name.c_str());
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s NAME.wav OUT.wav | --list\n", argv[0]);
    return 2;
  }
  const auto samples = sound::synthesise(argv[1]);
  if (samples.empty()) {
    std::fprintf(stderr, "no sound is called %s\n", argv[1]);
    return 1;
  }
  std::string error;
  if (!sound::writeWav(argv[2], samples, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
