// What the fuzz targets share: one documents folder for the whole run, and a whole game on the
// headless backend, launched from whatever the target put in that folder.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "shell/app.h"

namespace wl::fuzz {

// The documents folder of this process.
inline const std::string& folder() {
  static const std::string dir = [] {
    std::string t = (std::filesystem::temp_directory_path() / "wavelorn-fuzz-XXXXXX").string();
    return std::string(mkdtemp(t.data()));
  }();
  return dir;
}

// The same folder emptied, before every input.
inline const std::string& freshFolder() {
  const std::string& dir = folder();
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(e.path(), ec);
  return dir;
}

inline void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

struct Game {
  // epochSeconds: the device clock at launch; firstScene: what the hand-off asks for.
  explicit Game(std::string locale = "en_US", std::string platformName = "desktop", std::string version = "",
                double epochSeconds = 1700000000, std::string firstScene = "title")
      : platform(HeadlessSettings{std::move(locale), std::move(platformName), std::move(version), folder(),
                                  defaultAssetsDir()}),
        engine(platform, audio),
        app(engine, AppOptions{buildStorefront(), std::move(firstScene)}) {
    engine.setEpoch(epochSeconds);
    app.start();
  }
  // Runs through the hand-off (the rating check) into the title.
  void toTheTitle() { engine.advance(5600); }

  HeadlessPlatform platform;
  SilentAudio audio;
  Engine engine;
  App app;
};

}  // namespace wl::fuzz
