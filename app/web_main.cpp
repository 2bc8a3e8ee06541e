// wavelorn in the browser: the same game on the SDL backend, drawn into the page's canvas.
// The browser owns the loop: main() builds the game and hands one pass at a time to emscripten's
// main loop, run on every animation frame; the frame clock steps the game at 30 Hz on any screen,
// on every second refresh of the usual 60 Hz one. The documents folder is on IndexedDB and is
// read in before main() runs (web/js/storage.js). The pictures, sounds and fonts come over the
// network, scene by scene (web/src/asset_loader.h): the game starts once the splash's files and
// the fonts of its language are on hand, and asks for every other scene's files straight after.
#include <SDL2/SDL.h>
#include <emscripten.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/sdl/font_files.h"
#include "engine/sdl/font_metrics.h"
#include "engine/sdl/game_window.h"
#include "engine/sdl/mixer_audio.h"
#include "engine/sdl/sdl_platform.h"
#include "puzzles/registry.h"
#include "shell/app.h"
#include "shell/language.h"
#include "shell/play_options.h"
#include "shell/splash.h"
#include "shell/store_settings.h"
#include "web/src/asset_loader.h"
#include "web/src/browser.h"
#include "web/src/folder_watch.h"
#include "web/src/page_state.h"
#include "web/src/web_loop.h"

namespace {

// Everything one run of the game holds, in the order it is built and the reverse it goes.
struct WebGame {
  WebGame()
      : platform({wl::browser::kDocumentsDir, wl::browser::kAssetsDir, wl::store::kNookWebPrefix},
                 [](const std::string& url) { wl::browser::openInNewTab(url); }, wl::browser::preferredLanguage()),
        metrics(wl::makeFontTextMetrics(platform.assetsDir())),
        engine(platform, audio, metrics.get()),
        window(wl::WindowOptions{}),
        app(engine, appOptions()),
        documents(wl::browser::kDocumentsDir),
        assets(engine) {
    window.fitContent(engine);
    engine.setAssetReadiness(&assets);
    startFiles = wl::splashFiles();
    for (const std::string& font : startFonts()) startFiles.push_back(font);
    assets.want(startFiles);
  }
  ~WebGame() {
    assets.setPictureCheck(nullptr);
    assets.setDrawableCheck(nullptr);
    engine.setAssetReadiness(nullptr);
  }

  // The grown-ups' options come with the page's address ("?mute=1&kiosk=1").
  static wl::AppOptions appOptions() {
    wl::AppOptions o;
    o.play = wl::playOptionsFromQuery(wl::browser::pageQuery());
    return o;
  }

  // Returns false once the game has ended.
  bool pass() {
    if (!loop) {
      if (!assets.ready(startFiles)) return true;
      start();
      return true;
    }
    if (loop->pass(wl::browser::frameTimeMs())) afterPass();
    return !engine.exitRequested();
  }

  [[nodiscard]] bool started() const { return loop != nullptr; }

  // The scenes in the order their files are fetched after the splash's.
  [[nodiscard]] static std::vector<std::string> sceneOrder() {
    std::vector<std::string> scenes{"title"};
    for (const wl::PuzzleDefinition* def : wl::allPuzzles()) scenes.push_back(def->sceneName);
    scenes.emplace_back("credits2");
    return scenes;
  }

  // The fonts text needs from the first frame on: the Latin one (the exit question and the
  // scene manager's alerts are English in every language) and the one of the start language.
  [[nodiscard]] std::vector<std::string> startFonts() const {
    wl::Globals g;
    g.language = wl::languageFromLocale(platform.platformName(), platform.localeIdentifier(), platform.languageCode());
    wl::verifyTextLang(g);
    std::vector<std::string> fonts{std::string("fonts/") + wl::bundledFontName(wl::FontFace::Latin)};
    const std::string own = std::string("fonts/") + wl::bundledFontName(wl::faceForLanguage(g.language));
    if (own != fonts[0]) fonts.push_back(own);
    return fonts;
  }

