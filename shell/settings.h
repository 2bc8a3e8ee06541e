// The settings written at every launch: defaults, the strip reset and the promotion counter.
#pragma once

#include "engine/kvstore.h"

namespace wl {

inline constexpr const char* kSettingsStoreName = "settings";

void writeLaunchSettings(KeyValueStore& settings);

// Typed reads that fall back to a default when a value is missing or of another type.
double settingNumber(const KeyValueStore& s, const char* key, double fallback);
bool settingBool(const KeyValueStore& s, const char* key, bool fallback);

}  // namespace wl
