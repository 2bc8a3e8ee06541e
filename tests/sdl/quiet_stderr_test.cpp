// Diagnostic output is discarded at the descriptor: while the game plays, nothing written to
// standard error reaches the console, neither the game's own, nor a library's (libpng warning
// about a damaged chunk), nor that of a program the game starts (the desktop's URL opener). The
// one thing still said there, why the game could not start, gets through, and once play is over
// standard error is the console's again.
#include "engine/sdl/quiet_stderr.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/sdl/picture_decoder.h"
#include "tests/sdl/child_with_deadline.h"
#include "tests/sdl/sdl_test_support.h"

namespace wl {
namespace {

// A PNG with a text chunk whose checksum is wrong: libpng warns, drops the chunk and decodes.
std::string pngWithADamagedTextChunk(const testing::ScratchDir& dir) {
  std::string path = dir.file("warns.png");
  testing::writeSolidPng(path, 8, 8, {10, 200, 30, 255});
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string text("\0\0\0\x03tEXta\0b\0\0\0\0", 15);
  bytes.insert(8 + 25, text);  // after the signature and the header chunk
  testing::writeBytes(path, bytes);
  return path;
}

// Standard error of `body`, run in a child whose standard error is a pipe.
std::string stderrOf(const std::function<void()>& body) {
  int ends[2];
  if (pipe(ends) != 0) return "(no pipe)";
  const testing::ChildEnd end = testing::runInChild([&] {
    close(ends[0]);
    dup2(ends[1], STDERR_FILENO);
    close(ends[1]);
    body();
    return true;
  });
  close(ends[1]);
  std::string out;
  char buf[4096];
  for (ssize_t n; (n = read(ends[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
  close(ends[0]);
  EXPECT_EQ(end, testing::ChildEnd::Passed);
  return out;
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(DiscardedDiagnostics, NothingButTheStartFailureReachesTheConsole) {
  testing::ScratchDir dir;
  const std::string picture = pngWithADamagedTextChunk(dir);
  const std::string out = stderrOf([&] {
    std::fputs("before play\n", stderr);
    SDL_FreeSurface(decodePictureFile(picture));  // warns: the console still hears libpng here
    {
      const DiscardedDiagnostics discarded;
      std::fputs("the game's own chatter\n", stderr);
      SDL_Surface* s = decodePictureFile(picture);
      if (!s) std::_Exit(2);  // the damaged chunk is dropped, the picture decodes
      SDL_FreeSurface(s);
      if (std::system("echo a started program\\'s chatter >&2; echo and its answer >/dev/null") != 0) std::_Exit(3);
      {
        const QuietStderr nested;  // a device opened inside: still quiet, and quiet again after
        std::fputs("a device's chatter\n", stderr);
      }
      std::fputs("more chatter\n", stderr);
      discarded.tellConsole("Cannot open the game window: no display found\n");
    }
    std::fputs("after play\n", stderr);
  });
  EXPECT_EQ(count(out, "libpng warning"), 1u) << out;
  EXPECT_EQ(count(out, "chatter"), 0u) << out;
  EXPECT_EQ(out.find("before play\n"), 0u) << out;
  EXPECT_NE(out.find("Cannot open the game window: no display found\n"), std::string::npos) << out;
  EXPECT_EQ(out.size() - out.rfind("after play\n"), std::string("after play\n").size()) << out;
}

}  // namespace
}  // namespace wl
