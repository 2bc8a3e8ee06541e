/*
 * Cuts the region off the locale: "zh-Hant_TW" gives "zh-Hant", "en" stays "en".
 */
#include "engine/platform.h"

namespace wl {

std::string Platform::languageCode() const {
  const std::string id = localeIdentifier();
  const auto p = id.find('_');
  return p == std::string::npos ? id : id.substr(0, p);
}

}  // namespace wl
