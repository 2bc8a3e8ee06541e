// The desktop platform: locale identifiers, the documents folder, addresses and the Nook pop-up.
#include "engine/sdl/sdl_platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/asset_path.h"
#include "engine/engine.h"
#include "sdl_test_support.h"

namespace wl {
namespace {

// Sets (or, with nullptr, removes) one environment variable for a test.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string before the variable is changed, because the pointer
    // from getenv may go stale once setenv or unsetenv runs.
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // Guards for the same variable can nest: they are destroyed in reverse order, so each one puts
  // back what the guard outside it had set.
  ~EnvVar() {
    if (had_)
      setenv(name_.c_str(), old_.c_str(), 1);
    else
      unsetenv(name_.c_str());
  }

 private:
  std::string name_, old_;
  // Tells a variable that was unset from one set to an empty string. old_ is empty in both cases,
  // but the first has to be removed again and the second set again.
  bool had_ = false;
};

TEST(SdlPlatform, LocaleIdentifiers) {
  EXPECT_EQ(localeFromParts("en", "US"), "en_US");
  EXPECT_EQ(localeFromParts("zh", "TW"), "zh_TW");
  // A null region and an empty one count alike and leave the language alone, with no trailing
  // underscore. Without a language the region is worth nothing, so the result is empty.
  EXPECT_EQ(localeFromParts("de", nullptr), "de");
  EXPECT_EQ(localeFromParts("de", ""), "de");
  EXPECT_EQ(localeFromParts(nullptr, "US"), "");
  // The codeset after the dot and the modifier after the at sign are dropped, so "fr_CA.utf8@euro"
  // gives "fr_CA". Chinese also gains its script here, "zh_HK" becoming "zh-Hant_HK", whereas
  // localeFromParts above leaves "zh_TW" as it is. "C" and "POSIX" name no language and give an
  // empty identifier.
  struct Case {
    const char *posix, *id;
  } cases[] = {{"de_DE.UTF-8", "de_DE"},
               {"sr_RS@latin", "sr_RS"},
               {"fr_CA.utf8@euro", "fr_CA"},
               {"ja", "ja"},
               {"zh_HK.UTF-8", "zh-Hant_HK"},
               {"C", ""},
               {"POSIX", ""},
               {"C.UTF-8", ""},
               {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(localeFromPosix(c.posix), c.id) << c.posix;
}

TEST(SdlPlatform, SystemLocaleFollowsTheEnvironment) {
  // Cleared for the whole test, so that a value from the tester's own session can't outrank the
  // LANG set in each block below.
  EnvVar all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), language("LANGUAGE", nullptr);
  {
    EnvVar lang("LANG", "pt_BR.UTF-8");
    EXPECT_EQ(systemLocale(), "pt_BR");
  }
  {
    EnvVar lang("LANG", "zh_TW.UTF-8");
    EXPECT_EQ(systemLocale(), "zh-Hant_TW");
  }
  {
    // LC_ALL, then LC_MESSAGES, speak before LANG.
    EnvVar lang("LANG", "en_US.UTF-8");
    EnvVar msg("LC_MESSAGES", "nn_NO.UTF-8");
    // Norwegian Nynorsk is reported as Bokmål: "nn_NO" comes out as "nb_NO".
    EXPECT_EQ(systemLocale(), "nb_NO");
    // LANG and LC_MESSAGES are still set at this point, so the Chinese result shows LC_ALL winning
    // over both.
    EnvVar everything("LC_ALL", "zh_CN.GB18030");
    EXPECT_EQ(systemLocale(), "zh-Hans_CN");
  }
  {
    EnvVar lang("LANG", "C");
    EXPECT_EQ(systemLocale(), "");
  }
  EnvVar lang("LANG", "de_DE.UTF-8");
  // A locale handed over by the page (the browser's language tag) is taken over the system's.
  const auto quiet = [](const std::string&) {};
  // LANG is German during both checks. The tag wins in the first, with its last hyphen turned into
  // an underscore; the empty tag in the second lets LANG through.
  EXPECT_EQ(SdlPlatform({"/tmp", "", ""}, quiet, "zh-Hant-HK").localeIdentifier(), "zh-Hant_HK");
  EXPECT_EQ(SdlPlatform({"/tmp", "", ""}, quiet, "").localeIdentifier(), "de_DE");
}

TEST(SdlPlatform, DocumentsFolderUnderTheUsersDataFolder) {
  {
    EnvVar xdg("XDG_DATA_HOME", "/somewhere/data");
    EXPECT_EQ(defaultDocumentsDir(), "/somewhere/data/wavelorn");
  }
  {
    EnvVar xdg("XDG_DATA_HOME", nullptr);
    // HOME matters only because XDG_DATA_HOME is unset just before; the usual .local/share is then
    // added beneath it.
    EnvVar home("HOME", "/home/kid");
    EXPECT_EQ(defaultDocumentsDir(), "/home/kid/.local/share/wavelorn");
  }
  testing::ScratchDir scratch;
  // Constructing a platform creates its documents folder, so the default is pointed at a scratch
  // folder to keep the test out of the user's real data.
  EnvVar xdg("XDG_DATA_HOME", scratch.path().c_str());
  const SdlPlatform byDefault({"", "/assets", ""}, [](const std::string&) {});
  EXPECT_EQ(byDefault.documentsDir(), scratch.path() + "/wavelorn");
  EXPECT_TRUE(std::filesystem::is_directory(byDefault.documentsDir()));
  // A folder given explicitly is used as it stands, without "/wavelorn" added, and its missing
  // parent "a" is created along with "b".
  const SdlPlatform chosen({scratch.path() + "/a/b", "/assets", ""}, [](const std::string&) {});
  EXPECT_EQ(chosen.documentsDir(), scratch.path() + "/a/b");
  EXPECT_TRUE(std::filesystem::is_directory(chosen.documentsDir()));
  EXPECT_EQ(chosen.assetsDir(), "/assets");
  EXPECT_EQ(chosen.platformName(), "desktop");
  EXPECT_EQ(chosen.platformVersion(), "");
}

TEST(SdlPlatform, AddressesAndTheNookPopUp) {
  std::vector<std::string> opened;
  // The third setting is the prefix of the pop-up's address: the product number is appended to it,
  // and both pop-up modes open the same kind of address.
  SdlPlatform platform({"/tmp", "", "https://store.example/s/"}, [&](const std::string& u) { opened.push_back(u); });
  SilentAudio audio;
  Engine engine(platform, audio);
  engine.openURL("https://www.wavelorn-games.com");
  engine.showStorePopup(StorePopupMode::Rating, "2940147612583");
  engine.showStorePopup(StorePopupMode::Page, "2940043218761");
  // An empty address never reaches the opener, and the review prompt is only counted, so five
  // requests lead to three opened addresses.
  engine.openURL("");
  engine.showReviewPrompt();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://www.wavelorn-games.com", "https://store.example/s/2940147612583",
                                              "https://store.example/s/2940043218761"}));
  EXPECT_EQ(platform.reviewPrompts(), 1);
  // The engine still records the requests as asked.
  EXPECT_EQ(engine.takeOpenRequests().size(), 5u);
  EXPECT_FALSE(engine.exitRequested());
  // Leaving is passed on to the platform as well as noted by the engine, so both flags are
  // checked.
  engine.exitApp();
  EXPECT_TRUE(engine.exitRequested());
  EXPECT_TRUE(platform.exitRequested());
}

