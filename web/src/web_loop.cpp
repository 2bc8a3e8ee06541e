#include "web/src/web_loop.h"

#include <SDL2/SDL.h>

#include "engine/engine.h"
#include "engine/sdl/game_window.h"

namespace wl {

namespace {
// Decoding pictures of a scene built off-screen may take this much of a pass's spare time.
constexpr double kPrefetchBudgetMs = 8;
}  // namespace

WebLoop::WebLoop(Engine& engine, GameWindow& window, const std::string& assetsDir, double nowMs)
    : engine_(engine),
      window_(window),
      frame_(window.renderer(), assetsDir),
      dialog_(engine),
      input_(engine, dialog_, [this] { return frame_.topDialogLayout(engine_, engine_.contentArea()); }),
      clock_(nowMs) {}

void WebLoop::start() {
  fit();
  present();
}

void WebLoop::pass(double nowMs) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  if (engine_.suspended()) return;
  const int due = clock_.take(nowMs);
  for (int i = 0; i < due && !engine_.exitRequested(); ++i) engine_.stepFrame();
  if (due > 0 || dirty_) {
    present();
    frame_.prefetch(kPrefetchBudgetMs);
  }
}

void WebLoop::fit() {
  const GameWindow::Geometry g = window_.fitContent(engine_);
  input_.setWindowGeometry(static_cast<double>(g.pixelWidth) / g.pointWidth,
                           static_cast<double>(g.pixelHeight) / g.pointHeight, g.pixelWidth, g.pixelHeight);
  dirty_ = true;
}

void WebLoop::present() {
  SDL_Renderer* r = window_.renderer();
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  frame_.draw(engine_, engine_.contentArea(), dialog_.state());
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
      input_.forgetPointer();
      engine_.suspend();
      break;
    case SDL_WINDOWEVENT_SHOWN:
      engine_.resume();
      dirty_ = true;
      break;
    // Focus moves to the address bar or a dialog of the browser: the finger is no longer ours.
    case SDL_WINDOWEVENT_FOCUS_LOST:
      input_.cancelTouch();
      break;
    default:
      break;
  }
}

}  // namespace wl
