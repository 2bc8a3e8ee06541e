#include "engine/sdl/regular_file.h"

#include <SDL2/SDL.h>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <new>

#if defined(__unix__) || defined(__APPLE__) || defined(__EMSCRIPTEN__)
#define WL_POSIX_FILES 1
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace wl {

#if defined(WL_POSIX_FILES)

int openRegularFile(const std::string& path, long long& size) {
  size = 0;
  // Without O_NONBLOCK the open of a FIFO waits for a writer; with it, the open returns at once.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
    close(fd);
    errno = EINVAL;
    return -1;
  }
  // O_NONBLOCK stays: a regular file's reads never wait anyway, and on a file that only says it
  // is one, a read that would wait fails instead.
  size = static_cast<long long>(st.st_size);
  return fd;
}

namespace {

// Reads up to n bytes from `at` on, through interrupted and short reads; -1 on an error.
long long readFully(int fd, void* into, std::size_t n, long long at) {
  std::size_t got = 0;
  while (got < n) {
    const ssize_t r =
        pread(fd, static_cast<char*>(into) + got, n - got, static_cast<off_t>(at + static_cast<long long>(got)));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  return static_cast<long long>(got);
}

// The stream's state: the descriptor, the size it had when opened (nothing past it is read) and
// where the next read starts.
struct Stream {
  int fd;
  long long size;
  long long at = 0;
};

Stream& streamOf(SDL_RWops* rw) { return *static_cast<Stream*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL streamSize(SDL_RWops* rw) { return streamOf(rw).size; }

Sint64 SDLCALL streamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  Stream& s = streamOf(rw);
  const long long base = whence == RW_SEEK_CUR ? s.at : whence == RW_SEEK_END ? s.size : 0;
  if ((offset > 0 && base > std::numeric_limits<long long>::max() - offset) || base + offset < 0)
    return SDL_SetError("Cannot seek there in the file");
  s.at = base + offset;
  return s.at;
}

size_t SDLCALL streamRead(SDL_RWops* rw, void* into, size_t size, size_t count) {
  Stream& s = streamOf(rw);
  if (size == 0 || count == 0 || s.at >= s.size) return 0;
  const auto left = static_cast<unsigned long long>(s.size - s.at);
  // Whole objects only, never past the size the file was opened with.
  const std::size_t want = count > left / size ? static_cast<std::size_t>(left / size) : count;
  const long long got = readFully(s.fd, into, want * size, s.at);
  if (got < 0) {
    SDL_SetError("Cannot read the file");
    return 0;
  }
  const auto objects = static_cast<std::size_t>(got) / size;
  s.at += static_cast<long long>(objects * size);
  return objects;
}

size_t SDLCALL streamWrite(SDL_RWops*, const void*, size_t, size_t) {
  SDL_SetError("The file is open for reading only");
  return 0;
}

int SDLCALL streamClose(SDL_RWops* rw) {
  if (!rw) return 0;
  Stream* s = &streamOf(rw);
  close(s->fd);
  delete s;
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

std::optional<std::string> readRegularFile(const std::string& path, std::size_t limit) {
  long long size = 0;
  const int fd = openRegularFile(path, size);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  const auto wanted = static_cast<unsigned long long>(size) < limit ? static_cast<std::size_t>(size) : limit;
  bytes.resize(wanted);
  const long long got = readFully(fd, bytes.data(), bytes.size(), 0);
  close(fd);
  if (got < 0) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(got));
  return bytes;
}

SDL_RWops* openRegularFileRW(const std::string& path) {
  long long size = 0;
  const int fd = openRegularFile(path, size);
  if (fd < 0) {
    SDL_SetError("Not a regular file with something in it: %s", path.c_str());
    return nullptr;
  }
  auto* stream = new (std::nothrow) Stream{fd, size};
  SDL_RWops* rw = stream ? SDL_AllocRW() : nullptr;
  if (!rw) {
    delete stream;
    close(fd);
    return nullptr;
  }
  rw->size = streamSize;
  rw->seek = streamSeek;
  rw->read = streamRead;
  rw->write = streamWrite;
  rw->close = streamClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = stream;
  rw->hidden.unknown.data2 = nullptr;
  return rw;
}

#else

// Elsewhere SDL opens the files itself; only the size is checked.
int openRegularFile(const std::string&, long long& size) {
  size = 0;
  return -1;
}

std::optional<std::string> readRegularFile(const std::string& path, std::size_t limit) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return std::nullopt;
  const Sint64 size = SDL_RWsize(rw);
  std::string bytes(size > 0 && static_cast<unsigned long long>(size) < limit ? static_cast<std::size_t>(size) : limit,
                    '\0');
  const std::size_t got = size > 0 ? SDL_RWread(rw, bytes.data(), 1, bytes.size()) : 0;
  SDL_RWclose(rw);
  if (got == 0) return std::nullopt;
  bytes.resize(got);
  return bytes;
}

SDL_RWops* openRegularFileRW(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (rw && SDL_RWsize(rw) <= 0) {
    SDL_RWclose(rw);
    return nullptr;
  }
  return rw;
}

#endif

}  // namespace wl
