// Loading the graphics driver ahead of the renderer. Opening the first window's renderer loads the
// system's OpenGL libraries and, behind them, the driver; on a Mesa system that is a driver of
// tens of megabytes plus LLVM, some 35 ms of the dynamic loader's work on a fast machine, a
// quarter of the whole start. Nothing of it needs the window, so a thread loads the same files
// while SDL connects to the display, and the renderer then finds them loaded.
//
// It only loads libraries: which driver the renderer uses is still decided where it always is.
// A file that is not there (another vendor's driver, no OpenGL at all) is skipped; the cost
// of a guess that turns out wrong is some memory mapped and never used.
#pragma once

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace wl {

// What the warm-up reads from the environment, the same variables SDL and Mesa read.
struct GraphicsWarmupEnv {
  std::string openglLibrary;     // SDL_OPENGL_LIBRARY
  std::string glxVendor;         // __GLX_VENDOR_LIBRARY_NAME
  std::string driverSearchPath;  // LIBGL_DRIVERS_PATH
  std::string driverOverride;    // MESA_LOADER_DRIVER_OVERRIDE
  std::string videoDriver;       // SDL_VIDEODRIVER
  std::string renderDriver;      // SDL_RENDER_DRIVER
  std::string x11Display;        // DISPLAY
  std::string waylandDisplay;    // WAYLAND_DISPLAY
  static GraphicsWarmupEnv fromProcess();
};

// The libraries the window's renderer is expected to open, in the order it opens them. A name
// without a slash is looked up the way the dynamic loader looks it up. The driver comes last and
// is found from where the vendor library was found (`vendorPath`, empty while it is not known).
// Empty when the renderer will not use OpenGL on X11 or Wayland: a display-less or software
// video driver, or a renderer other than OpenGL asked for.
std::vector<std::string> graphicsLibrariesBeforeDriver(const GraphicsWarmupEnv& env);
std::string graphicsDriverFile(const GraphicsWarmupEnv& env, const std::string& vendorPath);

class GraphicsWarmup {
 public:
  // Starts loading at once, on its own thread, and then runs `andThen` there (loading what else
  // the game opens soon, behind the driver). Loads nothing on systems without the loader.
  explicit GraphicsWarmup(GraphicsWarmupEnv env = GraphicsWarmupEnv::fromProcess(), std::function<void()> andThen = {});
  // Waits for the thread, which is long done by the time the game ends.
  ~GraphicsWarmup();
  GraphicsWarmup(const GraphicsWarmup&) = delete;
  GraphicsWarmup& operator=(const GraphicsWarmup&) = delete;

  // The files it has loaded so far, once the thread is done (for tests and diagnostics).
  [[nodiscard]] std::vector<std::string> loaded();

 private:
  void run(const GraphicsWarmupEnv& env, const std::function<void()>& andThen);

  std::thread thread_;
  std::vector<std::string> loaded_;
};

}  // namespace wl
