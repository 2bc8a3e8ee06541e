// wavelorn: the game on the desktop, on the SDL backend.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/asset_path.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/folder_lock.h"
#include "engine/sdl/font_metrics.h"
#include "engine/sdl/game_window.h"
#include "engine/sdl/graphics_warmup.h"
#include "engine/sdl/main_loop.h"
#include "engine/sdl/memory_tuning.h"
#include "engine/sdl/mixer_audio.h"
#include "engine/sdl/mixer_library.h"
#include "engine/sdl/picture_decoder.h"
#include "engine/sdl/quiet_stderr.h"
#include "engine/sdl/sdl_platform.h"
#include "shell/app.h"
#include "shell/play_options.h"
#include "shell/splash.h"
#include "shell/store_settings.h"

namespace {

const char* kUsage =
    "usage: wavelorn [--fullscreen | --windowed] [--window-size=WxH] [--data-dir DIR]\n"
    "                [--keyboard] [--scan MS] [--mute] [--kiosk] [--tap-to-place]\n"
    "       wavelorn --help | --version\n"
    "\n"
    "  --fullscreen    start in full screen (F11 or Alt+Enter toggles it while playing)\n"
    "  --windowed      start in a window (the default)\n"
    "  --window-size=WxH  open the window W x H pixels large (at least 240x160)\n"
    "  --data-dir DIR  keep the settings and the game's files in DIR\n"
    "                  (default: $XDG_DATA_HOME/wavelorn or ~/.local/share/wavelorn)\n"
    "  --help          show this help and end\n"
    "  --version       show the version and end\n"
    "\n"
    "For grown-ups setting the game up (each off unless given):\n";

struct Options {
  bool fullscreen = false;
  std::string dataDir;
  wl::LoopOptions loop;
  wl::PlayOptions play;
};

enum class Parsed { Run, Done, Bad };

Parsed parseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << kUsage << wl::playOptionsHelp();
      return Parsed::Done;
    }
    if (a == "--version") {
      std::cout << "wavelorn " << WAVELORN_VERSION << "\n";
      return Parsed::Done;
    }
    if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--windowed") {
      o.fullscreen = false;
    } else if (a == "--data-dir" && i + 1 < argc && *argv[i + 1]) {
      o.dataDir = argv[++i];
    } else if (a.rfind("--data-dir=", 0) == 0 && a.size() > 11) {
      o.dataDir = a.substr(11);
    } else if (wl::takeLoopOption(a, o.loop)) {
    } else if (const wl::PlayOptionArg p = wl::takePlayOption(a, i + 1 < argc ? argv[i + 1] : nullptr, o.play);
               p.taken > 0) {
      if (!p.error.empty()) {
        std::cerr << "wavelorn: " << p.error << "\n" << kUsage << wl::playOptionsHelp();
        return Parsed::Bad;
      }
      i += p.taken - 1;
    } else {
      std::cerr << "wavelorn: unknown or incomplete option '" << a << "'\n" << kUsage << wl::playOptionsHelp();
      return Parsed::Bad;
    }
  }
  return Parsed::Run;
}

