// The game's few shared flags and tables, each written in one place (see the table in README).
#pragma once

#include <string>

#include "i18n/translations.h"
#include "shell/storefront.h"

namespace wl {

struct Globals {
  Storefront storefront = Storefront::Google;
  StorefrontFlags flags;         // written at start-up
  bool switchscene = false;      // written by the back-key listener only
  std::string language = "en";   // written at start-up by the language choice
  std::string theLang = "en";
  const TranslationTable* translations = &translationTable();
};

}  // namespace wl
