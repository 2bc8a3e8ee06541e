// "rating.data" holding any bytes at launch: the rating check reads it, perhaps asks, and every
// answer to the prompt is taken; the game reaches its title either way.
#include <cstdlib>

#include "fuzz/fuzz_game.h"
#include "shell/rating.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& dir = wl::fuzz::freshFolder();
  wl::fuzz::writeFile(dir + "/" + wl::kRatingFile, data, size);
  const int answer = size > 0 ? data[0] % 4 : 0;
  wl::fuzz::Game game("en_US", size > 1 && data[1] % 2 ? "ios" : "desktop", "10.3");
  game.toTheTitle();
  if (!game.engine.alerts().empty()) game.engine.answerTopAlert(answer);
  game.engine.advance(1000);
  if (game.app.stagewright().getCurrScene() != "title") std::abort();
  return 0;
}
