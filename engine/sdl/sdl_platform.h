// The desktop platform: the locale the system prefers, the documents folder under the user's data
// folder, addresses opened in the browser. A store's own address ("market://…", "samsungapps://…")
// means nothing to a desktop, so it opens as that store's web page. The Nook store's pop-up has no
// desktop form either, so it opens the store's web page of the product; the review prompt and
// hiding the status bar do nothing here.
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
  // opener: how addresses are opened (SDL_OpenURL when empty); it receives web addresses.
  // locale: a language tag or POSIX locale handed over by the host (the browser's page);
  // "" = the system's (systemLocale()).
  explicit SdlPlatform(SdlPlatformSettings settings, UrlOpener opener = {}, const std::string& locale = {});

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
// The system's preferred locale as the game's language choice reads it (engine/locale_identifier.h):
// LC_ALL, LC_MESSAGES and LANG in that order, then what SDL finds (LANGUAGE, the desktop's own
// setting); "" when unknown.
std::string systemLocale();
// "en" + "US" → "en_US"; a missing country gives "en".
std::string localeFromParts(const char* language, const char* country);
// A POSIX locale value ("de_DE.UTF-8", "zh_TW.Big5", "sr_RS@latin", "C") as the game's
// identifier ("de_DE", "zh-Hant_TW", "sr_RS"); "" for C and POSIX.
std::string localeFromPosix(const std::string& value);
// The address to open on a desktop for one the game asks for: a store's own scheme becomes that
// store's web page; web addresses and anything unknown pass unchanged.
std::string desktopAddress(const std::string& url);

}  // namespace wl
