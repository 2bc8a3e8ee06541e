// Chooses the interface language once, from the device locale.
#pragma once

#include <string>
#include <vector>

#include "shell/globals.h"

namespace wl {

// The seventeen language codes the game speaks.
bool isSupportedLanguage(const std::string& code);
// All of them, English first.
const std::vector<std::string>& supportedLanguages();

// Steps 1 and 2 of the choice: the raw code from the platform's locale identifier and
// language code ("zh_CN" on Android gives "zh-Hans", a "zh" locale names its script …).
std::string languageFromLocale(const std::string& platformName, const std::string& localeId,
                               const std::string& languageCode);

// Normalises globals.language ("pt-PT"/"pt-BR" → "pt", anything unknown → "en") and sets
// language and theLang.
void verifyTextLang(Globals& globals);

}  // namespace wl