TEST(SdlPlatform, StoreAddressesOpenAsTheStoresWebPages) {
  // Identifiers and queries are carried over still percent-encoded, as in "Mira%20Orvane", and
  // extra parameters such as "&hl=de" are kept. A Play search also gains "&c=apps". The review and
  // product forms of a Windows store address both lead to the product's detail page.
  struct Case {
    const char *asked, *opened;
  } cases[] = {
      {"market://details?id=com.wavelorn.puzzles", "https://play.google.com/store/apps/details?id=com.wavelorn.puzzles"},
      {"market://details?id=com.kestlekids.reefdoodles&hl=de",
       "https://play.google.com/store/apps/details?id=com.kestlekids.reefdoodles&hl=de"},
      {"market://search?q=pub:Mira%20Orvane", "https://play.google.com/store/search?q=pub:Mira%20Orvane&c=apps"},
      {"market://dev?id=5700313618786177705", "https://play.google.com/store/apps/dev?id=5700313618786177705"},
      {"samsungapps://ProductDetail/com.wavelorn.puzzles", "https://galaxystore.samsung.com/detail/com.wavelorn.puzzles"},
      {"samsungapps://SellerDetail/kk7ra3n9zt", "https://galaxystore.samsung.com/sellerDetail/kk7ra3n9zt"},
      {"amzn://apps/android?p=com.wavelorn.puzzles", "https://www.amazon.com/gp/mas/dl/android?p=com.wavelorn.puzzles"},
      {"zune:reviewapp?appid=8f1c2a7e-4b5d-4c3e-9a61-2d7f0b9e5c14",
       "https://apps.microsoft.com/detail/8f1c2a7e-4b5d-4c3e-9a61-2d7f0b9e5c14"},
      {"zune:search?publisher=Kestle%20Kids", "https://apps.microsoft.com/search/publisher?name=Kestle%20Kids"},
      {"ms-windows-store://pdp/?ProductId=9NBLGGH4R315", "https://apps.microsoft.com/detail/9NBLGGH4R315"},
      {"ms-windows-store://review/?ProductId=9NBLGGH4R315", "https://apps.microsoft.com/detail/9NBLGGH4R315"},
      {"ms-windows-store://publisher/?name=Kestle%20Kids",
       "https://apps.microsoft.com/search/publisher?name=Kestle%20Kids"},
      {"ms-windows-store://search/?query=puzzle", "https://apps.microsoft.com/search?query=puzzle"},
      {"itms-apps://apps.apple.com/app/id1502847163", "https://apps.apple.com/app/id1502847163"},
      // Web addresses, and what no store of ours uses, go as they are.
      {"https://www.wavelorn-games.com", "https://www.wavelorn-games.com"},
      {"http://www.amazon.com/gp/mas/dl/android?p=com.wavelorn.puzzles",
       "http://www.amazon.com/gp/mas/dl/android?p=com.wavelorn.puzzles"},
      {"mailto:hello@wavelorn-games.com", "mailto:hello@wavelorn-games.com"},
      {"no scheme at all", "no scheme at all"},
  };
  std::vector<std::string> opened;
  SdlPlatform platform({"/tmp", "", ""}, [&](const std::string& u) { opened.push_back(u); });
  SilentAudio audio;
  Engine engine(platform, audio);
  for (const Case& c : cases) {
    // Emptied each round, so the comparison also proves that one request opens exactly one
    // address.
    opened.clear();
    engine.openURL(c.asked);
    EXPECT_EQ(opened, std::vector<std::string>{c.opened}) << c.asked;
    // The game's own record (the replay's "opened") keeps the address as asked.
    const auto asked = engine.takeOpenRequests();
    // Taking the requests also empties the engine's list; otherwise the second case would already
    // find two.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].target, c.asked);
  }
}

TEST(AssetPath, EnvironmentComesFirst) {
  {
    EnvVar assets("WAVELORN_ASSETS", "/from/env");
    // The variable's value is returned as given, although the test never creates that folder.
    EXPECT_EQ(findAssetsDir("/fallback"), "/from/env");
  }
  EnvVar assets("WAVELORN_ASSETS", nullptr);
  const std::string found = findAssetsDir("/fallback");
  // Without the variable the answer depends on where the test runs: a real assets folder may be
  // found first, so either that or the fallback is accepted.
  EXPECT_TRUE(found == "/fallback" || std::filesystem::is_directory(found)) << found;
  EXPECT_FALSE(executableDir().empty());
}

}  // namespace
}  // namespace wl
