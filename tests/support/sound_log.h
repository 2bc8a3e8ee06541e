// Sound events as short strings ("play chime.wav", "stopAll", …) so tests can compare sequences.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace wl::testing {

inline std::vector<std::string> describeSounds(const std::vector<SoundEvent>& events) {
  std::vector<std::string> out;
  for (const SoundEvent& e : events) {
    switch (e.kind) {
      case SoundEvent::Load: out.push_back("load " + e.name); break;
      case SoundEvent::Play: out.push_back("play " + e.name); break;
      case SoundEvent::StopAll: out.push_back("stopAll"); break;
      case SoundEvent::Release: out.push_back("release " + e.name); break;
    }
  }
  return out;
}

}  // namespace wl::testing
