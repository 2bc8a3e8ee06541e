// The page's WebGL context, which the browser may take away (a phone short of graphics memory, a
// GPU reset) and give back later with nothing of what was in it: every texture, buffer and shader
// is gone. GraphicsContextWatch reports both moments from the canvas; renewingRenderer runs the
// making of a new SDL renderer without letting it drop the page's input handlers.
#pragma once

#include <functional>

namespace wl {

class GraphicsContextWatch {
 public:
  // `lost` and `restored` run from the page's events, between passes of the loop. Tells the
  // browser the game will rebuild what it drew with, so that the context is given back.
  GraphicsContextWatch(std::function<void()> lost, std::function<void()> restored);
  ~GraphicsContextWatch();
  GraphicsContextWatch(const GraphicsContextWatch&) = delete;
  GraphicsContextWatch& operator=(const GraphicsContextWatch&) = delete;

 private:
  static int onLost(int type, const void* event, void* self);
  static int onRestored(int type, const void* event, void* self);

  std::function<void()> lost_;
  std::function<void()> restored_;
};

// Runs `renew` (which destroys the SDL renderer, and with it its GL context, and makes a new
// one on the same canvas). Emscripten's context deletion also removes every event handler on the
// canvas — SDL's touch, mouse and keyboard ones and the watch above — so that step is held off
// meanwhile: the canvas stays, and so do its handlers.
bool renewingRenderer(const std::function<bool()>& renew);

}  // namespace wl
