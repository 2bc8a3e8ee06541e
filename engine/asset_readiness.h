// Whether the files a scene is about to load are on hand. On the desktop and headless every file
// is in the assets folder from the start; in the browser they arrive over the network, a few at a
// time, and a scene is built only once all of its files have arrived whole, and its pictures are
// decoded and uploaded, so that the crossfade that shows it has nothing left to do.
#pragma once

#include <string>
#include <vector>

namespace wl {

class Group;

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
  // True when these pictures (named as above) can be drawn without decoding or uploading them in
  // the frame that first shows them. Where pictures are decoded as they are first drawn (the
  // desktop decodes them in threads of its own, headless draws none) that is always so.
  [[nodiscard]] virtual bool picturesReady(const std::vector<std::string>& pictures) const {
    (void)pictures;
    return true;
  }
  // True when the scene built in this tree can be drawn now without decoding, uploading or
  // rendering anything for it: every picture of it is on the graphics side, every text of it is
  // rendered at the size it will be drawn at. A change waits for that before its effect begins,
  // so that none of the effect's frames is kept long. Where nothing is drawn ahead of time (the desktop renders as
  // it draws, headless draws nothing) that is always so.
  [[nodiscard]] virtual bool drawable(const Group& tree) const {
    (void)tree;
    return true;
  }
};

}  // namespace wl
