#include "shell/app.h"

#include <filesystem>

#include "shell/back_key.h"
#include "shell/clock_seed.h"
#include "shell/language.h"
#include "shell/mute_key.h"
#include "shell/settings.h"
#include "shell/splash.h"
#include "shell/store_settings.h"

namespace wl {

App::App(Engine& engine, AppOptions options) : engine_(engine), options_(std::move(options)) {
  // The scan moves the keyboard's focus, so it brings the focus with it.
  engine_.setKeyboardPlay(options_.play.keyboard || options_.play.scanMs > 0);
  engine_.setSwitchScan(options_.play.scanMs);
}

App::~App() = default;

std::string App::documentsDir() const { return engine_.platform().documentsDir(); }

KeyValueStore& App::settings() {
  if (!settings_) settings_ = std::make_unique<KeyValueStore>(documentsDir(), kSettingsStoreName);
  return *settings_;
}

std::string App::translate(const std::string& key) const {
  return lookup(*globals_.translations, key, globals_.language);
}

void App::start() {
  Platform& p = engine_.platform();
  // Both hold from the first moment: the splash's first sound is already unheard, and no way
  // out of the app is ever opened.
  if (options_.play.mute) muteKey_ = std::make_unique<MuteKey>(engine_);
  engine_.setOutsideLocked(options_.play.kiosk);
  p.hideStatusBar();
  // Diagnostics: the game prints nothing, anywhere, from here on.

  globals_.translations = &translationTable();
  globals_.language = languageFromLocale(p.platformName(), p.localeIdentifier(), p.languageCode());
  verifyTextLang(globals_);
  engine_.setTextLanguage(globals_.language);

  stagewright_ = std::make_unique<Stagewright>(engine_, *this);
  registerGameScenes(*stagewright_);
  std::error_code ec;
  std::filesystem::create_directories(documentsDir(), ec);
  (void)settings();  // the store "settings" is open from here on

  globals_.storefront = options_.storefront;
  globals_.flags = StorefrontFlags::from(options_.storefront);

  splash_ = std::make_unique<Splash>(*this, options_.firstScene);
  splash_->build();

  engine_.random().seed(seedSeconds(engine_.clockSeconds()));
  engine_.random().next();
  engine_.random().next();

  writeLaunchSettings(settings());

  globals_.switchscene = false;
  if (!globals_.flags.appleapp) backKey_ = std::make_unique<BackKey>(*this);
}

void App::openRatingTarget() {
  switch (globals_.storefront) {
    case Storefront::Google: engine_.openURL(store::kAndroidAppPage); break;
    case Storefront::Samsung: engine_.openURL(store::kSamsungAppPage); break;
    case Storefront::Windows: engine_.openURL(store::kWindowsReviewPage); break;
    case Storefront::Nook: engine_.showStorePopup(StorePopupMode::Rating, store::kNookAppId); break;
    case Storefront::Amazon: engine_.openURL(store::kAmazonAppPage); break;
    case Storefront::Apple: engine_.openURL(store::kAppleAppPage); break;
    case Storefront::Other: break;
  }
}

}  // namespace wl
