// The game's main loop on SDL, one pass at a time so that a host that owns the loop (a browser)
// can call it per frame: SDL's events in, the 30 Hz frames that fell due by the wall clock, one
// drawing when a frame ran or the screen needs it. A pass reports when the game has ended: the
// window was closed or the game asked to end. Minimising the window or leaving it for another
// suspends the game as a phone would (frames, timers, fades, sound) and coming back resumes it.
#pragma once

#include <memory>
#include <string>

#include "engine/sdl/loop_options.h"
#include "engine/sdl/sdl_fwd.h"

namespace wl {

class Engine;
class GameWindow;
class MixerAudio;
class PictureDecoder;

class SdlLoop {
 public:
  // `decoder` may hold pictures already on their way (the first frame's, started before the window
  // was made); without one the loop decodes with its own.
  SdlLoop(Engine& engine, GameWindow& window, const std::string& assetsDir,
          std::shared_ptr<PictureDecoder> decoder = nullptr);
  ~SdlLoop();
  SdlLoop(const SdlLoop&) = delete;
  SdlLoop& operator=(const SdlLoop&) = delete;

  // Fits the content to the window and draws the state start-up left, at once; the frame clock
  // starts at nowMs.
  void start(double nowMs);
  struct Pass {
    int frames = 0;
    bool drew = false;
  };
  // Takes the queued events, runs the frames due by nowMs and draws.
  Pass pass(double nowMs);
  // One event, for a host that waits for events between passes.
  void handle(const SDL_Event& e);
  // The sound output that follows audio devices going and coming (none: the events are ignored).
  void setAudio(MixerAudio* audio);
  // How long the host may wait before the next pass has work.
  [[nodiscard]] double msUntilNext(double nowMs) const;
  [[nodiscard]] bool running() const;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

// The desktop loop: passes until the game ends, sleeping in SDL's event wait between frames.
// Errors the game raises pass through to the caller.
void runSdlLoop(Engine& engine, GameWindow& window, const std::string& assetsDir, const LoopOptions& options = {},
                MixerAudio* audio = nullptr, std::shared_ptr<PictureDecoder> decoder = nullptr);

}  // namespace wl
