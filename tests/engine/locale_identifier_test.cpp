// What desktops and browsers report as their locale, read as the identifier the language choice
// expects, and the language the game then speaks.
#include "engine/locale_identifier.h"

#include <gtest/gtest.h>

#include "shell/globals.h"
#include "shell/language.h"

namespace wl {
namespace {

// The game's choice on a desktop, from an identifier (its language code is the part before "_").
std::string gameLanguage(const std::string& id) {
  Globals g;
  g.language = languageFromLocale("desktop", id, id.substr(0, id.find('_')));
  verifyTextLang(g);
  return g.language;
}

TEST(LocaleIdentifier, PosixLocalesAndBrowserTagsGiveTheIdentifierAndLanguage) {
  struct Case {
    const char *reported, *id, *language;
  } cases[] = {
      // POSIX locales (LANG, LC_ALL, LC_MESSAGES): codeset and modifier dropped.
      {"en_US.UTF-8", "en_US", "en"},
      {"de_DE.UTF-8", "de_DE", "de"},
      {"fr_CA.utf8@euro", "fr_CA", "fr"},
      {"sr_RS@latin", "sr_RS", "en"},
      {"zh_CN.UTF-8", "zh-Hans_CN", "zh-Hans"},
      {"zh_SG.GB2312", "zh-Hans_SG", "zh-Hans"},
      {"zh_TW.UTF-8", "zh-Hant_TW", "zh-Hant"},
      {"zh_TW.Big5", "zh-Hant_TW", "zh-Hant"},
      {"zh_HK.UTF-8", "zh-Hant_HK", "zh-Hant"},
      {"zh_MO", "zh-Hant_MO", "zh-Hant"},
      {"nb_NO.UTF-8", "nb_NO", "nb"},
      {"nn_NO.UTF-8", "nb_NO", "nb"},
      {"no_NO", "nb_NO", "nb"},
      {"pt_PT.UTF-8", "pt_PT", "pt"},
      {"pt_BR.UTF-8", "pt_BR", "pt"},
      {"ar_EG.UTF-8", "ar_EG", "ar"},
      {"ja_JP.eucJP", "ja_JP", "ja"},
      {"fi", "fi", "fi"},
      {"C", "", "en"},
      {"POSIX", "", "en"},
      {"C.UTF-8", "", "en"},
      {"", "", "en"},
      // Browser tags (navigator.languages) and SDL's "language_country" pairs.
      {"zh-CN", "zh-Hans_CN", "zh-Hans"},
      {"zh-TW", "zh-Hant_TW", "zh-Hant"},
      {"zh-HK", "zh-Hant_HK", "zh-Hant"},
      {"zh-Hant-HK", "zh-Hant_HK", "zh-Hant"},
      {"zh-Hans-HK", "zh-Hans_HK", "zh-Hans"},
      {"zh-Hant", "zh-Hant", "zh-Hant"},
      {"zh_Hant", "zh-Hant", "zh-Hant"},
      {"zh-Hans", "zh-Hans", "zh-Hans"},
      {"zh", "zh-Hans", "zh-Hans"},
      {"pt-BR", "pt_BR", "pt"},
      {"pt-PT", "pt_PT", "pt"},
      {"nb-NO", "nb_NO", "nb"},
      {"no", "nb", "nb"},
      {"nn", "nb", "nb"},
      {"en-US", "en_US", "en"},
      {"en-us", "en_US", "en"},
      {"DE-de", "de_DE", "de"},
      {"es-419", "es_419", "es"},
      {"sr-Latn-RS", "sr_RS", "en"},
      {"de-DE-u-co-phonebk", "de_DE", "de"},
      {"en-US-x-twain", "en_US", "en"},
      {"ca-ES-valencia", "ca_ES", "en"},
      // Android's form, as the replay's --locale may give it.
      {"en_UA_#u-fw-mon", "en_UA", "en"},
      // Odd values end as no locale, and so as English.
      {"x", "", "en"},
      {"123", "", "en"},
      {"-US", "", "en"},
      {"@euro", "", "en"},
      {"ü_DE", "", "en"},
      {"toolongcode_US", "", "en"},
  };
  for (const Case& c : cases) {
    const std::string id = localeIdentifierFromSystem(c.reported);
    EXPECT_EQ(id, c.id) << c.reported;
    EXPECT_EQ(gameLanguage(id), c.language) << c.reported;
  }
}

}  // namespace
}  // namespace wl
