// The windowed game started as the desktop program starts it, with FIFOs in place of the splash's
// pictures (every variant), its sound, the window's icon and every bundled font: the pictures are
// decoded on the decoder's workers while the window opens, and the first frame waits for them.
// A FIFO never opened for writing would hold such a worker, and the first frame behind it, for
// good; here the game reaches its first frame and plays on into the title, each FIFO standing in
// as a missing file. Runs in a child process with a deadline, so that a hang fails the test.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/sdl/font_metrics.h"
#include "engine/sdl/game_window.h"
#include "engine/sdl/main_loop.h"
#include "engine/sdl/mixer_audio.h"
#include "engine/sdl/picture_decoder.h"
#include "shell/app.h"
#include "shell/splash.h"
#include "tests/desktop/dummy_video.h"
#include "tests/sdl/child_with_deadline.h"
#include "tests/sdl/sdl_test_support.h"

namespace wl::testing {
namespace {

namespace fs = std::filesystem;

bool becomesFifo(const fs::path& relative) {
  const std::string name = relative.filename().string();
  if (relative.parent_path() == "fonts" || relative.parent_path() == "icons") return true;
  return name.rfind("splash", 0) == 0;  // the splash's pictures, all variants, and its sound
}

// The real assets, linked one by one, with FIFOs where becomesFifo says; the number of FIFOs.
int assetsWithFifos(const std::string& real, const std::string& into) {
  int fifos = 0;
  for (const auto& e : fs::recursive_directory_iterator(real)) {
    const fs::path relative = fs::relative(e.path(), real);
    const fs::path at = fs::path(into) / relative;
    if (e.is_directory()) {
      fs::create_directories(at);
    } else if (becomesFifo(relative)) {
      if (mkfifo(at.c_str(), 0600) == 0) ++fifos;
    } else {
      fs::create_symlink(e.path(), at);
    }
  }
  return fifos;
}

// What app/main.cpp does, on the dummy video driver and the headless platform's folders.
bool playsIntoTheTitle(const std::string& assets, const std::string& data) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  DummyVideo video;
  if (!video.ok()) return false;
  HeadlessPlatform platform(HeadlessSettings{"en_US", "desktop", "", data, assets});
  const auto pictures = std::make_shared<PictureDecoder>(assets);
  for (const std::string& file : splashPictures()) pictures->request(file, "");
  MixerAudio audio(MixerAudio::Start::Later);
  const auto metrics = makeFontTextMetrics(assets);
  Engine engine(platform, audio, metrics.get());
  GameWindow window(WindowOptions{false, 480, 320, assets + "/icons/wavelorn-128.png"});
  window.fitContent(engine);
  App app(engine);
  app.start();
  SdlLoop loop(engine, window, assets, pictures);
  loop.setAudio(&audio);
  loop.start(0);  // the first frame: drawn with what the decoder had to give
  audio.start();
  int frames = 0;
  for (int pass = 1; pass <= 200; ++pass) frames += loop.pass(pass * 1000.0 / 30).frames;
  return frames == 200 && app.stagewright().getCurrScene() == "title";
}

TEST(FifoAssets, TheWindowedGameReachesItsFirstFrameAndTheTitle) {
  ScratchDir assets, data;
  const int fifos = assetsWithFifos(defaultAssetsDir(), assets.path());
  ASSERT_GE(fifos, 10) << "the splash's pictures, its sound, the fonts and the icons";
  EXPECT_EQ(runInChild([&] { return playsIntoTheTitle(assets.path(), data.path()); }), ChildEnd::Passed);
}

}  // namespace
}  // namespace wl::testing
