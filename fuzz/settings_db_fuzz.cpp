// A settings database file of arbitrary bytes: the store moves what it cannot read aside, the
// launch writes its values, the title reads them, and a save followed by a fresh read agrees.
#include <cstdlib>

#include "engine/kvstore.h"
#include "fuzz/fuzz_game.h"
#include "shell/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& dir = wl::fuzz::freshFolder();
  wl::fuzz::writeFile(dir + "/" + wl::KeyValueStore::fileName(wl::kSettingsStoreName), data, size);
  wl::fuzz::Game game;
  game.toTheTitle();
  if (game.app.stagewright().getCurrScene() != "title") std::abort();
  wl::KeyValueStore& settings = game.app.settings();
  const double picked = wl::settingNumber(settings, "pickedad", 0);
  if (!(picked >= 1 && picked <= 7)) std::abort();
  if (settings.save() && wl::KeyValueStore::readFile(settings.path()) != settings.values()) std::abort();
  return 0;
}
