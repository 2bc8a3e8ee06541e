// The small files of the documents folder, for the dump's `files`: read without ever blocking or
// following a link, whatever the folder holds (FIFOs, devices, /proc and /sys pseudo-files).
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace wl {

// Files of at most this many bytes are "small".
inline constexpr std::size_t kSmallFileBytes = 65536;

// Name → content of every regular file in `dir` of at most `maxBytes`, sorted by name, except
// names that begin with `skipPrefix`. Only regular files are opened, and only non-blocking and
// without following a link; a file is read up to the size it declares, never further, so a
// pseudo-file that declares nothing is reported empty rather than read. A file that cannot be
// opened or read is left out.
std::vector<std::pair<std::string, std::string>> readSmallFiles(const std::string& dir, const std::string& skipPrefix,
                                                                std::size_t maxBytes = kSmallFileBytes);

}  // namespace wl
