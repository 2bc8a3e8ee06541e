// The sounds the game has loaded, by handle: play on any free channel, stop all, and a record
// of every call for the replay tool. A missing or broken sound plays silence. Muted, the bank
// still loads, plays and releases every sound for the game, in the same order, but no play
// reaches the sound device, and muting silences what is playing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/handle.h"
#include "engine/platform.h"

namespace wl {

// What the replay tool reports between dumps.
struct SoundEvent {
  enum Kind { Load, Play, StopAll, Release } kind;
  std::string name;
  bool muted = false;  // a play made while the sound was muted: nothing was heard
};

class SoundBank : public HandleOwner {
 public:
  // Sounds are loaded from the platform's assets folder.
  SoundBank(AudioBackend& audio, const Platform& platform) : audio_(audio), platform_(platform) {}
  // The backend lets go of every sound still loaded.
  ~SoundBank();

  // The handle releases the sound when it goes.
  [[nodiscard]] SoundHandle load(const std::string& file);
  void play(const SoundHandle& sound);
  void stopAll();
  void pauseAll() { audio_.pauseAll(); }
  void resumeAll() { audio_.resumeAll(); }
  // Unmuting lets later plays be heard; the ones made while muted stay unheard.
  void setMuted(bool muted);
  [[nodiscard]] bool muted() const { return muted_; }

  // Names of the sounds loaded now, in the order they were loaded.
  [[nodiscard]] std::vector<std::string> loadedNames() const;
  std::vector<SoundEvent> takeEvents();

 private:
  struct Entry {
    std::uint64_t id;
    std::string name;
    int handle;
  };

  void release(std::uint64_t id) override;
  [[nodiscard]] bool holds(std::uint64_t id) const override;

  AudioBackend& audio_;
  const Platform& platform_;
  std::uint64_t nextId_ = 1;
  std::vector<Entry> sounds_;
  std::vector<SoundEvent> events_;
  bool muted_ = false;
};

}  // namespace wl