  void start() {
    engine.setEpoch(std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());
    window.fitContent(engine);
    app.start();
    engine.collectGarbage();
    loop = std::make_unique<wl::WebLoop>(engine, window, platform.assetsDir(), wl::browser::frameTimeMs());
    // A scene is built once its pictures are decoded and uploaded, as well as arrived: the
    // crossfade that shows it then draws them as they are.
    assets.setPictureCheck([this](const std::string& file) { return loop->pictureLoaded(file); });
    // Its crossfade begins once its texts are rendered too, ahead, in the time passes leave, and
    // never in the pass that built it: the building has had that frame's time, and the fade's
    // first frame would be late.
    assets.setDrawableCheck([this](const wl::Group& tree) {
      if (!app.stagewright().waitingToShow()) builtInPass = loop->passes();
      return loop->passes() != builtInPass && loop->drawable(tree);
    });
    // The frame log tells the stages of a change apart.
    loop->setPassNote([this] { return std::string(changeStage()); });
    loop->start();
    wl::browser::firstFrameDrawn();
    // Next the title, wanted now as a scene the game waits for, so that none of the puzzles' files
    // shares the link with its own (the page may have started on them already); then, in the
    // background, the puzzles in the strip's order and the parents screen. A scene the child is
    // about to open goes ahead of those (Stagewright::prepareScene), and none of them shares the
    // link with the files of a scene the game is waiting for.
    assets.want(app.stagewright().sceneFiles(sceneOrder().front()));
    std::vector<std::string> later;
    for (const std::string& s : sceneOrder())
      for (std::string& f : app.stagewright().sceneFiles(s)) later.push_back(std::move(f));
    assets.wantInBackground(later);
    // The font of the language is opened and readied for shaping now, while the splash plays,
    // rather than by the title's first measurement, in the frame that builds the title.
    if (metrics) (void)metrics->measure("Wavelorn", 20, engine.textLanguage());
    // The renderer's own, which draws the title's texts, in a pass of the splash.
    loop->openFonts(engine.textLanguage());
    afterPass();
  }

  // The stage of a scene change: waiting for files and pictures ("files"), waiting for the built
  // scene to be drawable ("drawable"), its effect ("effect"); "" with no change running.
  [[nodiscard]] std::string_view changeStage() {
    const wl::Stagewright& sw = app.stagewright();
    if (!sw.busy()) return "";
    if (sw.waitingForFiles()) return "files";
    return sw.waitingToShow() ? "drawable" : "effect";
  }

  void afterPass() {
    const wl::Stagewright& sw = app.stagewright();
    if (!sw.busy() && sw.getCurrScene() != liveScene && sw.getCurrScene() != "main") {
      liveScene = sw.getCurrScene();
      wl::browser::sceneLive(liveScene);
    }
    // The crossfade has the main thread: the puzzles' files fetched in the background wait for it.
    assets.hushBackground(changeStage() == "effect");
    engine.collectGarbage();
    recent.collect(engine);
    // Each save lands in lasting storage straight away: a tab can be closed at any moment.
    if (documents.changed()) wl::browser::saveDocuments();
  }

  wl::SdlPlatform platform;
  wl::MixerAudio audio;
  std::unique_ptr<wl::TextMetrics> metrics;
  wl::Engine engine;
  wl::GameWindow window;
  wl::App app;
  wl::FolderWatch documents;
  wl::RecentEvents recent;
  wl::BrowserAssets assets;
  std::vector<std::string> startFiles;
  std::unique_ptr<wl::WebLoop> loop;
  std::uint64_t builtInPass = 0;  // the pass whose frames built the scene a change is about to show
  std::string liveScene = "main";  // the scene last reported live to the page
};

std::unique_ptr<WebGame> game;

void fail(const char* what) {
  std::fprintf(stderr, "wavelorn: %s\n", what);
  emscripten_cancel_main_loop();
  game.reset();
}

void onePass() {
  try {
    if (game && !game->pass()) {
      emscripten_cancel_main_loop();
      wl::browser::gameEnded();
    }
  } catch (const std::exception& e) {
    fail(e.what());
  }
}

}  // namespace

// Called by the page's script (web/js/history.js) when the player goes back in the browser: the
// same back key that Escape is, pressed and let go.
extern "C" EMSCRIPTEN_KEEPALIVE void wavelorn_back_key() {
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&e);
  }
}

// The state as JSON (web/src/page_state.h); the sounds and addresses reported are taken.
extern "C" EMSCRIPTEN_KEEPALIVE const char* wavelorn_state() {
  static std::string json;
  if (!game || !game->started()) return "null";
  json = wl::pageStateJson(game->app, game->recent, game->window.rendererName());
  game->recent.clear();
  return json.c_str();
}

// The files each scene needs, as this screen fetches them: {"title": ["titlepageback@2x.jpg", …], …}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* wavelorn_scene_files() {
  static std::string json;
  if (!game) return "null";
  json = "{";
  for (const std::string& scene : game->sceneOrder()) {
    json += (json.size() > 1 ? ",\"" : "\"") + scene + "\":[";
    bool first = true;
    for (const std::string& f : game->app.stagewright().sceneFiles(scene)) {
      json += (first ? "\"" : ",\"") + game->assets.sitePath(f) + "\"";
      first = false;
    }
    json += "]";
  }
  json += "}";
  return json.c_str();
}

int main() {
  // The game prints nothing while it runs; SDL's log would be the only voice.
  SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "wavelorn: cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  wl::browser::installPage();
  try {
    game = std::make_unique<WebGame>();
  } catch (const std::exception& e) {
    fail(e.what());
    return 1;
  }
  emscripten_set_main_loop(onePass, 0, 0);
  emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
  return 0;
}
