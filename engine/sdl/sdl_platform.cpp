/*
 * Supplies the desktop's answers to what the game asks of its platform. The constructor settles
 * the documents folder, the opener and the locale once, and the getters return those stored
 * values. Addresses go from openURL through desktopAddress, which splits them into scheme, path
 * and query and rewrites store schemes, and then to the opener. Locales from the environment, SDL
 * or the host all pass through localeIdentifierFromSystem.
 */
#include "engine/sdl/sdl_platform.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "engine/locale_identifier.h"

namespace wl {

std::string defaultDocumentsDir() {
  namespace fs = std::filesystem;
  // A variable that is set but empty counts as unset. With neither variable the folder is a
  // relative one, under the current directory.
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

std::string localeFromPosix(const std::string& value) { return localeIdentifierFromSystem(value); }

std::string systemLocale() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* v = std::getenv(var); v && *v) {
      std::string id = localeFromPosix(v);
      // A value that yields no identifier, such as "C", does not end the search; the next variable
      // is tried, then SDL.
      if (!id.empty()) return id;
    }
  }
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    // Only the first entry, the most preferred, is used. The strings belong to the list, so the
    // identifier is built before the list is freed.
    std::string id = localeIdentifierFromSystem(localeFromParts(list[0].language, list[0].country));
    SDL_free(list);
    if (!id.empty()) return id;
  }
  return "";
}

namespace {

bool sameLetters(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The value of `key` in "a=1&b=2" (keys compared without letter case); "" when absent.
std::string queryValue(const std::string& query, const std::string& key) {
  std::size_t at = 0;
  while (at <= query.size()) {
    // Without a further '&' find gives npos, which min turns into the query's end; at then moves
    // past the size and the loop stops.
    const std::size_t end = std::min(query.find('&', at), query.size());
    const std::string pair = query.substr(at, end - at);
    const std::size_t eq = pair.find('=');
    // The first match wins, and a pair without '=' is skipped. The value is returned as it stands,
    // percent-encoding included, so it can go straight into another address.
    if (eq != std::string::npos && sameLetters(pair.substr(0, eq), key)) return pair.substr(eq + 1);
    at = end + 1;
  }
  return "";
}

// "ProductDetail/x/" → "ProductDetail", "x"
std::pair<std::string, std::string> firstSegment(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  const std::size_t slash = path.find('/');
  // With no slash left the whole path is the first segment and the tail is empty; otherwise the
  // tail keeps its own inner slashes.
  if (slash == std::string::npos) return {path, ""};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

std::string withQuery(const std::string& base, const std::string& query) {
  return query.empty() ? base : base + "?" + query;
}

std::string microsoftStore(const std::string& what, const std::string& query) {
  // ProductId goes before appid when both are given. "pdp" with "ProductId=abc" leads to the
  // detail page of abc.
  const std::string product = queryValue(query, "ProductId").empty() ? queryValue(query, "appid")
                                                                      : queryValue(query, "ProductId");
  if (!product.empty() && (sameLetters(what, "pdp") || sameLetters(what, "review") ||
                           sameLetters(what, "reviewapp") || sameLetters(what, "navigate")))
    return "https://apps.microsoft.com/detail/" + product;
  if (sameLetters(what, "publisher") && !queryValue(query, "name").empty())
    return "https://apps.microsoft.com/search/publisher?name=" + queryValue(query, "name");
  if (sameLetters(what, "search")) {
    if (!queryValue(query, "publisher").empty())
      return "https://apps.microsoft.com/search/publisher?name=" + queryValue(query, "publisher");
    for (const char* key : {"query", "keyword"})
      if (!queryValue(query, key).empty()) return "https://apps.microsoft.com/search?query=" + queryValue(query, key);
  }
  // Also reached when a known word lacks the value it needs, such as "pdp" without a product: the
  // store's front page opens.
  return "https://apps.microsoft.com/";
}

}  // namespace

std::string desktopAddress(const std::string& url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string::npos) return url;
  std::string scheme = url.substr(0, colon);
  // Schemes are compared in lower case below, so "Market:" and "market:" are treated alike.
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string rest = url.substr(colon + 1);
  if (rest.rfind("//", 0) == 0) rest.erase(0, 2);
  const std::size_t q = rest.find('?');
  // With no '?' q is npos, and substr then takes all of rest.
  const std::string path = rest.substr(0, q);
  const std::string query = q == std::string::npos ? "" : rest.substr(q + 1);
  const auto [what, tail] = firstSegment(path);

  if (scheme == "market") {
    if (sameLetters(what, "search"))
      return withQuery("https://play.google.com/store/search", query.empty() ? "" : query + "&c=apps");
    return withQuery("https://play.google.com/store/apps/" + (what.empty() ? std::string("details") : path), query);
  }
  if (scheme == "samsungapps") {
    if (sameLetters(what, "ProductDetail") && !tail.empty()) return "https://galaxystore.samsung.com/detail/" + tail;
    if (sameLetters(what, "SellerDetail") && !tail.empty())
      return "https://galaxystore.samsung.com/sellerDetail/" + tail;
    return "https://galaxystore.samsung.com/";
  }
  if (scheme == "amzn") return withQuery("https://www.amazon.com/gp/mas/dl/android", query);
  if (scheme == "zune" || scheme == "ms-windows-store") return microsoftStore(what, query);
  // Only the scheme changes here; host, path and query stay as given.
  if (scheme == "itms-apps" || scheme == "itms-appss") return "https://" + rest;
  // The steps above worked on copies, so an address with another scheme leaves exactly as it came.
  return url;
}

SdlPlatform::SdlPlatform(SdlPlatformSettings settings, UrlOpener opener, const std::string& locale)
    : s_(std::move(settings)),
      opener_(std::move(opener)),
      locale_(locale.empty() ? systemLocale() : localeIdentifierFromSystem(locale)) {
  // The default has to be filled in before the folder is created. The error code keeps
  // create_directories from throwing on a file system error, and construction goes on even if the
  // folder could not be made.
  if (s_.documentsDir.empty()) s_.documentsDir = defaultDocumentsDir();
  std::error_code ec;
  std::filesystem::create_directories(s_.documentsDir, ec);
  if (!opener_) opener_ = [](const std::string& url) { SDL_OpenURL(url.c_str()); };
}

void SdlPlatform::openURL(const std::string& url) {
  // A failure to open is not the player's business.
  if (!url.empty()) opener_(desktopAddress(url));
}

void SdlPlatform::showStorePopup(StorePopupMode, const std::string& productId) {
  // Goes through openURL, so the address gets the same rewriting and the same opener as any other.
  openURL(s_.nookWebPrefix + productId);
}

}  // namespace wl
