/*
 * Ties the canvas's context-lost and context-restored events to two callbacks, and disables
 * Emscripten's removal of handlers while a renderer is remade.
 */
#include "web/src/graphics_context.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace wl {

namespace {
constexpr const char* kCanvas = "#canvas";
}  // namespace

GraphicsContextWatch::GraphicsContextWatch(std::function<void()> lost, std::function<void()> restored)
    : lost_(std::move(lost)), restored_(std::move(restored)) {
  // The object's own address is registered as the user data, so it must stay in place until the
  // destructor runs.
  emscripten_set_webglcontextlost_callback(kCanvas, this, EM_TRUE, &onLost);
  emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_TRUE, &onRestored);
}

GraphicsContextWatch::~GraphicsContextWatch() {
  // A null callback unregisters the handler; otherwise a later event would reach a destroyed
  // object.
  emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_TRUE, nullptr);
}

int GraphicsContextWatch::onLost(int, const void*, void* self) {
  static_cast<GraphicsContextWatch*>(self)->lost_();
  // Handled: the browser's default would be never to give the context back.
  return EM_TRUE;
}

int GraphicsContextWatch::onRestored(int, const void*, void* self) {
  static_cast<GraphicsContextWatch*>(self)->restored_();
  return EM_TRUE;
}

// The real function is kept in a single slot on Module, so calls must not nest: an inner one would
// save the empty function over it.
bool renewingRenderer(const std::function<bool()>& renew) {
  // clang-format off
  EM_ASM({
    Module['wavelornKeptHandlers'] = JSEvents.removeAllHandlersOnTarget;
    JSEvents.removeAllHandlersOnTarget = function() {};
  });
  // clang-format on
  const bool ok = renew();
  EM_ASM({ JSEvents.removeAllHandlersOnTarget = Module['wavelornKeptHandlers']; });
  return ok;
}

}  // namespace wl
