// Locale identifiers of any bytes, as a device could report them, through the game's language
// choice on each platform: the game always ends up speaking one of its own languages.
#include <cstdlib>

#include "fuzz/fuzz_game.h"
#include "shell/language.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const char* const kPlatforms[] = {"android", "ios", "desktop"};
  const std::string platform = kPlatforms[data[0] % 3];
  const std::string locale(reinterpret_cast<const char*>(data + 1), size - 1);
  (void)wl::fuzz::freshFolder();
  wl::fuzz::Game game(locale, platform);
  const std::string& language = game.app.language();
  if (!wl::isSupportedLanguage(language)) std::abort();
  if (game.app.translate("Hold for 3 seconds").empty()) std::abort();
  game.toTheTitle();
  return 0;
}
