// The translation table: English source text -> language column -> text.
#pragma once

#include <map>
#include <string>

namespace wl {

using TranslationTable = std::map<std::string, std::map<std::string, std::string>>;

// Every entry has the same eighteen columns: en es fr it ru ja ko zh-Hant zh-Hans de sv nb fi
// da pt pt-PT ar nl.
const TranslationTable& translationTable();

// The text of key in language, without fall-back: "" when either is unknown.
std::string lookup(const TranslationTable& table, const std::string& key, const std::string& language);

}  // namespace wl
