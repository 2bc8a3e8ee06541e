// The language choice from the device locale, on each platform, with odd identifiers.
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/headless/headless_platform.h"
#include "shell/language.h"

namespace wl {
namespace {

// Builds a throwaway platform from the two strings (the settings take the locale first, then the
// platform) and passes its three answers to languageFromLocale. verifyTextLang then runs on the
// same Globals, and its theLang must agree with the language chosen, so each table row checks both
// steps.
std::string choose(const std::string& platform, const std::string& locale) {
  HeadlessPlatform p(HeadlessSettings{locale, platform, "", "/tmp", ""});
  Globals g;
  g.language = languageFromLocale(p.platformName(), p.localeIdentifier(), p.languageCode());
  verifyTextLang(g);
  EXPECT_EQ(g.language, g.theLang);
  return g.language;
}

struct Case {
  const char* platform;
  const char* locale;
  const char* expected;
};

TEST(LanguageChoice, FromLocaleIdentifiers) {
  // A script name such as Hans or Hant decides on every platform it is tried on here, while a bare
  // region counts only on Android: "zh_TW" gives "zh-Hant" there but "en" on iOS. What matches
  // nothing, the empty string and broken bytes included, ends as "en".
  const Case cases[] = {
      {"android", "zh_CN", "zh-Hans"},
      {"android", "zh_TW", "zh-Hant"},
      {"desktop", "zh_CN", "en"},  // only Android maps the bare regions
      {"ios", "zh_TW", "en"},
      {"desktop", "zh_Hant_TW", "zh-Hant"},
      {"android", "zh_Hans_SG", "zh-Hans"},
      {"ios", "zh-Hant_TW", "zh-Hant"},
      {"ios", "zh-Hans_CN", "zh-Hans"},
      {"desktop", "zh_HK", "en"},
      {"desktop", "zh", "en"},
      {"desktop", "zh_hant_TW", "en"},  // the script name is case-sensitive
      {"desktop", "pt-BR", "pt"},
      {"desktop", "pt-PT", "pt"},
      {"android", "pt_BR", "pt"},
      {"desktop", "pt-AO", "en"},
      {"desktop", "de-AT", "en"},
      {"desktop", "en_UA_#u-fw-mon", "en"},
      {"desktop", "", "en"},
      {"desktop", "_", "en"},
      {"desktop", "FR_fr", "en"},
      {"desktop", "Fr", "en"},
      {"desktop", "fr_FR", "fr"},
      {"desktop", "fr", "fr"},
      {"android", "nb_NO", "nb"},
      {"android", "no_NO", "en"},
      {"android", "nn_NO", "en"},
      {"ios", "ar_EG", "ar"},
      {"ios", "ja_JP", "ja"},
      {"android", "ko_KR", "ko"},
      {"desktop", "ru_RU", "ru"},
      {"desktop", "sv_SE", "sv"},
      {"desktop", "da_DK", "da"},
      {"desktop", "nl_NL", "nl"},
      {"desktop", "fi_FI", "fi"},
      {"desktop", "it_IT", "it"},
      {"desktop", "es_MX", "es"},
      {"desktop", "de_DE", "de"},
      {"desktop", "tlh_QO", "en"},
      {"desktop", "\xff\xfe_garbage", "en"},
  };
  for (const Case& c : cases) EXPECT_EQ(choose(c.platform, c.locale), c.expected) << c.platform << " " << c.locale;
}

TEST(LanguageChoice, EverySupportedCodeHasEveryKey) {
  const char* codes[] = {"en", "fr", "it", "de", "es", "pt", "zh-Hans", "zh-Hant", "ja",
                         "ko", "sv", "da", "nl", "nb", "fi", "ru", "ar"};
  const TranslationTable& t = translationTable();
  EXPECT_EQ(t.size(), 7u);
  for (const auto& [key, row] : t) {
    // The eighteen columns are the seventeen codes above plus "pt-PT", which has texts in the
    // table but is not in the list of supported codes.
    EXPECT_EQ(row.size(), 18u) << key;
    EXPECT_TRUE(row.count("pt-PT")) << key;
    for (const char* c : codes) {
      EXPECT_TRUE(isSupportedLanguage(c));
      EXPECT_FALSE(lookup(t, key, c).empty()) << key << " in " << c;
    }
    // The English text is itself the key, so rewording it means renaming the row.
    EXPECT_EQ(lookup(t, key, "en"), key);
  }
  // No fall-back to another language.
  EXPECT_EQ(lookup(t, "Rate This App", "xx"), "");
  // An unknown key gives an empty string even for English, not the key handed back.
  EXPECT_EQ(lookup(t, "Not a key", "en"), "");
  EXPECT_NE(lookup(t, "Rate This App", "fr"), lookup(t, "Rate This App", "en"));
  // The list the build walks (the page's start files) is this same seventeen, English first.
  const std::vector<std::string> all(std::begin(codes), std::end(codes));
  // Vectors compare place by place, so a new language must go into both lists at the same
  // position.
  EXPECT_EQ(supportedLanguages(), all);
}

}  // namespace
}  // namespace wl
