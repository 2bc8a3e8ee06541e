// The game's files in the browser: they arrive over the network one by one (web/js/assets.js
// fetches, checks and writes them into /assets), and a scene is built once all of its own have.
// Pictures are asked for at the one scale the screen uses, picked as the picture decoder picks
// among the files the site has, so that the file fetched is the file then loaded.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/asset_readiness.h"

namespace wl {

class Engine;

class BrowserAssets : public AssetReadiness {
 public:
  explicit BrowserAssets(const Engine& engine) : engine_(engine) {}

  void want(const std::vector<std::string>& files) override;
  // Wanted after everything else, and never fetched alongside a file asked for with want(): the
  // link goes whole to the files the game is waiting for.
  void wantInBackground(const std::vector<std::string>& files);
  // While on, no file asked for in the background starts, and one that arrives is written only
  // once it is off again: for a crossfade, whose frames would otherwise share the main thread.
  void hushBackground(bool on);
  [[nodiscard]] bool ready(const std::vector<std::string>& files) const override;
  // Asks `loaded` whether each picture is decoded and uploaded; true for all until it is set.
  [[nodiscard]] bool picturesReady(const std::vector<std::string>& pictures) const override;
  void setPictureCheck(std::function<bool(const std::string&)> loaded) { loaded_ = std::move(loaded); }
  // Asks `check` whether the tree draws without making anything; true until it is set.
  [[nodiscard]] bool drawable(const Group& tree) const override { return !drawable_ || drawable_(tree); }
  void setDrawableCheck(std::function<bool(const Group&)> check) { drawable_ = std::move(check); }

  // The file in the site that stands for a name at the screen's scale ("7piece9.png" →
  // "7piece9@2x.png"); the name itself when the site has no variant of it.
  [[nodiscard]] std::string sitePath(const std::string& file) const;

 private:
  void ask(const std::vector<std::string>& files, bool background);

  const Engine& engine_;
  mutable std::set<std::string> onHand_;  // once written, a file stays
  bool hushed_ = false;
  std::function<bool(const std::string&)> loaded_;
  std::function<bool(const Group&)> drawable_;
};

}  // namespace wl
