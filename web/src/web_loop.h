// The game's loop in the browser. The browser owns the loop, so this is one pass at a time, called
// by emscripten's main loop on every animation frame: SDL's events in, the 30 Hz frames that fell
// due by the display frame's time, and a drawing when something changed. A hidden page suspends the game, and so
// does a lost WebGL context until it is given back; the renderer and every texture are then made
// afresh and the game carries on where it was.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/sdl/dialog_input.h"
#include "engine/sdl/frame_clock.h"
#include "engine/sdl/frame_renderer.h"
#include "engine/sdl/input_router.h"
#include "web/src/graphics_context.h"

namespace wl {

class Engine;
class GameWindow;
class Group;

class WebLoop {
 public:
  WebLoop(Engine& engine, GameWindow& window, const std::string& assetsDir, double nowMs);
  WebLoop(const WebLoop&) = delete;
  WebLoop& operator=(const WebLoop&) = delete;

  // Draws the state start-up left, at once.
  void start();
  // One pass at the time of the display frame, in milliseconds of the clock the loop was made
  // with. False when it found nothing to do (no event, no frame due).
  bool pass(double nowMs);
  // The picture is decoded and uploaded at the screen's scale (or there are no graphics to load
  // it into now: it is loaded when they are back).
  [[nodiscard]] bool pictureLoaded(const std::string& file) const;
  // Drawing the tree now neither decodes, uploads nor renders anything: its pictures are loaded and
  // its texts rendered, in the time passes left (or there are no graphics to draw it with now).
  [[nodiscard]] bool drawable(const Group& tree) const;
  // The renderer's fonts for the language, opened in the spare time of a coming pass
  // (FrameRenderer::openFonts).
  void openFonts(const std::string& language);
  // Passes run so far, this one included.
  [[nodiscard]] std::uint64_t passes() const { return passes_; }
  // For the frame log: what the game is doing after a pass's frames ("" for nothing to note).
  void setPassNote(std::function<std::string()> note) { passNote_ = std::move(note); }

 private:
  void fit();
  void present();
  void handle(const SDL_Event& e);
  void windowEvent(const SDL_WindowEvent& w);
  // The game pauses while the page is hidden or has no graphics context, and carries on when
  // it is shown and has one again.
  void pauseOrCarryOn();
  void renewGraphics();

  Engine& engine_;
  GameWindow& window_;
  std::string assetsDir_;
  std::unique_ptr<FrameRenderer> frame_;
  DialogInput dialog_;
  InputRouter input_;
  FrameClock clock_;
  bool logFrames_;  // the bench asked for each pass's timings
  bool dirty_ = true;
  bool hidden_ = false;
  bool contextLost_ = false;
  bool contextBack_ = false;  // given back, and the renderer not yet renewed
  GraphicsContextWatch contextWatch_;
  std::function<std::string()> passNote_;
  std::string fontsToOpen_;  // the language whose fonts a pass opens, "" once done
  std::uint64_t passes_ = 0;
};

}  // namespace wl
