// A picture, a sound or a font whose name leads to something other than a regular file with
// something in it (a FIFO, a folder, a device, a /proc file, nothing) is refused at once by every
// path the game loads it through, as a missing one is, and never holds the reader up: each load
// runs in a child process that must be done well before its deadline. A real file in the same
// place loads through every one of those paths.
#include "engine/sdl/regular_file.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/headless/headless_platform.h"
#include "engine/sdl/font_files.h"
#include "engine/sdl/font_set.h"
#include "engine/sdl/mixer_audio.h"
#include "engine/sdl/picture_decoder.h"
#include "engine/sdl/picture_header.h"
#include "tests/sdl/child_with_deadline.h"
#include "tests/sdl/sdl_test_support.h"

namespace wl {
namespace {

namespace fs = std::filesystem;
using testing::ChildEnd;

enum class Kind { Fifo, LinkToFifo, Folder, Empty, Device, ProcFile, Missing, Real };
struct KindCase {
  Kind kind;
  const char* name;
};
const KindCase kRefused[] = {{Kind::Fifo, "a FIFO"},
                             {Kind::LinkToFifo, "a link to a FIFO"},
                             {Kind::Folder, "a folder"},
                             {Kind::Empty, "an empty file"},
                             {Kind::Device, "a device (/dev/zero)"},
                             {Kind::ProcFile, "a /proc file, which says it is regular"},
                             {Kind::Missing, "nothing"}};

// The things that stand in place of the game's files, and the real files they stand for.
class Stand {
 public:
  Stand() {
    const std::string real = defaultAssetsDir();
    picture_ = real + "/splasheyes.png";
    sound_ = real + "/splashblink.wav";
    font_ = real + "/fonts/latin.ttf";
    fs::create_directories(fs::path(dir_.path()) / "fonts");
  }
  // Puts `kind` at the picture's, the sound's and the font's place.
  void put(Kind kind) {
    place(kind, picturePath(), picture_);
    place(kind, soundPath(), sound_);
    place(kind, fontPath(), font_);
  }
  [[nodiscard]] const std::string& dir() const { return dir_.path(); }
  [[nodiscard]] std::string picturePath() const { return dir_.file("p.png"); }
  [[nodiscard]] std::string soundPath() const { return dir_.file("s.wav"); }
  [[nodiscard]] std::string fontPath() const { return dir_.file("fonts/latin.ttf"); }

 private:
  void place(Kind kind, const std::string& at, const std::string& real) const {
    std::error_code ec;
    fs::remove_all(at, ec);
    fs::remove(at + ".fifo", ec);
    switch (kind) {
      case Kind::Fifo:
        ASSERT_EQ(mkfifo(at.c_str(), 0600), 0);
        break;
      case Kind::LinkToFifo:
        ASSERT_EQ(mkfifo((at + ".fifo").c_str(), 0600), 0);
        fs::create_symlink(at + ".fifo", at);
        break;
      case Kind::Folder:
        fs::create_directory(at);
        break;
      case Kind::Empty:
        testing::writeBytes(at, "");
        break;
      case Kind::Device:
        fs::create_symlink("/dev/zero", at);
        break;
      case Kind::ProcFile:
        fs::create_symlink("/proc/self/status", at);
        break;
      case Kind::Missing:
        break;
      case Kind::Real:
        fs::copy_file(real, at);
        break;
    }
  }

