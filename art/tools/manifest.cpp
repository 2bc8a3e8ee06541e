/*
 * Loads the tab-separated lists of pictures and sounds and checks asset files against what is
 * expected of them. Both loaders take their lines from readLines, clear the output first and treat
 * an empty list as a failure. The checks return text instead of a bool: an empty string means a
 * pass, otherwise it names the first problem found.
 */
#include "tools/tsv.h"
#include "tools/manifest.h"

#include <fstream>
#include <sstream>

#include "sound/wav.h"
#include "tools/image_io.h"
#include "tools/scaled_name.h"
#include "tools/word_table.h"

namespace art {
namespace {

bool readLines(const std::string& path, std::vector<std::string>& lines, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    // The carriage return goes before the empty test, so a blank line in a CRLF file is skipped as
    // well.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  }
  return true;
}

bool endsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

// Stops at the first bad line; entries from earlier lines then remain in the vector, so only a
// true result means a complete list.
bool loadManifest(const std::string& path, std::vector<ManifestEntry>& entries, std::string& error) {
  entries.clear();
  std::vector<std::string> lines;
  if (!readLines(path, lines, error)) return false;
  for (const std::string& line : lines) {
    const auto cells = splitTabs(line);
    int w = 0, h = 0;
    try {
      // Thrown so that a wrong column count shares the handler with stoi's failures on non-numeric
      // or out-of-range text.
      if (cells.size() != 4) throw std::invalid_argument("columns");
      w = std::stoi(cells[1]);
      h = std::stoi(cells[2]);
    } catch (const std::exception&) {
      error = path + ": bad line \"" + line + "\"";
      return false;
    }
    if (w <= 0 || h <= 0 || !(endsWith(cells[0], ".png") || endsWith(cells[0], ".jpg"))) {
      error = path + ": bad line \"" + line + "\"";
      return false;
    }
    const auto at = cells[0].find("{lang}");
    if (at == std::string::npos) {
      entries.push_back({cells[0], w, h, cells[3]});
      continue;
    }
    for (const std::string& lang : languages()) {
      std::string name = cells[0];
      // 6 is the length of "{lang}": for a language "de", "title_{lang}.png" becomes
      // "title_de.png".
      name.replace(at, 6, lang);
      entries.push_back({name, w, h, cells[3]});
    }
  }
  if (entries.empty()) {
    error = path + " lists no picture";
    return false;
  }
  return true;
}

bool loadSoundList(const std::string& path, std::vector<std::string>& names, std::string& error) {
  names.clear();
  std::vector<std::string> lines;
  if (!readLines(path, lines, error)) return false;
  for (const std::string& line : lines) names.push_back(splitTabs(line).at(0));
  if (names.empty()) {
    error = path + " lists no sound";
    return false;
  }
  return true;
}

std::string checkPicture(const std::string& assetDir, const ManifestEntry& entry, int scale) {
  const std::string file = scaledName(entry.name, scale);
  PictureInfo info;
  std::string error;
  if (!probePicture(assetDir + "/" + file, info, error)) return error;
  // Format comes before size, so a wrong file type is reported even if its dimensions also differ.
  const bool wantJpeg = isJpegName(entry.name);
  if (wantJpeg && info.format != PictureInfo::Format::Jpeg) return file + " is not a JPEG file";
  if (!wantJpeg && info.format != PictureInfo::Format::Png) return file + " is not a PNG file";
  if (!wantJpeg && !info.pngHasAlpha) return file + " has no alpha channel";
  // Manifest sizes are logical: a 100x50 entry must be 200x100 at scale 2.
  if (info.width != entry.width * scale || info.height != entry.height * scale) {
    return file + " is " + std::to_string(info.width) + "x" + std::to_string(info.height) + ", should be " +
           std::to_string(entry.width * scale) + "x" + std::to_string(entry.height * scale);
  }
  return {};
}

std::string checkSound(const std::string& assetDir, const std::string& name) {
  sound::WavInfo info;
  std::string error;
  if (!sound::readWav(assetDir + "/" + name, info, error)) return error;
  if (info.format != 1 || info.bitsPerSample != 16) return name + " is not 16-bit integer PCM";
  if (info.sampleRate != sound::kSampleRate) return name + " is at " + std::to_string(info.sampleRate) + " Hz";
  if (info.channels < 1 || info.channels > 2) return name + " has " + std::to_string(info.channels) + " channels";
  // Only a sound without samples fails here; one made of zero samples passes.
  if (info.samples.empty()) return name + " is silent and empty";
  return {};
}

}  // namespace art
