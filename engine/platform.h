// What the game asks of the device: queries and requests, one interface per backend.
#pragma once

#include <string>

namespace wl {

enum class StorePopupMode { Rating, Page };

class Platform {
 public:
  virtual ~Platform() = default;
  // Device locale identifier as the platform reports it ("en_US", "zh-Hant_TW", "" …).
  [[nodiscard]] virtual std::string localeIdentifier() const = 0;
  // The platform's language code: the identifier up to its first "_".
  [[nodiscard]] virtual std::string languageCode() const;
  // "android", "ios" or "desktop".
  [[nodiscard]] virtual std::string platformName() const = 0;
  // Version text ("" when there is none).
  [[nodiscard]] virtual std::string platformVersion() const = 0;
  // The app's private, writable documents folder (exists or can be created).
  [[nodiscard]] virtual std::string documentsDir() const = 0;
  // Folder holding the pictures, sounds and fonts.
  [[nodiscard]] virtual std::string assetsDir() const = 0;

  virtual void openURL(const std::string& url) = 0;
  // The Nook store's own pop-up, limited to the Nook store.
  virtual void showStorePopup(StorePopupMode mode, const std::string& productId) = 0;
  virtual void showReviewPrompt() = 0;
  virtual void exitApp() = 0;
  virtual void hideStatusBar() = 0;
};

}  // namespace wl
