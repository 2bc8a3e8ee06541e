#include "engine/sdl/sdl_platform.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>

namespace wl {

std::string defaultDocumentsDir() {
  namespace fs = std::filesystem;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "wavelorn").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".local" / "share" / "wavelorn").string();
  return "wavelorn-data";
}

std::string localeFromParts(const char* language, const char* country) {
  if (!language || !*language) return "";
  std::string id = language;
  if (country && *country) id += std::string("_") + country;
  return id;
}

std::string localeFromPosix(const std::string& value) {
  const std::string id = value.substr(0, value.find_first_of(".@"));
  if (id == "C" || id == "POSIX") return "";
  return id;
}

std::string systemLocale() {
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    const std::string id = localeFromPosix(localeFromParts(list[0].language, list[0].country));
    SDL_free(list);
    if (!id.empty()) return id;
  }
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* v = std::getenv(var); v && *v) {
      const std::string id = localeFromPosix(v);
      if (!id.empty()) return id;
    }
  }
  return "";
}

SdlPlatform::SdlPlatform(SdlPlatformSettings settings, UrlOpener opener)
    : s_(std::move(settings)), opener_(std::move(opener)), locale_(systemLocale()) {
  if (s_.documentsDir.empty()) s_.documentsDir = defaultDocumentsDir();
  std::error_code ec;
  std::filesystem::create_directories(s_.documentsDir, ec);
  if (!opener_) opener_ = [](const std::string& url) { SDL_OpenURL(url.c_str()); };
}

void SdlPlatform::openURL(const std::string& url) {
  // A failure to open is not the player's business.
  if (!url.empty()) opener_(url);
}

void SdlPlatform::showStorePopup(StorePopupMode, const std::string& productId) {
  openURL(s_.nookWebPrefix + productId);
}

}  // namespace wl
