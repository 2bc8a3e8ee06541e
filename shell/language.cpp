/*
 * Turns the platform's locale into one of the codes the game has text for, in two steps.
 * languageFromLocale makes a raw code that may still be unsupported; verifyTextLang then expects
 * it in globals.language and settles it, so it has to run second.
 */
#include "shell/language.h"

#include <array>

namespace wl {

namespace {
// English is the default and is not listed: any code outside this list becomes "en".
constexpr std::array<const char*, 16> kOtherLanguages = {"fr", "it", "de", "es", "pt",    "zh-Hans", "zh-Hant", "ja",
                                                         "ko", "sv", "da", "nl", "nb", "fi",      "ru",      "ar"};
}  // namespace

bool isSupportedLanguage(const std::string& code) {
  if (code == "en") return true;
  for (const char* c : kOtherLanguages)
    if (code == c) return true;
  return false;
}

std::string languageFromLocale(const std::string& platformName, const std::string& localeId,
                               const std::string& languageCode) {
  std::string code = languageCode;
  if (platformName == "android") {
    if (localeId == "zh_CN") code = "zh-Hans";
    else if (localeId == "zh_TW") code = "zh-Hant";
  }
  if (code == "zh") {
    // Positions 4 to 7 (from 1) of the identifier carry the script, as in "zh_Hans_CN".
    const std::string script = localeId.size() > 3 ? localeId.substr(3, 4) : "";
    // "zh_Hans_CN" yields "Hans" here; "zh_HK" yields "HK", so the code stays "zh" and
    // verifyTextLang later makes it "en".
    if (script == "Hans") code = "zh-Hans";
    else if (script == "Hant") code = "zh-Hant";
  }
  return code;
}

const std::vector<std::string>& supportedLanguages() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> codes{"en"};
    codes.insert(codes.end(), kOtherLanguages.begin(), kOtherLanguages.end());
    return codes;
  }();
  return all;
}

void verifyTextLang(Globals& globals) {
  std::string code = globals.language;
  // Folded before the check: neither regional code is in the list, so Portuguese would otherwise
  // end as "en".
  if (code == "pt-PT" || code == "pt-BR") code = "pt";
  if (!isSupportedLanguage(code)) code = "en";
  globals.language = code;
  globals.theLang = code;
}

}  // namespace wl
