#include "shell/settings.h"

#include <cmath>

namespace wl {

double settingNumber(const KeyValueStore& s, const char* key, double fallback) {
  const auto v = s.retrieve(key);
  if (!v) return fallback;
  if (const double* d = std::get_if<double>(&*v); d && std::isfinite(*d)) return *d;
  return fallback;
}

bool settingBool(const KeyValueStore& s, const char* key, bool fallback) {
  const auto v = s.retrieve(key);
  if (!v) return fallback;
  if (const bool* b = std::get_if<bool>(&*v)) return *b;
  return fallback;
}

void writeLaunchSettings(KeyValueStore& settings) {
  settings.storeIfNew("firsttime", true);
  settings.storeIfNew("puzzleplace", 100.0);
  settings.storeIfNew("pickedad", 6.0);
  // Every launch starts the strip at its first thumbnail.
  settings.store("puzzleplace", 100.0);
  settings.storeIfNew("adsactive4", true);
  // A value of the wrong type (a damaged store) counts as the default.
  double picked = std::floor(settingNumber(settings, "pickedad", 6.0)) + 1;
  if (picked > 7 || picked < 1) picked = 1;
  settings.store("pickedad", picked);
  settings.save();
}

}  // namespace wl
