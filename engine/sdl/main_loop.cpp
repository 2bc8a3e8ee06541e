/*
 * Drives the engine from SDL's events and a wall clock in milliseconds. runSdlLoop waits for an
 * event or the next due frame; the pass that follows drains the queue, steps the engine by the
 * frames the clock hands out and draws at most once. Event handlers never draw themselves: they
 * set dirty, and the end of a pass turns that into one present(). start() has to come before the
 * first pass, since it fits the content, draws the first picture and sets the clock.
 */
#include "engine/sdl/main_loop.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>

#include "engine/engine.h"
#include "engine/sdl/frame_clock.h"
#include "engine/sdl/frame_renderer.h"
#include "engine/sdl/game_window.h"
#include "engine/sdl/input_router.h"
#include "engine/sdl/mixer_audio.h"

namespace wl {

namespace {

// Uploading the pictures of a scene built off-screen (or decoding them, where there are no
// decoding threads) may take this much of a frame's spare time.
constexpr double kPrefetchBudgetMs = 10;
// A suspended game has nothing to do but wait for the window to come back.
constexpr double kSuspendedWaitMs = 100;

// The counter's origin is arbitrary, so only differences between readings mean anything.
// Converting to double first keeps the multiplication from overflowing an integer.
double wallMs() {
  return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

// Members are built in the order declared below, so dialog exists before input takes a reference
// to it. The layout lambda reads frame only when an event asks for it.
struct SdlLoop::State {
  State(Engine& e, GameWindow& w, const std::string& assetsDir, std::shared_ptr<PictureDecoder> decoder)
      : engine(e), window(w), frame(w.renderer(), assetsDir, std::move(decoder)), dialog(e), input(e, dialog, [this] {
          return frame.topDialogLayout(engine, engine.contentArea());
        }) {}

  void fit() {
    const GameWindow::Geometry g = window.fitContent(engine);
    // Taken from the geometry the content was just fitted to, so touches and pictures agree: 1920
    // pixels over 960 points gives a ratio of 2.
    input.setWindowGeometry(static_cast<double>(g.pixelWidth) / g.pointWidth,
                            static_cast<double>(g.pixelHeight) / g.pointHeight, g.pixelWidth, g.pixelHeight);
    dirty = true;
  }

  void present() {
    SDL_Renderer* r = window.renderer();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    // The whole drawable is cleared to black because the previous picture is not guaranteed to
    // survive a present.
    SDL_RenderClear(r);
    frame.draw(engine, engine.contentArea(), dialog.state());
    SDL_RenderPresent(r);
    dirty = false;
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        closed = true;
        return;
      case SDL_WINDOWEVENT:
        windowEvent(e.window);
        return;
      case SDL_RENDER_TARGETS_RESET:
        dirty = true;
        return;
      case SDL_AUDIODEVICEREMOVED:
      case SDL_AUDIODEVICEADDED:
        audioDevice(e.adevice, e.type == SDL_AUDIODEVICEADDED);
        return;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // F11 and Alt+Enter are the window's: the game (and an open dialog's Enter) never sees them.
        if (isFullscreenKey(e.key.keysym)) {
          // Repeats and the key's release are swallowed as well, so holding the key switches only
          // once.
          if (e.type == SDL_KEYDOWN && !e.key.repeat) window.toggleFullscreen();
          return;
        }
        break;
      case SDL_MOUSEMOTION:
        // The time is that of the latest pass, not of the event itself.
        if (e.motion.which != SDL_TOUCH_MOUSEID) window.pointerMoved(now);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID) window.pointerMoved(now);
        break;
      case SDL_FINGERDOWN:
        window.pointerTouched();
        break;
      default:
        break;
    }
    // A dialog shows its selection and pressed button at once.
    if (input.handle(e) && !engine.alerts().empty()) dirty = true;
  }

  static bool isFullscreenKey(const SDL_Keysym& k) {
    const bool enter = k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER;
    return k.sym == SDLK_F11 || (enter && (k.mod & KMOD_ALT) != 0);
  }

  void audioDevice(const SDL_AudioDeviceEvent& a, bool added) {
    // Only the output matters; the game never opens a microphone.
    if (!audio || a.iscapture) return;
    if (added)
      audio->deviceAdded();
    else
      audio->deviceRemoved();
  }

