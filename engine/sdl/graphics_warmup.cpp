#include "engine/sdl/graphics_warmup.h"

#include <cstdlib>
#include <utility>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#define WL_WARMUP_LOADS 1
#include <dlfcn.h>
#include <link.h>
#endif

namespace wl {

namespace {

std::string envOr(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

enum class Api { None, Glx, Egl };

// How SDL's renderer will reach OpenGL for the window it is about to open.
Api apiFor(const GraphicsWarmupEnv& env) {
  if (!env.renderDriver.empty() && !startsWith(env.renderDriver, "opengl")) return Api::None;
  if (env.videoDriver.empty()) {
    if (!env.x11Display.empty()) return Api::Glx;
    if (!env.waylandDisplay.empty()) return Api::Egl;
    return Api::None;
  }
  if (env.videoDriver == "x11") return Api::Glx;
  if (env.videoDriver == "wayland") return Api::Egl;
  return Api::None;
}

std::string directoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

GraphicsWarmupEnv GraphicsWarmupEnv::fromProcess() {
  GraphicsWarmupEnv e;
  e.openglLibrary = envOr("SDL_OPENGL_LIBRARY");
  e.glxVendor = envOr("__GLX_VENDOR_LIBRARY_NAME");
  e.driverSearchPath = envOr("LIBGL_DRIVERS_PATH");
  e.driverOverride = envOr("MESA_LOADER_DRIVER_OVERRIDE");
  e.videoDriver = envOr("SDL_VIDEODRIVER");
  e.renderDriver = envOr("SDL_RENDER_DRIVER");
  e.x11Display = envOr("DISPLAY");
  e.waylandDisplay = envOr("WAYLAND_DISPLAY");
  return e;
}

std::vector<std::string> graphicsLibrariesBeforeDriver(const GraphicsWarmupEnv& env) {
  switch (apiFor(env)) {
    case Api::Glx:
      // SDL's own default, then the vendor library the GL dispatcher picks for the screen;
      // without a hint from the server that is Mesa's.
      return {env.openglLibrary.empty() ? "libGL.so.1" : env.openglLibrary,
              "libGLX_" + (env.glxVendor.empty() ? std::string("mesa") : env.glxVendor) + ".so.0"};
    case Api::Egl:
      return {"libEGL.so.1", "libEGL_mesa.so.0"};
    case Api::None:
      break;
  }
  return {};
}

std::string graphicsDriverFile(const GraphicsWarmupEnv& env, const std::string& vendorPath) {
  if (apiFor(env) == Api::None) return {};
  // Only Mesa's vendor libraries load Mesa's drivers.
  const std::string vendorName = vendorPath.substr(vendorPath.rfind('/') + 1);
  if (!startsWith(vendorName, "libGLX_mesa.") && !startsWith(vendorName, "libEGL_mesa.")) return {};
  std::string dir = env.driverSearchPath.substr(0, env.driverSearchPath.find(':'));
  if (dir.empty()) {
    const std::string libDir = directoryOf(vendorPath);
    if (libDir.empty()) return {};
    dir = libDir + "/dri";
  }
  // Mesa's drivers for different hardware are one file under several names (or small files
  // in front of one shared library), so the software one stands for all of them unless a
  // driver is named.
  const std::string driver = env.driverOverride.empty() ? "swrast" : env.driverOverride;
  if (driver.find('/') != std::string::npos || driver.find("..") != std::string::npos) return {};
  return dir + "/" + driver + "_dri.so";
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): both move into the warm-up thread, where there is one.
GraphicsWarmup::GraphicsWarmup(GraphicsWarmupEnv env, std::function<void()> andThen) {
#if defined(WL_WARMUP_LOADS)
  if (graphicsLibrariesBeforeDriver(env).empty() && !andThen) return;
  thread_ = std::thread([this, e = std::move(env), then = std::move(andThen)] { run(e, then); });
#else
  (void)env;
  (void)andThen;
#endif
}

GraphicsWarmup::~GraphicsWarmup() {
  if (thread_.joinable()) thread_.join();
}

std::vector<std::string> GraphicsWarmup::loaded() {
  if (thread_.joinable()) thread_.join();
  return loaded_;
}

void GraphicsWarmup::run(const GraphicsWarmupEnv& env, const std::function<void()>& andThen) {
#if defined(WL_WARMUP_LOADS)
  // The handles are kept for the life of the process: the renderer holds the same libraries
  // open, and graphics drivers are not made to be unloaded and loaded again.
  auto open = [this](const std::string& file) -> std::string {
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return {};
    link_map* map = nullptr;
    std::string path = file;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && *map->l_name) path = map->l_name;
    loaded_.push_back(path);
    return path;
  };
  std::string vendorPath;
  for (const std::string& file : graphicsLibrariesBeforeDriver(env)) vendorPath = open(file);
  if (const std::string driver = graphicsDriverFile(env, vendorPath); !driver.empty()) open(driver);
  if (andThen) andThen();
#else
  (void)env;
  (void)andThen;
#endif
}

}  // namespace wl
