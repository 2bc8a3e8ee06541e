// The locale identifier the game's language choice reads, from what a desktop or a browser
// reports: POSIX locales ("zh_TW.UTF-8", "sr_RS@latin", "C") and language tags
// ("zh-Hant-HK", "pt-BR", "en-US-u-fw-mon") alike.
//
// The result is "ll" or "ll_CC" (lower-case language, upper-case region); Chinese carries its
// script in the language part ("zh-Hans_CN", "zh-Hant_TW", "zh-Hant_HK"), taken from the tag
// or else from the region; every Norwegian ("no", "nn", "nb") is "nb". Codesets, modifiers,
// scripts of other languages, variants and extensions are dropped. "C", "POSIX", an empty value
// and anything that does not start with a language give "".
#pragma once

#include <string>

namespace wl {

[[nodiscard]] std::string localeIdentifierFromSystem(const std::string& value);

}  // namespace wl
