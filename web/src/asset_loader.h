// The game's files in the browser: they arrive over the network one by one (web/js/assets.js
// fetches, checks and writes them into /assets), and a scene is built once all of its own have.
// Pictures are asked for at the one scale the screen uses, picked as the picture decoder picks
// among the files the site has, so that the file fetched is the file then loaded.
#pragma once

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
  [[nodiscard]] bool ready(const std::vector<std::string>& files) const override;

  // The file in the site that stands for a name at the screen's scale ("7piece9.png" →
  // "7piece9@2x.png"); the name itself when the site has no variant of it.
  [[nodiscard]] std::string sitePath(const std::string& file) const;

 private:
  const Engine& engine_;
  mutable std::set<std::string> onHand_;  // once written, a file stays
};

}  // namespace wl