// SDL's own start and end, around everything else. Events come up first and the video second:
// the first is where SDL loads its desktop-bus library and looks up its functions, so by the
// time the display is being connected to, the graphics driver can load beside it undisturbed.
struct SdlSession {
  SdlSession() {
    // The game prints nothing while it runs; SDL's log would be the only voice.
    SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
    if (SDL_Init(SDL_INIT_EVENTS) != 0) throw std::runtime_error(std::string("Cannot start SDL: ") + SDL_GetError());
  }
  void openVideo() const {
    int failed = 0;
    {
      const wl::QuietStderr quiet;  // display libraries report the displays they did not find
      failed = SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    if (failed) throw std::runtime_error(std::string("Cannot start SDL: ") + SDL_GetError());
    // Without a display SDL falls back to drawing off screen, where nobody could play.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !std::getenv("SDL_VIDEODRIVER"))
      throw std::runtime_error("Cannot open the game window: no display found");
  }
  ~SdlSession() { SDL_Quit(); }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

// The picture variant the window will want when it opens: it opens at the size GameWindow picks
// (the whole screen in full screen), and on X11 its pixels are its points. A screen that cannot
// be asked, or that counts pixels otherwise, is found out once the window is there.
std::string startingImageSuffix(const wl::WindowOptions& window) {
  wl::WindowSize size = wl::startingWindowSize(window);
  if (window.fullscreen) {
    SDL_DisplayMode mode;
    size = SDL_GetDesktopDisplayMode(0, &mode) == 0 ? wl::WindowSize{mode.w, mode.h} : wl::WindowSize{};
  }
  if (size.width <= 0 || size.height <= 0) return "@2x";
  return wl::ContentArea::fit(size.width, size.height).imageSuffix();
}

void play(const Options& o) {
  SdlSession sdl;
  // The graphics driver loads while SDL connects to the display, and the sound library after it.
  const wl::GraphicsWarmup graphics(wl::GraphicsWarmupEnv::fromProcess(), [] { wl::mixerLibrary(); });
  sdl.openVideo();
  wl::SdlPlatform platform({o.dataDir, wl::findAssetsDir(wl::executableDir() + "/assets"), wl::store::kNookWebPrefix});
  // The splash's pictures decode while the fonts and the window with its renderer are set up
  // (the renderer alone takes 50 ms or more), so that the first frame only uploads them.
  const auto pictures = std::make_shared<wl::PictureDecoder>(platform.assetsDir());
  const wl::WindowOptions windowOptions{o.fullscreen, o.loop.windowWidth, o.loop.windowHeight,
                                        platform.assetsDir() + "/icons/wavelorn-128.png"};
  const std::string suffix = startingImageSuffix(windowOptions);
  for (const std::string& file : wl::splashPictures()) pictures->request(file, suffix);
  wl::MixerAudio audio(wl::MixerAudio::Start::Later);  // started by the loop after the first frame
  const auto metrics = wl::makeFontTextMetrics(platform.assetsDir());
  wl::Engine engine(platform, audio, metrics.get());
  engine.setEpoch(std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());
  wl::GameWindow window(windowOptions);
  window.fitContent(engine);
  if (const std::string wanted = engine.contentArea().imageSuffix(); wanted != suffix) {
    for (const std::string& file : wl::splashPictures()) {
      pictures->cancel(file, suffix);
      pictures->request(file, wanted);
    }
  }
  wl::AppOptions appOptions;
  appOptions.play = o.play;
  wl::App app(engine, appOptions);
  app.start();
  engine.collectGarbage();
  wl::runSdlLoop(engine, window, platform.assetsDir(), o.loop, &audio, pictures);
}

// A second copy of the game on the same folder would play on the same saves, each writing its own
// over the other's. It says so instead, in the game's own dialog in a window of its own (which
// needs no helper program, unlike the desktop's message boxes), and ends when the dialog is
// answered or the window closed, having touched nothing in the folder.
void tellAlreadyOpen(const Options& o, const wl::DiscardedDiagnostics& console) {
  console.tellConsole("wavelorn: another copy of the game (or wavelorn-replay) is using the data folder " + o.dataDir +
                      "\n");
  SdlSession sdl;
  sdl.openVideo();
  wl::SdlPlatform platform({o.dataDir, wl::findAssetsDir(wl::executableDir() + "/assets"), wl::store::kNookWebPrefix});
  wl::SilentAudio audio;
  const auto metrics = wl::makeFontTextMetrics(platform.assetsDir());
  wl::Engine engine(platform, audio, metrics.get());
  wl::GameWindow window(
      {o.fullscreen, o.loop.windowWidth, o.loop.windowHeight, platform.assetsDir() + "/icons/wavelorn-128.png"});
  window.fitContent(engine);
  engine.showAlert("Wavelorn is already open",
                   "Only one Wavelorn can play at a time, so that nothing saved is lost. "
                   "Switch to the one that is open, or close it and start Wavelorn again.",
                   {"OK"}, [&engine](wl::AlertAnswer) { engine.exitApp(); });
  wl::runSdlLoop(engine, window, platform.assetsDir(), o.loop);
}

}  // namespace

int main(int argc, char** argv) {
  wl::tuneMemoryForPictures();
  Options options;
  switch (parseArgs(argc, argv, options)) {
    case Parsed::Done:
      return 0;
    case Parsed::Bad:
      return 2;
    case Parsed::Run:
      break;
  }
  // Held until the game has ended, its last save included.
  if (options.dataDir.empty()) options.dataDir = wl::defaultDocumentsDir();
  const wl::FolderLock folderLock(options.dataDir, wl::FolderLock::Mode::Exclusive);
  // From here on the game prints nothing, and neither do its libraries nor what they start.
  const wl::DiscardedDiagnostics diagnostics;
  try {
    if (folderLock.inUse()) {
      tellAlreadyOpen(options, diagnostics);
      return 3;
    }
    play(options);
  } catch (const std::exception& e) {
    diagnostics.tellConsole(std::string(e.what()) + "\n");
    return 3;
  }
  return 0;
}