  testing::ScratchDir dir_;
  std::string picture_, sound_, font_;
};

// One way the game reads one of its files; true when it got the file.
struct Loader {
  const char* name;
  std::function<bool(const Stand&)> loads;
};

bool soundLoads(const Stand& s, MixerAudio::Start when) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudio audio(when);
  const int h = audio.load(s.soundPath());
  audio.release(h);
  return h != 0;
}

const std::vector<Loader>& loaders() {
  static const std::vector<Loader> all = {
      {"a stream of the picture",
       [](const Stand& s) {
         SDL_RWops* rw = openRegularFileRW(s.picturePath());
         if (rw) SDL_RWclose(rw);
         return rw != nullptr;
       }},
      {"the picture's bytes", [](const Stand& s) { return readRegularFile(s.picturePath(), 4096).has_value(); }},
      {"the picture's header", [](const Stand& s) { return declaredPictureSizeOfFile(s.picturePath()).has_value(); }},
      {"the picture decoded",
       [](const Stand& s) {
         SDL_Surface* p = decodePictureFile(s.picturePath());
         SDL_FreeSurface(p);
         return p != nullptr;
       }},
      {"the picture through the decoder's worker",
       [](const Stand& s) {
         PictureDecoder decoder(s.dir(), 1);
         decoder.request("p.png", "");
         return decoder.take("p.png", "").surface != nullptr;
       }},
      {"the sound on a device", [](const Stand& s) { return soundLoads(s, MixerAudio::Start::Now); }},
      {"the sound before a device", [](const Stand& s) { return soundLoads(s, MixerAudio::Start::Later); }},
      {"the bundled font found",
       [](const Stand& s) {
         const auto found = findFontFile(FontFace::Latin, s.dir(), s.dir() + "/no-system-fonts");
         return found && found->path == s.fontPath();
       }},
      {"the bundled font opened",
       [](const Stand& s) {
         // The font set falls back on the system's fonts: what counts is that it opened the
         // bundled one, and that it never waited on it.
         FontSet fonts(s.dir(), false);
         const bool opened = fonts.font(FontFace::Latin, 20, false, "Latn") != nullptr;
         return opened && findFontFile(FontFace::Latin, s.dir(), s.dir() + "/no-system-fonts").has_value();
       }},
  };
  return all;
}

TEST(RegularFilesOnly, EveryLoaderRefusesAnythingButARegularFileWithoutWaiting) {
  for (const KindCase& k : kRefused) {
    Stand stand;
    stand.put(k.kind);
    for (const Loader& l : loaders()) {
      SCOPED_TRACE(std::string(l.name) + ", in place of the file: " + k.name);
      EXPECT_EQ(testing::runInChild([&] { return !l.loads(stand); }), ChildEnd::Passed);
    }
  }
}

TEST(RegularFilesOnly, EveryLoaderTakesTheRealFile) {
  Stand stand;
  stand.put(Kind::Real);
  for (const Loader& l : loaders()) {
    SCOPED_TRACE(l.name);
    EXPECT_EQ(testing::runInChild([&] { return l.loads(stand); }), ChildEnd::Passed);
  }
}

// With the bundled font refused, the text falls back to the system's font, as when it is missing.
TEST(RegularFilesOnly, ARefusedBundledFontFallsBackToTheSystemOne) {
  const std::string systemFonts = "/usr/share/fonts";
  const auto system = findFontFile(FontFace::Latin, "", systemFonts);
  if (!system) GTEST_SKIP() << "no system font to fall back on";
  for (const KindCase& k : kRefused) {
    SCOPED_TRACE(k.name);
    Stand stand;
    stand.put(k.kind);
    const auto found = findFontFile(FontFace::Latin, stand.dir(), systemFonts);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->path, system->path);
  }
}

// The stream reads what the file held when it was opened, never past it, in whole objects, and
// seeks as SDL's own file streams do.
TEST(RegularFilesOnly, TheStreamReadsTheFileAsItWasOpened) {
  testing::ScratchDir dir;
  const std::string path = dir.file("ten");
  testing::writeBytes(path, "0123456789");
  SDL_RWops* rw = openRegularFileRW(path);
  ASSERT_NE(rw, nullptr);
  EXPECT_EQ(SDL_RWsize(rw), 10);
  char buf[16] = {};
  EXPECT_EQ(SDL_RWread(rw, buf, 4, 2), 2u);
  EXPECT_EQ(std::string(buf, 8), "01234567");
  EXPECT_EQ(SDL_RWread(rw, buf, 4, 1), 0u) << "two bytes left: no whole object of four";
  EXPECT_EQ(SDL_RWtell(rw), 8);
  EXPECT_EQ(SDL_RWseek(rw, -3, RW_SEEK_END), 7);
  EXPECT_EQ(SDL_RWread(rw, buf, 1, 16), 3u);
  EXPECT_EQ(std::string(buf, 3), "789");
  EXPECT_LT(SDL_RWseek(rw, -1, RW_SEEK_SET), 0);
  EXPECT_EQ(SDL_RWwrite(rw, "x", 1, 1), 0u);
  // Grown after the opening: the stream still ends where the file did then.
  testing::writeBytes(path, "0123456789ABCDEF");
  EXPECT_EQ(SDL_RWseek(rw, 0, RW_SEEK_SET), 0);
  EXPECT_EQ(SDL_RWread(rw, buf, 1, 16), 10u);
  SDL_RWclose(rw);
  EXPECT_EQ(readRegularFile(path, 4), std::optional<std::string>("0123"));
  EXPECT_EQ(readRegularFile(path, 100), std::optional<std::string>("0123456789ABCDEF"));
}

}  // namespace
}  // namespace wl
