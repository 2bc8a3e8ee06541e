/*
 * Turns the store picked by a preprocessor symbol at build time into an enum value, and converts
 * such a value to and from its lower-case name or into a set of flags. Both name conversions scan
 * one table, so an entry added there works in both directions.
 */
#include "shell/storefront.h"

namespace wl {

namespace {
struct Named {
  Storefront s;
  const char* name;
};
constexpr Named kNames[] = {{Storefront::Google, "google"},   {Storefront::Apple, "apple"},
                            {Storefront::Amazon, "amazon"},   {Storefront::Nook, "nook"},
                            {Storefront::Samsung, "samsung"}, {Storefront::Windows, "windows"},
                            {Storefront::Other, "other"}};
}  // namespace

// The first defined symbol in this order wins; with none defined the build counts as Google.
Storefront buildStorefront() {
#if defined(WAVELORN_STOREFRONT_APPLE)
  return Storefront::Apple;
#elif defined(WAVELORN_STOREFRONT_AMAZON)
  return Storefront::Amazon;
#elif defined(WAVELORN_STOREFRONT_NOOK)
  return Storefront::Nook;
#elif defined(WAVELORN_STOREFRONT_SAMSUNG)
  return Storefront::Samsung;
#elif defined(WAVELORN_STOREFRONT_WINDOWS)
  return Storefront::Windows;
#elif defined(WAVELORN_STOREFRONT_OTHER)
  return Storefront::Other;
#else
  return Storefront::Google;
#endif
}

// The match is exact and case-sensitive: "Apple" or an empty name gives nullopt.
std::optional<Storefront> parseStorefront(const std::string& name) {
  for (const auto& n : kNames)
    if (name == n.name) return n.s;
  return std::nullopt;
}

const char* storefrontName(Storefront s) {
  for (const auto& n : kNames)
    if (n.s == s) return n.name;
  return "google";
}

// The comparisons name different enumerators, so a listed store sets exactly one flag.
StorefrontFlags StorefrontFlags::from(Storefront s) {
  StorefrontFlags f;
  f.googleapp = s == Storefront::Google;
  f.appleapp = s == Storefront::Apple;
  f.amazonapp = s == Storefront::Amazon;
  f.nookapp = s == Storefront::Nook;
  f.samsungapp = s == Storefront::Samsung;
  f.windowsapp = s == Storefront::Windows;
  f.otherapp = s == Storefront::Other;
  return f;
}

}  // namespace wl
