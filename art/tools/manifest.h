// The art manifest: every picture the build writes, with its logical size, and the checks it must pass.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace art {

struct ManifestEntry {
  std::string name;  // a file name in the asset folder, one per language for word pictures
  int width = 0, height = 0;
  std::string source;
};

// Test output names a picture by its file name.
inline void PrintTo(const ManifestEntry& e, std::ostream* os) { *os << e.name; }

// Reads manifest.tsv, expanding "{lang}" into the seventeen languages; false with a reason on a bad line.
bool loadManifest(const std::string& path, std::vector<ManifestEntry>& entries, std::string& error);

// Reads the sound list (first column of sounds.tsv).
bool loadSoundList(const std::string& path, std::vector<std::string>& names, std::string& error);

// What is wrong with one picture in the asset folder at one scale (1, 2 or 4); empty when it is right.
std::string checkPicture(const std::string& assetDir, const ManifestEntry& entry, int scale);

// What is wrong with one sound in the asset folder; empty when it is a 44.1 kHz 16-bit PCM sound.
std::string checkSound(const std::string& assetDir, const std::string& name);

}  // namespace art
