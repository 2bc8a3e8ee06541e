#include "web/src/web_loop.h"

#include <SDL2/SDL.h>
#include <emscripten.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/sdl/game_window.h"

namespace wl {

namespace {
// Pictures of a scene built off-screen, or named for the next one, are decoded in what a pass
// leaves of its frame (a 30 Hz frame less a margin for the browser's own work), at least this
// much: at a phone's speed the pictures of the next scene are then ready while a scene's leave or
// a thumbnail's press waits, before the crossfade that shows them begins.
constexpr double kPrefetchBudgetMs = 8;
constexpr double kPassBudgetMs = kFrameMs - 8;
// The pass runs on every animation frame, and a game frame is stepped on the display frame whose
// time is nearest its due time (up to 4 ms early, less than half a refresh of a 120 Hz screen)
// rather than the first one after it: on a 60 Hz screen the game's frames then land on every
// second refresh, steadily, where a due time that fell a hair after a refresh (the browser rounds
// its frame times) would wait a whole refresh more, now and then. Only when a frame is shown
// moves; the frames themselves, and what the game does in them, do not.
constexpr double kLeadMs = 4;

// For the bench and the tests: when the page holds an array Module.wavelornFrameLog, each pass
// that ran a frame or drew one adds what it spent on what (its start, the frames stepped, the
// drawing, the spare time's pictures and texts, of all of it the main thread's time on pictures,
// the pictures uploaded and the texts rendered, how many pictures are still being decoded, and
// what the game noted of itself after the frames: a scene change's stage), so that a long frame can
// be traced to its cause. Without the array the game never calls it.
EM_JS(int, wl_frame_log_wanted, (), { return Array.isArray(Module['wavelornFrameLog']) ? 1 : 0; });
EM_JS(void, wl_frame_log,
      (double start, int frames, double stepMs, double drawMs, double prefetchMs, double pictureMs, int uploads,
       int decoding, int texts, const char* note),
      {
        var log = Module['wavelornFrameLog'];
        if (log)
          log.push({
            at : start,
            frames : frames,
            step : stepMs,
            draw : drawMs,
            prefetch : prefetchMs,
            pictures : pictureMs,
            uploads : uploads,
            texts : texts,
            decoding : decoding,
            change : UTF8ToString(note)
          });
      });
}  // namespace

WebLoop::WebLoop(Engine& engine, GameWindow& window, const std::string& assetsDir, double nowMs)
    : engine_(engine),
      window_(window),
      assetsDir_(assetsDir),
      frame_(std::make_unique<FrameRenderer>(window.renderer(), assetsDir)),
      dialog_(engine),
      input_(engine, dialog_,
             [this] { return frame_ ? frame_->topDialogLayout(engine_, engine_.contentArea()) : nullptr; }),
      clock_(nowMs, 3, kLeadMs),
      logFrames_(wl_frame_log_wanted() != 0),
      contextWatch_(
          [this] {
            contextLost_ = true;
            contextBack_ = false;
            pauseOrCarryOn();
          },
          [this] { contextBack_ = true; }) {}

void WebLoop::start() {
  fit();
  present();
}

bool WebLoop::pass(double nowMs) {
  ++passes_;
  SDL_Event e;
  bool busy = false;
  while (SDL_PollEvent(&e)) {
    handle(e);
    busy = true;
  }
  if (contextBack_) renewGraphics();
  if (engine_.suspended()) return busy;
  const int due = clock_.take(nowMs);
  const double start = emscripten_get_now();
  for (int i = 0; i < due && !engine_.exitRequested(); ++i) engine_.stepFrame();
  if (due > 0 || dirty_) {
    const double stepped = emscripten_get_now();
    const std::string note = logFrames_ && passNote_ ? passNote_() : std::string();
    const double picturesBefore = frame_->textures().loadMs();
    const std::size_t uploadsBefore = frame_->textures().uploads();
    const std::size_t textsBefore = frame_->texts().renders();
    present();
    const double drawn = emscripten_get_now();
    // A phone's frame has little to spare: an upload that would not fit waits for the next pass,
    // and texts are rendered ahead only in what the pass itself leaves (a pass that built a scene
    // has nothing left).
    const double spareMs = kPassBudgetMs - (drawn - start);
    frame_->prefetch(std::max(kPrefetchBudgetMs, spareMs), true, spareMs);
    // The fonts are opened in a pass that leaves at least half of its time for it.
    if (!fontsToOpen_.empty() && emscripten_get_now() - start < kPassBudgetMs / 2) {
      frame_->openFonts(fontsToOpen_);
      fontsToOpen_.clear();
    }
    if (logFrames_)
      wl_frame_log(start, due, stepped - start, drawn - stepped, emscripten_get_now() - drawn,
                   frame_->textures().loadMs() - picturesBefore,
                   static_cast<int>(frame_->textures().uploads() - uploadsBefore),
                   static_cast<int>(frame_->textures().decoding()),
                   static_cast<int>(frame_->texts().renders() - textsBefore), note.c_str());
  }
  return busy || due > 0;
}

bool WebLoop::pictureLoaded(const std::string& file) const {
  return !frame_ || frame_->textures().isLoaded(file, engine_.contentArea().imageSuffix());
}

void WebLoop::openFonts(const std::string& language) { fontsToOpen_ = language; }

bool WebLoop::drawable(const Group& tree) const {
  return !frame_ || frame_->drawable(tree, engine_.contentArea(), engine_.textLanguage());
}

void WebLoop::fit() {
  if (!frame_) return;  // no graphics: fitted once the renderer is back
  const GameWindow::Geometry g = window_.fitContent(engine_);
  input_.setWindowGeometry(static_cast<double>(g.pixelWidth) / g.pointWidth,
                           static_cast<double>(g.pixelHeight) / g.pointHeight, g.pixelWidth, g.pixelHeight);
  dirty_ = true;
}

void WebLoop::present() {
  SDL_Renderer* r = window_.renderer();
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  frame_->draw(engine_, engine_.contentArea(), dialog_.state());
  SDL_RenderPresent(r);
  dirty_ = false;
}

void WebLoop::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      windowEvent(e.window);
      return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      dirty_ = true;
      return;
    default:
      break;
  }
  if (input_.handle(e)) dirty_ = dirty_ || !engine_.alerts().empty();
}

