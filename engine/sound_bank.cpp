/*
 * Keeps the loaded sounds in load order, each under an id that is not reused, and passes calls on
 * to the audio backend while recording them as events. A sound is looked up by id, so playing one
 * already released does nothing and records nothing. The events pile up until takeEvents hands
 * them over.
 */
#include "engine/sound_bank.h"

#include <algorithm>
#include <utility>

namespace wl {

SoundBank::~SoundBank() {
  cutLifeline();
  for (auto& s : sounds_) audio_.release(s.handle);
}

SoundHandle SoundBank::load(const std::string& file) {
  const std::uint64_t id = nextId_++;
  const int handle = audio_.load(platform_.assetsDir() + "/" + file);
  sounds_.push_back({id, file, handle});
  events_.push_back({SoundEvent::Load, file});
  return {lifeline(), id};
}

void SoundBank::play(const SoundHandle& sound) {
  for (auto& s : sounds_) {
    if (s.id != sound.id()) continue;
    // Recorded before the checks, so a muted play or one with handle 0 still leaves its event.
    events_.push_back({SoundEvent::Play, s.name, muted_});
    if (s.handle && !muted_) audio_.play(s.handle);
    return;
  }
}

void SoundBank::stopAll() {
  events_.push_back({SoundEvent::StopAll, ""});
  audio_.stopAll();
}

void SoundBank::setMuted(bool muted) {
  // Only the change to muted stops the backend, and no StopAll event is recorded.
  if (muted && !muted_) audio_.stopAll();
  muted_ = muted;
}

void SoundBank::release(std::uint64_t id) {
  for (auto it = sounds_.begin(); it != sounds_.end(); ++it) {
    if (it->id != id) continue;
    events_.push_back({SoundEvent::Release, it->name});
    if (it->handle) audio_.release(it->handle);
    sounds_.erase(it);
    return;
  }
}

bool SoundBank::holds(std::uint64_t id) const {
  return std::any_of(sounds_.begin(), sounds_.end(), [id](const Entry& s) { return s.id == id; });
}

std::vector<std::string> SoundBank::loadedNames() const {
  std::vector<std::string> names;
  for (const auto& s : sounds_) names.push_back(s.name);
  return names;
}

std::vector<SoundEvent> SoundBank::takeEvents() { return std::exchange(events_, {}); }

}  // namespace wl
