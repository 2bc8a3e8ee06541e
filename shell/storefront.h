// The app store a build is made for, and the seven flags start-up mirrors it into.
#pragma once

#include <optional>
#include <string>

namespace wl {

enum class Storefront { Google, Apple, Amazon, Nook, Samsung, Windows, Other };

// The store chosen when the game was built.
Storefront buildStorefront();
// "google", "apple", "amazon", "nook", "samsung", "windows", "other".
std::optional<Storefront> parseStorefront(const std::string& name);
const char* storefrontName(Storefront s);

struct StorefrontFlags {
  bool googleapp = false, appleapp = false, amazonapp = false, nookapp = false, samsungapp = false,
       windowsapp = false, otherapp = false;
  static StorefrontFlags from(Storefront s);
};

}  // namespace wl