  void windowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        fit();
        break;
      case SDL_WINDOWEVENT_EXPOSED:
        dirty = true;
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        // Kept apart from suspension: a window that only lost the focus may still be visible and
        // is redrawn on request, a minimised one is not drawn at all.
        minimized = true;
        away();
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        away();
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        minimized = false;
        engine.resume();
        dirty = true;
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        // Focus arriving while still minimised does not resume the game; the restore event does.
        if (!minimized) engine.resume();
        break;
      default:
        break;
    }
  }

  void away() {
    // The release may go to another window; a press still remembered here would then block every
    // later one.
    input.forgetPointer();
    engine.suspend();
  }

  [[nodiscard]] bool running() const { return !closed && !engine.exitRequested(); }

  Engine& engine;
  GameWindow& window;
  FrameRenderer frame;
  DialogInput dialog;
  InputRouter input;
  MixerAudio* audio = nullptr;
  FrameClock clock{0};
  double now = 0;  // the wall clock at the latest pass
  bool closed = false;
  bool dirty = true;
  bool minimized = false;
};

SdlLoop::SdlLoop(Engine& engine, GameWindow& window, const std::string& assetsDir,
                 std::shared_ptr<PictureDecoder> decoder)
    : s_(std::make_unique<State>(engine, window, assetsDir, std::move(decoder))) {}

SdlLoop::~SdlLoop() = default;

void SdlLoop::start(double nowMs) {
  s_->now = nowMs;
  s_->window.pointerMoved(nowMs);
  s_->fit();
  s_->present();
  // Uses the time passed in, so the time spent on the first drawing counts as elapsed at the first
  // pass.
  s_->clock = FrameClock(nowMs);
}

SdlLoop::Pass SdlLoop::pass(double nowMs) {
  Pass p;
  s_->now = nowMs;
  SDL_Event e;
  while (s_->running() && SDL_PollEvent(&e)) s_->handle(e);
  // Nothing is stepped or drawn once an event has ended the game; the result stays at 0 frames.
  if (!s_->running()) return p;
  const int due = s_->clock.take(nowMs);
  // The exit request is checked before each step: if 3 frames are due and the first asks to end,
  // p.frames is 1.
  for (; p.frames < due && !s_->engine.exitRequested(); ++p.frames) s_->engine.stepFrame();
  s_->window.hideIdlePointer(nowMs);
  // A suspended game's frames change nothing: the picture is only redrawn when the window asks.
  const bool changed = p.frames > 0 && !s_->engine.suspended();
  // While minimised, dirty stays set, so the picture is drawn after the window returns.
  if ((changed || s_->dirty) && !s_->minimized && s_->running()) {
    s_->present();
    // Runs after the present, so the work does not delay the picture just drawn.
    s_->frame.prefetch(kPrefetchBudgetMs);
    p.drew = true;
  }
  return p;
}

void SdlLoop::handle(const SDL_Event& e) { s_->handle(e); }

void SdlLoop::setAudio(MixerAudio* audio) { s_->audio = audio; }

double SdlLoop::msUntilNext(double nowMs) const {
  if (s_->engine.suspended()) return kSuspendedWaitMs;
  // Dirty counts as immediate work only when a pass could draw it; returning 0 for a minimised
  // window would make the host spin without ever clearing it.
  return s_->dirty && !s_->minimized ? 0 : s_->clock.msUntilNext(nowMs);
}

bool SdlLoop::running() const { return s_->running(); }

void runSdlLoop(Engine& engine, GameWindow& window, const std::string& assetsDir, const LoopOptions& options,
                MixerAudio* audio, std::shared_ptr<PictureDecoder> decoder) {
  SdlLoop loop(engine, window, assetsDir, std::move(decoder));
  loop.setAudio(audio);
  loop.start(wallMs());
  if (options.exitAfterFirstFrame) {
    std::fputs("first frame presented\n", stdout);
    std::fflush(stdout);
    return;
  }
  // Sound comes up once the first picture is on the screen, not before it.
  if (audio) audio->start();
  while (loop.running()) {
    const double wait = loop.msUntilNext(wallMs());
    SDL_Event e;
    // Rounded up so the wait does not end before the frame is due: 12.3 ms waits 13. Below 1 ms
    // the pass runs at once. The wait takes its event off the queue, so it has to be handled here;
    // the pass polls the rest.
    if (wait >= 1 && SDL_WaitEventTimeout(&e, static_cast<int>(std::ceil(wait)))) loop.handle(e);
    loop.pass(wallMs());
  }
}

}  // namespace wl
