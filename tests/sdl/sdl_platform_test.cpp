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
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvVar() {
    if (had_)
      setenv(name_.c_str(), old_.c_str(), 1);
    else
      unsetenv(name_.c_str());
  }

 private:
  std::string name_, old_;
  bool had_ = false;
};

TEST(SdlPlatform, LocaleIdentifiers) {
  EXPECT_EQ(localeFromParts("en", "US"), "en_US");
  EXPECT_EQ(localeFromParts("zh", "TW"), "zh_TW");
  EXPECT_EQ(localeFromParts("de", nullptr), "de");
  EXPECT_EQ(localeFromParts("de", ""), "de");
  EXPECT_EQ(localeFromParts(nullptr, "US"), "");
  struct Case {
    const char *posix, *id;
  } cases[] = {{"de_DE.UTF-8", "de_DE"},
               {"sr_RS@latin", "sr_RS"},
               {"fr_CA.utf8@euro", "fr_CA"},
               {"ja", "ja"},
               {"C", ""},
               {"POSIX", ""},
               {"C.UTF-8", ""},
               {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(localeFromPosix(c.posix), c.id) << c.posix;
}

TEST(SdlPlatform, SystemLocaleFollowsTheEnvironment) {
  EnvVar all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), language("LANGUAGE", nullptr);
  {
    EnvVar lang("LANG", "pt_BR.UTF-8");
    EXPECT_EQ(systemLocale(), "pt_BR");
  }
  {
    EnvVar lang("LANG", "C");
    EXPECT_EQ(systemLocale(), "");
  }
}

TEST(SdlPlatform, DocumentsFolderUnderTheUsersDataFolder) {
  {
    EnvVar xdg("XDG_DATA_HOME", "/somewhere/data");
    EXPECT_EQ(defaultDocumentsDir(), "/somewhere/data/wavelorn");
  }
  {
    EnvVar xdg("XDG_DATA_HOME", nullptr);
    EnvVar home("HOME", "/home/kid");
    EXPECT_EQ(defaultDocumentsDir(), "/home/kid/.local/share/wavelorn");
  }
  testing::ScratchDir scratch;
  EnvVar xdg("XDG_DATA_HOME", scratch.path().c_str());
  const SdlPlatform byDefault({"", "/assets", ""}, [](const std::string&) {});
  EXPECT_EQ(byDefault.documentsDir(), scratch.path() + "/wavelorn");
  EXPECT_TRUE(std::filesystem::is_directory(byDefault.documentsDir()));
  const SdlPlatform chosen({scratch.path() + "/a/b", "/assets", ""}, [](const std::string&) {});
  EXPECT_EQ(chosen.documentsDir(), scratch.path() + "/a/b");
  EXPECT_TRUE(std::filesystem::is_directory(chosen.documentsDir()));
  EXPECT_EQ(chosen.assetsDir(), "/assets");
  EXPECT_EQ(chosen.platformName(), "desktop");
  EXPECT_EQ(chosen.platformVersion(), "");
}

TEST(SdlPlatform, AddressesAndTheNookPopUp) {
  std::vector<std::string> opened;
  SdlPlatform platform({"/tmp", "", "https://store.example/s/"}, [&](const std::string& u) { opened.push_back(u); });
  SilentAudio audio;
  Engine engine(platform, audio);
  engine.openURL("https://www.wavelorn-games.com");
  engine.showStorePopup(StorePopupMode::Rating, "2940147612583");
  engine.showStorePopup(StorePopupMode::Page, "2940043218761");
  engine.openURL("");
  engine.showReviewPrompt();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://www.wavelorn-games.com", "https://store.example/s/2940147612583",
                                              "https://store.example/s/2940043218761"}));
  EXPECT_EQ(platform.reviewPrompts(), 1);
  // The engine still records the requests as asked.
  EXPECT_EQ(engine.takeOpenRequests().size(), 5u);
  EXPECT_FALSE(engine.exitRequested());
  engine.exitApp();
  EXPECT_TRUE(engine.exitRequested());
  EXPECT_TRUE(platform.exitRequested());
}

TEST(AssetPath, EnvironmentComesFirst) {
  {
    EnvVar assets("WAVELORN_ASSETS", "/from/env");
    EXPECT_EQ(findAssetsDir("/fallback"), "/from/env");
  }
  EnvVar assets("WAVELORN_ASSETS", nullptr);
  const std::string found = findAssetsDir("/fallback");
  EXPECT_TRUE(found == "/fallback" || std::filesystem::is_directory(found)) << found;
  EXPECT_FALSE(executableDir().empty());
}

}  // namespace
}  // namespace wl
