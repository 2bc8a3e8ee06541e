// The game's own files (pictures, sounds, fonts) are read only when they are regular files with
// something in them. A FIFO, a device or a terminal in place of one would make its reader wait
// (an open of a FIFO waits for a writer, a read for data that never comes), and a decoder waiting
// there holds up the first frame. The file is opened without waiting and looked at through the
// descriptor it was opened with, so what is checked is what is read. Files that only claim to be
// regular (those of /proc, whose size is 0) are refused by their size, and a read never goes past
// the size the file had when it was opened.
//
// A refused file is treated as a missing one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

struct SDL_RWops;

namespace wl {

// An open descriptor (close-on-exec, reads that never wait) of the regular, non-empty file at
// `path`, its size in `size`; -1 for anything else.
// (Where files are not POSIX ones, none of the game's builds, it refuses every file, and the two
// below leave the opening to SDL.)
int openRegularFile(const std::string& path, long long& size);

// The first `limit` bytes of the file (all of it when it is smaller); nullopt when it is refused
// or cannot be read.
std::optional<std::string> readRegularFile(const std::string& path, std::size_t limit);

// The file as an SDL stream that closes it when closed, for SDL's loaders; nullptr when the file
// is refused (SDL's error then says why).
SDL_RWops* openRegularFileRW(const std::string& path);

}  // namespace wl
