// The desktop platform: the locale the system prefers, the documents folder under the user's data
// folder, addresses opened in the browser. The Nook store's pop-up has no desktop form, so it opens
// the store's web page of the product; the review prompt and hiding the status bar do nothing here.
#pragma once

#include <functional>
#include <string>

#include "engine/platform.h"

namespace wl {

struct SdlPlatformSettings {
  std::string documentsDir;  // "" = defaultDocumentsDir()
  std::string assetsDir;
  std::string nookWebPrefix;  // the product id is appended
};

class SdlPlatform : public Platform {
 public:
  using UrlOpener = std::function<void(const std::string& url)>;
  // opener: how addresses are opened (SDL_OpenURL when empty).
  explicit SdlPlatform(SdlPlatformSettings settings, UrlOpener opener = {});

  [[nodiscard]] std::string localeIdentifier() const override { return locale_; }
  [[nodiscard]] std::string platformName() const override { return "desktop"; }
  [[nodiscard]] std::string platformVersion() const override { return ""; }
  [[nodiscard]] std::string documentsDir() const override { return s_.documentsDir; }
  [[nodiscard]] std::string assetsDir() const override { return s_.assetsDir; }

  void openURL(const std::string& url) override;
  void showStorePopup(StorePopupMode mode, const std::string& productId) override;
  void showReviewPrompt() override { ++reviewPrompts_; }
  void exitApp() override { exitRequested_ = true; }
  void hideStatusBar() override {}

  [[nodiscard]] int reviewPrompts() const { return reviewPrompts_; }
  [[nodiscard]] bool exitRequested() const { return exitRequested_; }

 private:
  SdlPlatformSettings s_;
  UrlOpener opener_;
  std::string locale_;
  int reviewPrompts_ = 0;
  bool exitRequested_ = false;
};

// $XDG_DATA_HOME/wavelorn, else ~/.local/share/wavelorn.
std::string defaultDocumentsDir();
// The system's preferred locale as "ll_CC" ("en_US"), "ll" without a country, "" when unknown.
std::string systemLocale();
// "en" + "US" → "en_US"; a missing country gives "en".
std::string localeFromParts(const char* language, const char* country);
// A POSIX locale value ("de_DE.UTF-8", "sr_RS@latin", "C") as "ll_CC"; "" for C and POSIX.
std::string localeFromPosix(const std::string& value);

}  // namespace wl
