// Pictures and sounds that are missing, empty, cut short or of the wrong format: each one alone
// through the loading path the game uses (the texture cache on a real renderer, the mixer on a
// real if silent device), and every scene built, drawn and played with all of its pictures and
// sounds spoiled at once. A spoiled picture draws as the placeholder, a spoiled sound is silent,
// and nothing crashes.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/sdl/mixer_audio.h"
#include "engine/sdl/texture_cache.h"
#include "puzzles/registry.h"
#include "tests/reliability/title_scene_probe.h"
#include "tools/replay/session.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

enum class Spoil { Missing, Empty, Truncated, WrongFormat, LookAlike };
struct SpoilCase {
  Spoil spoil;
  const char* name;
  bool alwaysRefused;  // a cut-short picture may still decode as far as it goes
};
constexpr SpoilCase kSpoils[] = {{Spoil::Missing, "missing", true},
                                 {Spoil::Empty, "empty", true},
                                 {Spoil::Truncated, "truncated", false},
                                 {Spoil::WrongFormat, "wrong format", true},
                                 {Spoil::LookAlike, "bytes that look like yet another format", true}};

// Damaged files that once sent a decoder down a path that leaks (found by the fuzz targets; the
// sanitizer job's leak check fails on them if the loading path ever takes that way again): a
// picture with "<svg" inside, and a sound with a mangled RIFF header.
const std::string kLookAlikePicture(
    "\xff\xd8\x96\xa7\xeb\x38\x6e\xed\xf9\x14\xdf\x3d\x80\x78\xb7\x3d\x3d\x2b\x3f\x31\xb1\x33\x3c\x73\x76\x67\xd9\x1a"
    "\x14\x0e\xd0\xd9\x24\xf5\x00\xc5\xf8\x15\x32\xa2\x5f\xde\x22\x2d\x73\x65\x73\xdb\xcc",
    49);
const std::string kLookAlikeSound("\x52\x52\x49\x46\xb4\xa9\xbe\x1d\x00", 9);

std::string bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool isPicture(const fs::path& p) { return p.extension() == ".png" || p.extension() == ".jpg"; }
bool isSound(const fs::path& p) { return p.extension() == ".wav"; }

// Writes the spoiled form of `real` at `copy`; `other` is a file of another format.
void spoil(Spoil how, const fs::path& real, const fs::path& copy, const std::string& other) {
  std::error_code ec;
  fs::remove(copy, ec);
  if (how == Spoil::Missing) return;
  std::ofstream out(copy, std::ios::binary | std::ios::trunc);
  if (how == Spoil::Truncated) {
    const std::string all = bytesOf(real);
    out << all.substr(0, all.size() / 2);
  } else if (how == Spoil::WrongFormat) {
    out << other;
  } else if (how == Spoil::LookAlike) {
    out << (isSound(real) ? kLookAlikeSound : kLookAlikePicture);
  }
}

std::string assetsDir() { return defaultAssetsDir(); }

std::vector<fs::path> assetFiles(bool (*which)(const fs::path&)) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(assetsDir()))
    if (e.is_regular_file() && which(e.path())) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

class TempDir {
 public:
  TempDir() {
    std::string t = (fs::temp_directory_path() / "wavelorn-assets-XXXXXX").string();
    path_ = mkdtemp(t.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  [[nodiscard]] const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

class BrokenAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(assetFiles(isPicture).empty()) << "no assets at " << assetsDir();
    pictureBytes_ = bytesOf(assetFiles(isPicture).front());
    soundBytes_ = bytesOf(assetFiles(isSound).front());
  }
  std::string pictureBytes_, soundBytes_;
};

TEST_F(BrokenAssets, EachPictureAloneDrawsAsThePlaceholder) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  TempDir dir;
  std::size_t checked = 0;
  for (const fs::path& real : assetFiles(isPicture)) {
    const std::string name = real.filename().string();
    for (const SpoilCase& c : kSpoils) {
      SCOPED_TRACE(name + " " + c.name);
      spoil(c.spoil, real, dir.path() / name, soundBytes_);
      TextureCache cache(renderer, dir.path().string());
      const TextureCache::Entry& e = cache.get(name, "");
      if (c.alwaysRefused) {
        EXPECT_EQ(e.texture, nullptr);
      }
      EXPECT_NE(cache.placeholder(), nullptr);
      ++checked;
    }
  }
  EXPECT_GT(checked, 100u);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

TEST_F(BrokenAssets, EachSoundAloneIsSilent) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudio audio;
  ASSERT_TRUE(audio.hasDevice()) << "the dummy device decodes sounds as a real one does";
  TempDir dir;
  for (const fs::path& real : assetFiles(isSound)) {
    const std::string name = real.filename().string();
    const int good = audio.load(real.string());
    EXPECT_NE(good, 0) << name << " itself loads";
    audio.release(good);
    for (const SpoilCase& c : kSpoils) {
      SCOPED_TRACE(name + " " + c.name);
      spoil(c.spoil, real, dir.path() / name, pictureBytes_);
      const int h = audio.load((dir.path() / name).string());
      if (c.alwaysRefused) {
        EXPECT_EQ(h, 0);
      }
      audio.play(h);
      audio.stopAll();
      audio.release(h);
    }
  }
}

// Every scene with every one of its pictures and sounds spoiled the same way: it builds, draws
// (placeholders), and plays: a puzzle piece still snaps home, and the back key still leads out.
TEST_F(BrokenAssets, EveryScenePlaysWithAllItsAssetsSpoiled) {
  const std::string realDir = assetsDir();
  for (const SpoilCase& c : kSpoils) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    for (const auto& e : fs::directory_iterator(realDir)) {
      const fs::path& p = e.path();
      if (isPicture(p) || isSound(p))
        spoil(c.spoil, p, dir.path() / p.filename(), isPicture(p) ? soundBytes_ : pictureBytes_);
      else
        fs::create_symlink(p, dir.path() / p.filename());  // the fonts stay
    }
    setenv("WAVELORN_ASSETS", dir.path().c_str(), 1);
    std::vector<std::string> scenes = {"title", "credits2"};
    for (const PuzzleDefinition* d : allPuzzles()) scenes.push_back(d->sceneName);
    for (const std::string& scene : scenes) {
      SCOPED_TRACE(scene);
      SessionOptions o;
      o.scene = scene;
      ReplaySession s(o);
      s.ms(testing::kTitleSettledMs);
      ASSERT_EQ(s.currentScene(), scene);
      EXPECT_TRUE(s.shot((dir.path() / "shot.png").string(), 1));
      if (const PuzzleDefinition* def = findPuzzle(scene)) {
        Image* piece = s.findImage(def->pieces.front().image);
        ASSERT_NE(piece, nullptr);
        const Point from = testing::centre(*piece);
        const Point to = def->pieces.front().windowCentre;
        s.press(from.x, from.y);
        s.move((from.x + to.x) / 2, (from.y + to.y) / 2);
        s.move(to.x, to.y);
        s.release(to.x, to.y);
        EXPECT_FALSE(piece->hasTouchListener()) << "the piece snapped";
        s.ms(300);
        EXPECT_TRUE(s.shot((dir.path() / "shot.png").string(), 1));
      }
      if (scene != "title") {
        s.keyBack();
        s.ms(2500);
        EXPECT_EQ(s.currentScene(), "title");
      }
    }
    setenv("WAVELORN_ASSETS", realDir.c_str(), 1);
  }
}

}  // namespace
}  // namespace wl