void WebLoop::windowEvent(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      fit();
      break;
    // A page in a background tab or behind the lock screen is the app in the background.
    case SDL_WINDOWEVENT_HIDDEN:
      hidden_ = true;
      pauseOrCarryOn();
      break;
    case SDL_WINDOWEVENT_SHOWN:
      hidden_ = false;
      pauseOrCarryOn();
      break;
    // Focus moves to the address bar or a dialog of the browser: the finger is no longer ours.
    case SDL_WINDOWEVENT_FOCUS_LOST:
      input_.cancelTouch();
      break;
    default:
      break;
  }
}

void WebLoop::pauseOrCarryOn() {
  if (hidden_ || contextLost_) {
    // The engine's suspend ends the touch in progress for the game, as on every backend.
    input_.forgetPointer();
    engine_.suspend();
  } else {
    engine_.resume();
    dirty_ = true;
  }
}

void WebLoop::renewGraphics() {
  contextBack_ = false;
  // The textures go before the renderer that made them; the new renderer starts empty, and the
  // pictures and texts of the tree are made again as the next frame draws them.
  frame_.reset();
  if (!renewingRenderer([this] { return window_.renewRenderer(); })) return;  // still without graphics
  frame_ = std::make_unique<FrameRenderer>(window_.renderer(), assetsDir_);
  contextLost_ = false;
  fit();
  pauseOrCarryOn();
}

}  // namespace wl
