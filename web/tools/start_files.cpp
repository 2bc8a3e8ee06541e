// Writes the files the page fetches before the game has started, for each scale the site has:
// the splash's, in the order the game asks for them, then those of the title that every language
// shares, the largest first, at the one scale a screen of that suffix uses. The page starts on them
// while the game's code is still arriving (web/js/assets.js), so that the link does not wait for
// the game to start. The title's go out as the game's code has arrived, while the page is busy
// compiling and starting it and can hardly ask for more: the largest keep the link busy longest.
// The lists are the game's own (splashFiles(), Stagewright::sceneFiles), taken from a headless run
// of the same code for every language.
//
// Usage (under node, built with NODERAWFS): start_files CATALOGUE PACKAGE_DIR SCRATCH_DIR OUT
//   CATALOGUE    the site's list of files (assets.json), whose names are the files the site has
//   PACKAGE_DIR  the files read in before main(), left out (they are never fetched)
//   SCRATCH_DIR  an empty folder for the headless game's documents
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/sdl/image_variants.h"
#include "shell/app.h"
#include "shell/language.h"
#include "shell/splash.h"

namespace {

namespace fs = std::filesystem;

// The names in the catalogue with their lengths: {"files": {"name": [length, "hash"], ...}}, one
// entry a line.
std::map<std::string, long> catalogueFiles(const std::string& path) {
  std::ifstream in(path);
  std::map<std::string, long> files;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t open = line.find('"');
    const std::size_t close = open == std::string::npos ? open : line.find("\": [", open + 1);
    if (close != std::string::npos)
      files[line.substr(open + 1, close - open - 1)] = std::atol(line.c_str() + close + 4);
  }
  return files;
}

bool isPicture(const std::string& file) {
  const std::size_t dot = file.find_last_of('.');
  return dot != std::string::npos && (file.substr(dot) == ".png" || file.substr(dot) == ".jpg");
}

struct Lists {
  std::vector<std::string> start;
  std::vector<std::string> title;
};

Lists listsFor(const std::string& language, const std::string& scratch) {
  wl::HeadlessSettings hs;
  hs.locale = language;
  hs.platform = "web";
  hs.documentsDir = scratch + "/" + language;
  fs::create_directories(hs.documentsDir);
  wl::HeadlessPlatform platform(hs);
  wl::SilentAudio audio;
  wl::Engine engine(platform, audio, nullptr);
  wl::App app(engine, wl::AppOptions{});
  app.start();
  if (app.language() != language)
    throw std::runtime_error("the game reads '" + language + "' as '" + app.language() + "'");
  return {wl::splashFiles(), app.stagewright().sceneFiles("title")};
}

std::string quoted(const std::vector<std::string>& names) {
  std::string s = "[";
  for (const std::string& n : names) s += (s.size() > 1 ? ",\"" : "\"") + n + "\"";
  return s + "]";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: start_files CATALOGUE PACKAGE_DIR SCRATCH_DIR OUT\n");
    return 2;
  }
  try {
    const std::map<std::string, long> site = catalogueFiles(argv[1]);
    const std::string package = argv[2];
    Lists shared;
    bool first = true;
    for (const std::string& language : wl::supportedLanguages()) {
      Lists l = listsFor(language, argv[3]);
      if (first) {
        shared = std::move(l);
        first = false;
        continue;
      }
      // What one language has and another has not (its logo, say) waits for the game to ask.
      auto keep = [](std::vector<std::string>& mine, const std::vector<std::string>& theirs) {
        mine.erase(std::remove_if(mine.begin(), mine.end(),
                                  [&](const std::string& f) {
                                    return std::find(theirs.begin(), theirs.end(), f) == theirs.end();
                                  }),
                   mine.end());
      };
      keep(shared.start, l.start);
      keep(shared.title, l.title);
    }
    // At one scale: the file the game's picture loader would open among those the site has.
    auto atScale = [&](const std::vector<std::string>& names, const std::string& suffix,
                       std::vector<std::string>& out) {
      for (const std::string& name : names) {
        std::string file = name;
        if (isPicture(name))
          for (const std::string& c : wl::variantCandidates(name, suffix))
            if (site.count(c)) {
              file = c;
              break;
            }
        if (!site.count(file) || fs::exists(package + "/" + file)) continue;
        if (std::find(out.begin(), out.end(), file) == out.end()) out.push_back(file);
      }
    };
    std::ostringstream json;
    json << "{";
    bool firstSuffix = true;
    for (const std::string suffix : {"", "@2x", "@4x"}) {
      std::vector<std::string> start, title;
      atScale(shared.start, suffix, start);
      atScale(shared.title, suffix, title);
      title.erase(
          std::remove_if(title.begin(), title.end(),
                         [&](const std::string& f) { return std::find(start.begin(), start.end(), f) != start.end(); }),
          title.end());
      std::stable_sort(title.begin(), title.end(),
                       [&](const std::string& x, const std::string& y) { return site.at(x) > site.at(y); });
      json << (firstSuffix ? "" : ",") << "\n\"" << suffix << R"(": {"start": )" << quoted(start)
           << R"(, "title": )" << quoted(title) << "}";
      firstSuffix = false;
    }
    json << "\n}\n";
    std::ofstream out(argv[4]);
    out << json.str();
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[4]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "start_files: %s\n", e.what());
    return 1;
  }
  return 0;
}
