// The deterministic backend: no window, no sound device, no network. Requests are recorded by
// the engine; the platform answers queries from its settings.
#pragma once

#include <string>

#include "engine/platform.h"

namespace wl {

struct HeadlessSettings {
  std::string locale = "en_US";
  std::string platform = "desktop";  // android, ios, desktop
  std::string platformVersion;       // "" = none
  std::string documentsDir;          // must exist
  std::string assetsDir;
};

class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(HeadlessSettings s) : s_(std::move(s)) {}
  [[nodiscard]] std::string localeIdentifier() const override { return s_.locale; }
  [[nodiscard]] std::string platformName() const override { return s_.platform; }
  [[nodiscard]] std::string platformVersion() const override { return s_.platformVersion; }
  [[nodiscard]] std::string documentsDir() const override { return s_.documentsDir; }
  [[nodiscard]] std::string assetsDir() const override { return s_.assetsDir; }
  void openURL(const std::string&) override {}
  void showStorePopup(StorePopupMode, const std::string&) override {}
  void showReviewPrompt() override {}
  void exitApp() override {}
  void hideStatusBar() override { statusBarHidden = true; }

  bool statusBarHidden = false;

 private:
  HeadlessSettings s_;
};

// Where the built assets are: $WAVELORN_ASSETS, else next to the running program, else the
// build tree's folder compiled in.
std::string defaultAssetsDir();

}  // namespace wl
