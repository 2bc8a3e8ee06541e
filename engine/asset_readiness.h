// Whether the files a scene is about to load are on hand. On the desktop and headless every file
// is in the assets folder from the start; in the browser they arrive over the network, a few at a
// time, and a scene is built only once all of its files have arrived whole.
#pragma once

#include <string>
#include <vector>

namespace wl {

class AssetReadiness {
 public:
  virtual ~AssetReadiness() = default;
  // The files (as the game names them: "7piece9.png", "chime.wav", "fonts/ja.otf") are wanted
  // next: ahead of everything wanted before, in their own order.
  virtual void want(const std::vector<std::string>& files) { (void)files; }
  // True when every one of them is on hand, complete, so that loading it now finds it.
  [[nodiscard]] virtual bool ready(const std::vector<std::string>& files) const {
    (void)files;
    return true;
  }
};

}  // namespace wl
